// vent_indiv_vx: the individual-ventilation switch. Switched on, each side's green light shows
// while PP.31 is live and that side's air-conditioning valve is not fully open.

#include "environment/environment_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(vent_indiv_vx)

namespace {

using S = AircraftState;

// At load the switch is off and the lights are out.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 22080, .flags = environment::face},
    kit::Icon{.bitmap = 20784, .at = {107, 31}, .flags = environment::part},         // 1 switch off
    kit::Icon{.bitmap = 20736, .at = {107, 48}, .flags = environment::hidden_part},  // 2 switch on
    kit::Icon{.bitmap = 384, .at = {49, 44}, .flags = environment::lamp},            // 3 left light
    kit::Icon{.bitmap = 384, .at = {161, 44}, .flags = environment::lamp},           // 4 right light
};

namespace depth {
constexpr size_t switch_off = 1, switch_on = 2, left_light = 3, right_light = 4;
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               kit::position_box<&S::individual_vent_switch, 0>({95, 21}, {37, 29}, CURSOR_DOWNARROW),
               kit::position_box<&S::individual_vent_switch, 1>({95, 50}, {37, 29}, CURSOR_UPARROW));

void update() {
  const AircraftState& s = aircraft_state;
  if (s.individual_vent_switch == 0) {
    chain.show_only({depth::switch_off, depth::switch_on}, depth::switch_off);
    chain.hide(depth::left_light);
    chain.hide(depth::right_light);
  } else if (s.individual_vent_switch == 1) {
    chain.show_only({depth::switch_off, depth::switch_on}, depth::switch_on);
    const bool pp31 = s.bus_pp31_powered == 1;
    chain.set_shown(depth::left_light, pp31 && s.left_aircond_valve_pos < environment::aircond_valve_open);
    chain.set_shown(depth::right_light, pp31 && s.right_aircond_valve_pos < environment::aircond_valve_open);
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_vent_indiv_vx =
    kit::header(GaugeId::vent_indiv_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
