// deice_wing_ctrl_vx: the wing de-icing control switch. It stands at 100 or at 0, or is held to
// either side, where it springs back to 0; it drives nothing, only its pictures move.

#include "environment/ice_panel.h"

namespace tarnopel {

// wing_deice_control_switch: 100 or 0 where it stays; -12 .. -1 held to the left and 1 .. 12
// held to the right, a hold counter that returns to 0.
#define DEICE_WING_CTRL_STATE(X) X(int8_t, wing_deice_control_switch, 100)
TARNOPEL_GAUGE_STATE(deice_wing_ctrl_vx, DEICE_WING_CTRL_STATE)

namespace {

using environment::picture;

constexpr int8_t standing_up = 100;
constexpr size_t at_100 = 1, at_0 = 2, held_left = 3, held_right = 4;

constinit kit::Chain chain{
    environment::panel_face(21792),
    picture(environment::toggle_up, 38, 43, true),       // 1 at 100
    picture(environment::toggle_centre, 38, 39, false),  // 2 at 0
    picture(22032, 31, 30, false),                       // 3 held to the left
    picture(22048, 41, 30, false),                       // 4 held to the right
};

// From a standing position the first press clicks the switch over; held, it stays over.
template <int Direction>
void push() {
  int8_t& position = state.wing_deice_control_switch;
  if (position == 0 || position == standing_up) {
    sound::play(aircraft_state.sound_click);
    position = 0;
  }
  kit::hold_press(position, Direction);
}

constexpr kit::Box held_box(int32_t x, uint32_t cursor, MOUSE_FUNCTION function) {
  return kit::Box{.at = {x, 17}, .size = {37, 20}, .cursor = cursor, .flags = MOUSE_LEFT_REPEAT, .function = function};
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               environment::switch_box<state.wing_deice_control_switch, standing_up>(26, 57, 37, 20, CURSOR_UPARROW),
               environment::switch_box<state.wing_deice_control_switch, 0>(26, 37, 37, 20, CURSOR_HAND),
               held_box(8, CURSOR_DOWNARROW, kit::mouse<push<-1>>), held_box(45, CURSOR_UPARROW, kit::mouse<push<+1>>));

void frame() {
  int8_t& position = state.wing_deice_control_switch;
  if (position != 0 && position != standing_up) kit::hold_step(position);
  const size_t picture = position == standing_up ? at_100
                         : position == 0         ? at_0
                         : position < 0          ? held_left
                                                 : held_right;
  chain.show_only({at_100, at_0, held_left, held_right}, picture);
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_wing_ctrl_vx =
    kit::header(GaugeId::deice_wing_ctrl_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
