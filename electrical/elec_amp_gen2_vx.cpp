// elec_amp_gen2_vx: the right generator ammeter, 0..60 A, on the same dial as the left one.

#include "electrical/meter.h"

namespace tarnopel {
namespace {

constexpr auto& scale = electrical::generator_ammeter_scale;

constinit kit::Chain chain{electrical::meter_dial(640),
                           electrical::meter_needle<&AircraftState::gen2_current, 0, 60>(scale),
                           electrical::meter_caption(624)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_amp_gen2_vx = kit::header(GaugeId::elec_amp_gen2_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_amp_gen2_vx)

}  // namespace tarnopel
