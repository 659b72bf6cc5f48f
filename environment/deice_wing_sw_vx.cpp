// deice_wing_sw_vx: the airframe de-icing switch, positions 1 and 2, and its amber light, lit at
// 2 on PP.21. It drives nothing else: the wing valves have their own switches.

#include "environment/ice_panel.h"

namespace tarnopel {

// airframe_deice_switch: 1 or 2.
#define DEICE_WING_SW_STATE(X) X(uint8_t, airframe_deice_switch, 1)
TARNOPEL_GAUGE_STATE(deice_wing_sw_vx, DEICE_WING_SW_STATE)

namespace {

using environment::picture;

constinit kit::Chain chain{
    environment::panel_face(21808),
    picture(environment::toggle_down, 138, 26, true),  // 1 position 1
    picture(environment::toggle_up, 138, 41, false),   // 2 position 2
    environment::light(environment::amber_lamp, 98, 35),
};

constinit auto boxes = kit::boxes(nullptr,  //
                                  environment::down_box<state.airframe_deice_switch, 1>(126, 14),
                                  environment::up_box<state.airframe_deice_switch, 2>(126, 43));

void frame() {
  const uint8_t position = state.airframe_deice_switch;
  if (position == 1) {
    chain.show_only({1, 2}, 1);
    chain.hide(3);
  } else if (position == 2) {
    chain.show_only({1, 2}, 2);
    chain.set_shown(3, kit::on(aircraft_state.bus_pp21_powered));
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_wing_sw_vx =
    kit::header(GaugeId::deice_wing_sw_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
