// doors_ind_vx: the doors and ground equipment indicator, on PP.11: "CABINE" (the forward
// passenger door), "SOUTES" (the holds), "FREIN PARC" (parking brake) and "PRISE PARC" (ground
// power plugged in). On the ground the crew opens and closes the forward door and calls the
// airport stairs from here; the stairs only come with ground power permitted, on the ground
// and with the parking brake set, and go away as soon as one of those fails. The door and
// the stairs are the airport's, shared with the scenery through the named variables
// "forward_door_open" and "airport_stairs_available". The door closes by itself when the
// aircraft passes 60 kt on the ground. Three push buttons test the "CABINE", "SOUTES" and
// "PRISE PARC" lamps for as long as they are held.

#include <cstdint>

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// cabin_test_counter, holds_test_counter, ground_power_test_counter: frames left of the lamp
// tests of "CABINE", "SOUTES" and "PRISE PARC" (hold counters of the three test buttons).
#define DOORS_IND_STATE(X)          \
  X(uint8_t, cabin_test_counter, 0) \
  X(uint8_t, holds_test_counter, 0) \
  X(uint8_t, ground_power_test_counter, 0)
TARNOPEL_GAUGE_STATE(doors_ind_vx, DOORS_IND_STATE)

namespace {

using hydraulics::lamp;

constexpr const char* forward_door_open = "forward_door_open";
constexpr const char* airport_stairs_available = "airport_stairs_available";

constexpr uint32_t airspeed_token = 0x3d;        // indicated, knots
constexpr uint32_t parking_brake_token = 0x143;  // 0.0 released
constexpr uint32_t height_token = 0x266;         // above the ground, metres
constexpr uint32_t main_exit_token = 0x364;      // the host's main exit, 0.0 closed .. 1.0 open

constexpr double door_closes_above_kt = 60.0;
constexpr double stairs_reach_m = 2.0;

constexpr size_t night_overlay = 1, cabin = 2, holds = 3, parking_brake = 4, ground_power = 5;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 20864, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    lamp(20992, 0, 0),   // 1 night overlay
    lamp(512, 22, 35),   // 2 "CABINE"
    lamp(512, 56, 35),   // 3 "SOUTES"
    lamp(512, 91, 35),   // 4 "FREIN PARC"
    lamp(512, 124, 35),  // 5 "PRISE PARC"
};

// --- Each frame ------------------------------------------------------------------------------

void run_down_tests() {
  kit::hold_step(state.cabin_test_counter);
  kit::hold_step(state.holds_test_counter);
  kit::hold_step(state.ground_power_test_counter);
}

void show_night_overlay() { chain.set_shown(night_overlay, aircraft_state.panel_night_lighting_on == 1); }

// On the ground the airport's door follows the command; in flight the last reading stands.
void work_forward_door() {
  AircraftState& s = aircraft_state;
  if (!hydraulics::on_ground()) return;
  s.forward_door_open_value = services::named_get(forward_door_open);
  const bool commanded = s.forward_door_command == 1;
  if (commanded && s.forward_door_open_value == 0.0) services::named_set(forward_door_open, 1.0);
  if (!commanded && s.forward_door_open_value > 0.0) services::named_set(forward_door_open, 0.0);
  if (services::token(airspeed_token) > door_closes_above_kt) s.forward_door_command = 0;
}

void show_cabin(bool bus) {
  const AircraftState& s = aircraft_state;
  const bool open = services::token(main_exit_token) > 0.1 || s.forward_door_open_value > 0.0;
  chain.set_shown(cabin, bus && (open || state.cabin_test_counter > 0));
}

void show_holds(bool bus) { chain.set_shown(holds, state.holds_test_counter > 0 && bus); }

void show_parking_brake(bool bus, double parking_brake_position) {
  const bool set = parking_brake_position > 0.0 || aircraft_state.parking_brake_lever >= 1;
  chain.set_shown(parking_brake, bus && set);
}

// The stairs stand only while the request holds and the aircraft may have them: ground power
// permitted, on the ground and the parking brake set. A request that loses one of them is
// cancelled and the stairs are taken away.
void work_stairs(double parking_brake_position) {
  AircraftState& s = aircraft_state;
  const double height = services::token(height_token);
  const bool on_ground = hydraulics::on_ground();
  if (!(height <= stairs_reach_m || on_ground)) return;
  const double stairs = services::named_get(airport_stairs_available);
  if (s.stairs_request == 1) {
    if (kit::on(s.ground_power_permitted) && on_ground && parking_brake_position > 0.0) {
      if (stairs == 0.0) services::named_set(airport_stairs_available, 1.0);
    } else {
      s.stairs_request = 0;
      if (stairs > 0.0) services::named_set(airport_stairs_available, 0.0);
    }
  } else if (stairs > 0.0) {
    services::named_set(airport_stairs_available, 0.0);
  }
}

void show_ground_power(bool bus) {
  chain.set_shown(ground_power,
                  bus && (kit::on(aircraft_state.ground_power_available) || state.ground_power_test_counter > 0));
}

void frame() {
  const bool bus = kit::on(aircraft_state.bus_pp11_powered);
  run_down_tests();
  show_night_overlay();
  work_forward_door();
  show_cabin(bus);
  show_holds(bus);
  const double parking_brake_position = services::token(parking_brake_token);
  show_parking_brake(bus, parking_brake_position);
  work_stairs(parking_brake_position);
  show_ground_power(bus);
}

// --- Boxes -----------------------------------------------------------------------------------

// The door and the stairs are asked for on the ground only.
template <auto& Request>
void toggle_on_the_ground() {
  if (hydraulics::on_ground()) Request = kit::flag(Request != 1);
}

template <auto& Counter>
void press_test() {
  kit::hold_press(Counter);
}

constexpr kit::Box box(int32_t x, int32_t y, uint32_t flags, MOUSE_FUNCTION function) {
  return kit::Box{.at = {x, y}, .size = {24, 24}, .cursor = CURSOR_HAND, .flags = flags, .function = function};
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               box(17, 31, MOUSE_LEFTSINGLE, kit::mouse<toggle_on_the_ground<aircraft_state.forward_door_command>>),
               box(86, 31, MOUSE_LEFTSINGLE, kit::mouse<toggle_on_the_ground<aircraft_state.stairs_request>>),
               box(2, 6, MOUSE_LEFT_REPEAT, kit::mouse<press_test<state.cabin_test_counter>>),
               box(37, 6, MOUSE_LEFT_REPEAT, kit::mouse<press_test<state.holds_test_counter>>),
               box(143, 32, MOUSE_LEFT_REPEAT, kit::mouse<press_test<state.ground_power_test_counter>>));

}  // namespace

constinit GAUGEHDR gauge_header_doors_ind_vx = kit::header(GaugeId::doors_ind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
