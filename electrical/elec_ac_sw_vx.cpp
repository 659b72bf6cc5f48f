// elec_ac_sw_vx: the "ALTERNATIF" switches. The phase switch ("PHASE A", "PHASE C") chooses the
// phase that the AC voltmeter (elec_volt_ac_vx) reads: 115 V while that phase is live. The
// "TRANSFO. 26V" switch (1, 2) moves only its image.

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {
namespace {

constexpr uint32_t lever = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 528, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 1056, .at = {41, 28}, .flags = lever},                 // 1 phase switch at "PHASE A"
    kit::Icon{.bitmap = 1072, .at = {56, 28}, .flags = IMAGE_HIDDEN | lever},  // 2 ... at "PHASE C"
    kit::Icon{.bitmap = 1056, .at = {41, 82}, .flags = lever},                 // 3 "TRANSFO. 26V" at 1
    kit::Icon{.bitmap = 1072, .at = {56, 82}, .flags = IMAGE_HIDDEN | lever},  // 4 ... at 2
};

constexpr uint8_t volts(uint8_t phase_powered) { return phase_powered == 1 ? 115 : 0; }

void update() {
  AircraftState& s = aircraft_state;
  if (s.ac_phase_selector == 1) {
    chain.show(1);
    chain.hide(2);
    s.ac_voltmeter_value = volts(s.ac_phase_a_powered);
  } else {
    chain.hide(1);
    chain.show(2);
    s.ac_voltmeter_value = volts(s.ac_phase_c_powered);
  }
  chain.set_shown(3, s.transformer_26v_selector == 1);
  chain.set_shown(4, s.transformer_26v_selector != 1);
}

constexpr auto phase = &AircraftState::ac_phase_selector;
constexpr auto transformer = &AircraftState::transformer_26v_selector;

constinit auto boxes = kit::boxes(
    nullptr, kit::position_box<phase, 1>({14, 8}, {45, 50}), kit::position_box<phase, 2>({59, 8}, {45, 50}),
    kit::position_box<transformer, 1>({14, 69}, {45, 37}), kit::position_box<transformer, 2>({59, 69}, {45, 37}));

}  // namespace

constinit GAUGEHDR gauge_header_elec_ac_sw_vx =
    kit::header(GaugeId::elec_ac_sw_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_ac_sw_vx)

}  // namespace tarnopel
