// elec_amp_batnorm_vx: the onboard-battery ammeter, -120..120 A, charge to the left of zero and discharge to the right.

#include "electrical/meter.h"

namespace tarnopel {
namespace {

// Charge reads left of the top, discharge right.
constexpr NONLINEARITY scale[] = {
    {{9, 51}, 120}, {{34, 27}, 60}, {{67, 14}, 0}, {{102, 27}, -60}, {{126, 52}, -120},
};

constinit kit::Chain chain{electrical::meter_dial(576),
                           electrical::meter_needle<&AircraftState::batnorm_ammeter_value, -120, 120>(scale),
                           electrical::meter_caption(560)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_amp_batnorm_vx = kit::header(GaugeId::elec_amp_batnorm_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_amp_batnorm_vx)

}  // namespace tarnopel
