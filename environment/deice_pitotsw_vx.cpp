// deice_pitotsw_vx: the three pitot heat switches. The first two heat the pitot heads (the
// first one also switches the host's pitot heat, on deice_pitotlights_vx), the third the stall
// vane. The switches only move; the heating is worked where its lights are.

#include "environment/ice_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_pitotsw_vx)

namespace {

using environment::picture;
using environment::toggle_down;
using environment::toggle_up;

AircraftState& s = aircraft_state;

constinit kit::Chain chain{
    environment::panel_face(21568),      picture(toggle_down, 48, 38, true),  // 1 switch 1 off
    picture(toggle_up, 48, 53, false),                                        // 2 switch 1 on
    picture(toggle_down, 120, 38, true),                                      // 3 switch 2 off
    picture(toggle_up, 120, 53, false),                                       // 4 switch 2 on
    picture(toggle_down, 166, 38, true),                                      // 5 switch 3 off
    picture(toggle_up, 166, 53, false),                                       // 6 switch 3 on
};

constinit auto boxes = kit::boxes(
    nullptr,  //
    environment::down_box<s.pitot_heat_switch_1>(36, 28), environment::up_box<s.pitot_heat_switch_1>(36, 57),
    environment::down_box<s.pitot_heat_switch_2>(108, 28), environment::up_box<s.pitot_heat_switch_2>(108, 57),
    environment::down_box<s.pitot_heat_switch_3>(149, 28), environment::up_box<s.pitot_heat_switch_3>(149, 57));

void frame() {
  environment::show_toggle<chain>(1, 2, s.pitot_heat_switch_1);
  environment::show_toggle<chain>(3, 4, s.pitot_heat_switch_2);
  environment::show_toggle<chain>(5, 6, s.pitot_heat_switch_3);
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_pitotsw_vx =
    kit::header(GaugeId::deice_pitotsw_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
