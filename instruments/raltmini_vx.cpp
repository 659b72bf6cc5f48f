// raltmini_vx: the radio altimeter seen on another window. ralt_vx runs the set; this view
// draws its pointer and switch lever, throws the same switch and sets its own day and night
// images.

#include "instruments/radio_altimeter.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(raltmini_vx)

namespace {

// Unlike ralt_vx's, the night switch lever shows from load until the first frame.
constinit auto chain = instruments::radio_altimeter_chain(instruments::ralt_night_needle & ~IMAGE_HIDDEN);
constinit auto boxes = instruments::radio_altimeter_boxes();

void frame() { instruments::ralt_images<chain>(); }

}  // namespace

constinit GAUGEHDR gauge_header_raltmini_vx = kit::header(GaugeId::raltmini_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
