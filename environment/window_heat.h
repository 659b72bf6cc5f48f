// The inner and outer window heating panels, deice_win_in_vx and deice_win_out_vx: a
// three-position switch (0 off in the centre, 1 and 2 the two heating settings) and two green
// lights that show while the windows heat, on the generator bus and the main converter's AC.
//
// A panel's unit is its art and its switch:
//
//   #define STATE(X) X(uint8_t, window_heat_switch, 0)
//   constexpr environment::WindowHeatArt art{...};
//   constinit auto chain = environment::window_heat_chain(art);
//   constinit auto boxes = environment::window_heat_boxes<art, state.window_heat_switch>();
//   ... kit::on_update<environment::window_heat_update<chain, state.window_heat_switch>>
#pragma once

#include <cstdint>

#include "environment/ice_panel.h"

namespace tarnopel::environment {

struct WindowHeatArt {
  uint32_t face;
  int32_t switch_x;  // the up and down pictures; the centre one stands a pixel to the left
  int32_t light_1_x, light_2_x;
  int32_t box_x;
};

namespace window_heat_depth {
constexpr size_t position_2 = 1, position_0 = 2, position_1 = 3, light_1 = 4, light_2 = 5;
}

constexpr auto window_heat_chain(const WindowHeatArt& art) {
  return kit::Chain{
      panel_face(art.face),
      picture(toggle_down, art.switch_x, 21, false),       // 1 position 2
      picture(toggle_centre, art.switch_x - 1, 32, true),  // 2 position 0
      picture(toggle_up, art.switch_x, 35, false),         // 3 position 1
      light(green_lamp, art.light_1_x, 42),                // 4
      light(green_lamp, art.light_2_x, 42),                // 5
  };
}

template <const WindowHeatArt& Art, auto& Switch>
constexpr auto window_heat_boxes() {
  return kit::boxes(nullptr,  //
                    switch_box<Switch, 2>(Art.box_x, 8, 37, 20, CURSOR_UPARROW),
                    switch_box<Switch, 0>(Art.box_x, 28, 37, 20, CURSOR_DOWNARROW),
                    switch_box<Switch, 1>(Art.box_x, 48, 37, 20, CURSOR_UPARROW));
}

template <auto& Chain, auto& Switch>
void window_heat_update() {
  namespace d = window_heat_depth;
  const AircraftState& s = aircraft_state;
  const uint8_t position = Switch;
  Chain.show_only({d::position_2, d::position_0, d::position_1}, position == 2   ? d::position_2
                                                                 : position == 1 ? d::position_1
                                                                                 : d::position_0);
  const bool heating = (position == 1 || position == 2) && on(s.bus_generators_powered) && on(s.ac_main_instr_powered);
  Chain.set_shown(d::light_1, heating);
  Chain.set_shown(d::light_2, heating);
}

}  // namespace tarnopel::environment
