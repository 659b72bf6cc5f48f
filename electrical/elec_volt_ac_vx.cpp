// elec_volt_ac_vx: the AC voltmeter, 0..130 V, reading the phase chosen on the "ALTERNATIF" switch (elec_ac_sw_vx).

#include "electrical/meter.h"

namespace tarnopel {
namespace {

constexpr NONLINEARITY scale[] = {
    {{8, 50}, 0},
    {{43, 17}, 50},
    {{98, 20}, 100},
    {{126, 42}, 130},
};

constinit kit::Chain chain{electrical::meter_dial(1312),
                           electrical::meter_needle<&AircraftState::ac_voltmeter_value, 0, 130>(scale),
                           electrical::meter_caption(1296)};
constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_volt_ac_vx = kit::header(GaugeId::elec_volt_ac_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(elec_volt_ac_vx)

}  // namespace tarnopel
