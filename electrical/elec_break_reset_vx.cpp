// elec_break_reset_vx: the trip lamps ("DECLENCHE", left and right) and the spring-loaded reset
// switch ("REENCLENCH.") between them.
//
// A generator overheat trips its side: the lamp lights and stays lit (the trip is latched)
// after the breaker has been set to "COUPE", until the crew pushes the reset switch toward
// that side. While the overheat is not yet acknowledged the trip cannot be reset: it latches
// again in the same frame. The push beside each lamp tests it until that side is reset.
//
// The reset switch springs back to the centre: it is held to a side while its signed counter is
// not 0 (negative to the left), see kit::hold_press.

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// reset_switch_counter: the reset switch, held left while below 0 and right while above 0.
// trip_lamp_test_left/right: the lamp test of that side, 1 once pushed.
// trip_latch_left/right: 2 once that side has tripped, 0 after a reset.
#define ELEC_BREAK_RESET_STATE(X)     \
  X(int8_t, reset_switch_counter, 0)  \
  X(uint8_t, trip_lamp_test_left, 0)  \
  X(uint8_t, trip_lamp_test_right, 0) \
  X(uint8_t, trip_latch_left, 0)      \
  X(uint8_t, trip_latch_right, 0)
TARNOPEL_GAUGE_STATE(elec_break_reset_vx, ELEC_BREAK_RESET_STATE)

namespace {

constexpr uint32_t lever = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | lever;    // 0x40000007

namespace depth {
constexpr size_t switch_left = 1, switch_centre = 2, switch_right = 3;
constexpr size_t lamp_left = 4, lamp_right = 5;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 768, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 1056, .at = {99, 22}, .flags = IMAGE_HIDDEN | lever},   // 1 reset switch to the left
    kit::Icon{.bitmap = 1024, .at = {111, 23}, .flags = lever},                 // 2 ... at the centre
    kit::Icon{.bitmap = 1072, .at = {115, 22}, .flags = IMAGE_HIDDEN | lever},  // 3 ... to the right
    kit::Icon{.bitmap = 512, .at = {47, 19}, .flags = lamp},                    // 4 left "DECLENCHE"
    kit::Icon{.bitmap = 512, .at = {173, 19}, .flags = lamp},                   // 5 right "DECLENCHE"
};

void reset(uint8_t& lamp_test, uint8_t& trip_latch) {
  lamp_test = 0;
  trip_latch = 0;
  aircraft_state.elec_fault_warning = 0;
}

bool trip_lamp(uint8_t lamp_test, uint8_t& trip_latch, uint8_t overheat_fault) {
  AircraftState& s = aircraft_state;
  if (s.bus_pp11_powered != 1) return false;
  if (lamp_test == 1) return true;
  if (overheat_fault == 1) {
    trip_latch = 2;
    s.elec_fault_warning = 1;
    return true;
  }
  return trip_latch == 2;
}

void update() {
  const AircraftState& s = aircraft_state;

  // 1. The switch springs back toward the centre.
  kit::hold_step(state.reset_switch_counter);

  // 2. Held to a side, it resets that side.
  const int8_t counter = state.reset_switch_counter;
  chain.set_shown(depth::switch_left, counter < 0);
  chain.set_shown(depth::switch_centre, counter == 0);
  chain.set_shown(depth::switch_right, counter > 0);
  if (counter < 0) reset(state.trip_lamp_test_left, state.trip_latch_left);
  if (counter > 0) reset(state.trip_lamp_test_right, state.trip_latch_right);

  // 3. The trip lamps.
  chain.set_shown(depth::lamp_left, trip_lamp(state.trip_lamp_test_left, state.trip_latch_left, s.gen1_overheat_fault));
  chain.set_shown(depth::lamp_right,
                  trip_lamp(state.trip_lamp_test_right, state.trip_latch_right, s.gen2_overheat_fault));
}

void push_left() { kit::hold_press(state.reset_switch_counter, -1); }
void push_right() { kit::hold_press(state.reset_switch_counter, +1); }
void test_left() { state.trip_lamp_test_left = 1; }
void test_right() { state.trip_lamp_test_right = 1; }

constexpr kit::Box box(PIXPOINT at, uint32_t flags, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = {45, 45}, .cursor = CURSOR_HAND, .flags = flags, .function = function};
}
constexpr kit::Box test_box(PIXPOINT at, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = {30, 30}, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = function};
}

constinit auto boxes =
    kit::boxes(nullptr, box({73, 0}, MOUSE_LEFT_REPEAT, kit::mouse<push_left>),
               box({118, 0}, MOUSE_LEFT_REPEAT, kit::mouse<push_right>), test_box({3, 12}, kit::mouse<test_left>),
               test_box({206, 12}, kit::mouse<test_right>));

}  // namespace

constinit GAUGEHDR gauge_header_elec_break_reset_vx =
    kit::header(GaugeId::elec_break_reset_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
