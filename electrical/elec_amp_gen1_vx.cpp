// elec_amp_gen1_vx: the left generator ammeter, 0..60 A.

#include "electrical/meter.h"

namespace tarnopel {
namespace {

constexpr auto& scale = electrical::generator_ammeter_scale;

// The needle shows what elec_bus_bat_vx computes each frame: 0 off line, at most 45 A when this
// generator alone carries the TADG supply, so within 0..60.
constinit kit::Chain chain{electrical::meter_dial(640),
                           electrical::meter_needle<&AircraftState::gen1_current, 0, 60>(scale),
                           electrical::meter_caption(624)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

// No update callback is needed, as the needle is bound to gen1_current by member pointer.
constinit GAUGEHDR gauge_header_elec_amp_gen1_vx = kit::header(GaugeId::elec_amp_gen1_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_amp_gen1_vx)

}  // namespace tarnopel
