// iasmini_vx: a second airspeed dial, for another panel window. It draws the values ias_vx
// keeps, and its knobs and speeds buttons move the same bugs and raise the same requests, which
// ias_vx serves. It has no speed card, its captions stay out and its night needles show the
// values as they are.

#include "instruments/airspeed.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(iasmini_vx)

namespace {

constinit auto chain = instruments::airspeed_chain(instruments::plain_night_values);
constinit auto boxes = instruments::airspeed_boxes();

void frame() { instruments::show_night_images<chain>(); }

}  // namespace

constinit GAUGEHDR gauge_header_iasmini_vx = kit::header(GaugeId::iasmini_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
