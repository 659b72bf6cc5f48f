// lights_land_vx: the landing lights "ATTERRISSAGE", two sets of levers "1" and "2" working
// the same lights. The upper lever of each set extends ("SORTI") or retracts ("RENTRE") the
// lights and springs back to "A" 50 frames after a click; the lower lever switches them on
// ("ALLUME") or off ("ETEINT"). The lights travel and burn on PP.42, and burn only extended;
// without PP.42 they stay where they are and come back on with the bus.
//
// The levers help each other: switching on also extends, switching off also retracts, and
// "SORTI" on lever 2 (not on lever 1) also switches on.

#include "lighting/lighting_panel.h"

namespace tarnopel {

// landing_lights_motion: the upper levers, +100 "SORTI", -100 "RENTRE", 0 "A", springing back
// 2 a frame; landing_lights_on_switch: the lower levers, 0 "ETEINT", 1 "ALLUME";
// landing_lights_extended: the lights are out of the wing.
#define LIGHTS_LAND_STATE(X)              \
  X(int8_t, landing_lights_motion, 0)     \
  X(uint8_t, landing_lights_on_switch, 0) \
  X(uint8_t, landing_lights_extended, 0)
TARNOPEL_GAUGE_STATE(lights_land_vx, LIGHTS_LAND_STATE)

namespace {

using lighting::lever;
using lighting::on;

constexpr int8_t retract = -100, rest = 0, extend = 100;
constexpr int8_t spring_back_step = 2;

// Depths: the upper levers 1 and 2 at "RENTRE", "A" and "SORTI"; then the lower levers 1 and 2
// at "ETEINT" and "ALLUME".
namespace depth {
constexpr size_t upper_1 = 1, upper_2 = 4;  // + 0 "RENTRE", + 1 "A", + 2 "SORTI"
constexpr size_t lower_1 = 7, lower_2 = 9;  // + 0 "ETEINT", + 1 "ALLUME"
}  // namespace depth

constexpr int32_t lever_1_x = 27, lever_2_x = 70;

constinit kit::Chain chain{
    lighting::panel_face(18256),
    lever(lighting::lever_up, lever_1_x, 36, false),     // 1
    lever(lighting::lever_middle, lever_1_x, 47, true),  // 2
    lever(lighting::lever_down, lever_1_x, 53, false),   // 3
    lever(lighting::lever_up, lever_2_x, 36, false),     // 4
    lever(lighting::lever_middle, lever_2_x, 47, true),  // 5
    lever(lighting::lever_down, lever_2_x, 53, false),   // 6
    lever(lighting::lever_up, lever_1_x, 103, true),     // 7
    lever(lighting::lever_down, lever_1_x, 120, false),  // 8
    lever(lighting::lever_up, lever_2_x, 103, true),     // 9
    lever(lighting::lever_down, lever_2_x, 120, false),  // 10
};

// ---------------------------------------------------------------------------------------------
// The boxes. A click sounds once when it moves either lever.

void set_levers(int8_t motion, uint8_t on_switch) {
  if (state.landing_lights_motion == motion && state.landing_lights_on_switch == on_switch) return;
  sound::play(aircraft_state.sound_click);
  state.landing_lights_motion = motion;
  state.landing_lights_on_switch = on_switch;
}

void to_retract() { set_levers(retract, 0); }
void to_rest() { set_levers(rest, state.landing_lights_on_switch); }
void to_extend() { set_levers(extend, state.landing_lights_on_switch); }
void to_extend_and_on() { set_levers(extend, 1); }
void to_off() {
  if (state.landing_lights_on_switch == 1) set_levers(retract, 0);
}
void to_on() {
  if (state.landing_lights_on_switch == 0) set_levers(extend, 1);
}

template <auto Action>
constexpr kit::Box lever_box(int32_t x, int32_t y, uint32_t cursor) {
  return kit::Box{
      .at = {x, y}, .size = {45, 30}, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = kit::mouse<Action>};
}

constexpr int32_t box_1_x = 10, box_2_x = 55;

constinit auto boxes =
    kit::boxes(nullptr,  //
               lever_box<to_retract>(box_1_x, 15, CURSOR_DOWNARROW), lever_box<to_rest>(box_1_x, 40, CURSOR_HAND),
               lever_box<to_extend>(box_1_x, 65, CURSOR_UPARROW), lever_box<to_off>(box_1_x, 90, CURSOR_DOWNARROW),
               lever_box<to_on>(box_1_x, 120, CURSOR_UPARROW),  //
               lever_box<to_retract>(box_2_x, 15, CURSOR_DOWNARROW), lever_box<to_rest>(box_2_x, 40, CURSOR_HAND),
               lever_box<to_extend_and_on>(box_2_x, 65, CURSOR_UPARROW),
               lever_box<to_off>(box_2_x, 90, CURSOR_DOWNARROW), lever_box<to_on>(box_2_x, 120, CURSOR_UPARROW));

// ---------------------------------------------------------------------------------------------
// Each frame

// 1. The upper levers spring back toward "A".
void spring_back() {
  int8_t& motion = state.landing_lights_motion;
  if (motion >= spring_back_step)
    motion = static_cast<int8_t>(motion - spring_back_step);
  else if (motion <= -spring_back_step)
    motion = static_cast<int8_t>(motion + spring_back_step);
  else
    motion = rest;
}

// 2. The lights travel while a lever is held away from "A".
void travel(bool pp42) {
  const int8_t motion = state.landing_lights_motion;
  size_t image = 1;  // "A"
  if (motion < 0) {
    image = 0;
    if (state.landing_lights_extended == 1 && pp42) state.landing_lights_extended = 0;
  } else if (motion > 0) {
    image = 2;
    if (state.landing_lights_extended == 0 && pp42) state.landing_lights_extended = 1;
  }
  for (size_t upper : {depth::upper_1, depth::upper_2}) chain.show_only({upper, upper + 1, upper + 2}, upper + image);
}

// 3. The host's landing lights burn switched on, extended and on PP.42.
void switch_lights(bool pp42) {
  const bool switched_on = state.landing_lights_on_switch == 1;
  for (size_t lower : {depth::lower_1, depth::lower_2}) {
    chain.set_shown(lower, !switched_on);
    chain.set_shown(lower + 1, switched_on);
  }
  lighting::keep_in_step(lighting::host_landing_lights, switched_on && pp42 && state.landing_lights_extended == 1);
}

void frame() {
  const bool pp42 = on(aircraft_state.bus_pp42_powered);
  spring_back();
  travel(pp42);
  switch_lights(pp42);
}

}  // namespace

constinit GAUGEHDR gauge_header_lights_land_vx =
    kit::header(GaugeId::lights_land_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
