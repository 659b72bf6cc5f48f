// fdadimini_vx: the attitude director shown on another window. fdadi_vx runs the instrument;
// this copy draws its sphere, symbol, bars and flags as they stand, without limiting them, and
// has no night images and no knob to turn.

#include "instruments/attitude_director.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fdadimini_vx)

namespace {

constinit auto chain = instruments::adi_chain<instruments::Limits::none>();
constinit auto boxes = kit::boxes(nullptr);

void frame() { instruments::show_flags_as_set<chain>(); }

}  // namespace

constinit GAUGEHDR gauge_header_fdadimini_vx = kit::header(GaugeId::fdadimini_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
