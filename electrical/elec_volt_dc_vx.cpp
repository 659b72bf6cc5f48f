// elec_volt_dc_vx: the DC voltmeter, 0..35 V, reading the source chosen on the "VOLTMETRE" selector
// (elec_dcvolt_sel_vx).

#include "electrical/meter.h"

namespace tarnopel {
namespace {

constexpr NONLINEARITY scale[] = {
    {{9, 50}, 0}, {{37, 23}, 10}, {{77, 15}, 20}, {{114, 33}, 30}, {{127, 51}, 35},
};

constinit kit::Chain chain{electrical::meter_dial(1344),
                           electrical::meter_needle<&AircraftState::dc_voltmeter_value, 0, 35>(scale),
                           electrical::meter_caption(1328)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_volt_dc_vx = kit::header(GaugeId::elec_volt_dc_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_volt_dc_vx)

}  // namespace tarnopel
