// elec_amp_batstby_vx: the safety-battery ammeter, -250..250 A; it reads the battery current while the safety batteries
// are on their bus or the commutator is at start.

#include "electrical/meter.h"

namespace tarnopel {
namespace {

// Charge reads left of the top, discharge right.
constexpr NONLINEARITY scale[] = {
    {{8, 51}, 250},
    {{67, 16}, 0},
    {{126, 51}, -250},
};

constinit kit::Chain chain{electrical::meter_dial(608),
                           electrical::meter_needle<&AircraftState::batstby_ammeter_value, -250, 250>(scale),
                           electrical::meter_caption(592)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_amp_batstby_vx = kit::header(GaugeId::elec_amp_batstby_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_amp_batstby_vx)

}  // namespace tarnopel
