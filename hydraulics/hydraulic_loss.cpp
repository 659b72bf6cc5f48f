#include "hydraulics/hydraulic_loss.h"

#include "module/aircraft_state.h"
#include "module/host_services.h"

namespace tarnopel::hydraulics {
namespace {

// Host tokens.
constexpr uint32_t parking_brake = 0x143;      // 0.0 released
constexpr uint32_t left_brake = 0x140;         // pedal, 0..16383
constexpr uint32_t speed_brakes = 0x146;       // left speed-brake position, 0..16383
constexpr uint32_t indicated_airspeed = 0x3d;  // knots
constexpr uint32_t on_ground = 0x3c;           // exactly 1.0 on the ground
constexpr uint32_t rudder = 0x13c;
constexpr uint32_t aileron = 0x139;
constexpr uint32_t elevator = 0x13d;

// Host key events.
constexpr uint32_t speed_brakes_set = 0x100FA;  // value: the position
constexpr uint32_t speed_brakes_out = 0x10210;
constexpr uint32_t speed_brakes_in = 0x10211;
constexpr uint32_t nose_wheel_centred = 0x10099;
constexpr uint32_t brakes_lost_toggle = 0x10306;  // declares the wheel brakes lost, and found again
constexpr uint32_t aileron_centred = 0x1004C;
constexpr uint32_t rudder_centred = 0x100A0;
constexpr uint32_t elevator_centred = 0x1009E;

// Pressures, psi.
constexpr uint16_t green_powers_at_above = 1750;
constexpr uint16_t blue_powers_at_above = 1750;
constexpr uint16_t yellow_powers_from = 1900;
constexpr uint16_t red_brakes_from = 950;

// brake_pressure_lost
constexpr uint8_t brakes_normal = 0;
constexpr uint8_t brakes_lost = 1;
constexpr uint8_t brakes_lost_pedal_pressed = 2;

constexpr double pedal_pressed_above = 5000.0;
constexpr double blown_back_position = 7000.0;

bool brakes_declared_lost() {
  const uint8_t b = aircraft_state.brake_pressure_lost;
  return b == brakes_lost || b == brakes_lost_pedal_pressed;
}

void declare_brakes(uint8_t state) {
  services::key_event(brakes_lost_toggle, 0);
  aircraft_state.brake_pressure_lost = state;
}

// Without green the air loads blow the speed brakes back to 7000 in flight; slow on the ground
// they fall fully out; nearly in, they fall in.
void speed_brakes_without_green() {
  const double position = services::token(speed_brakes);
  if (position >= 3000.0) {
    const double airspeed = services::token(indicated_airspeed);
    if (airspeed > 60.0 && position > 4000.0)
      services::key_event(speed_brakes_set, static_cast<uint32_t>(blown_back_position));
    else if (airspeed <= 60.0 && position > 6000.0 && position < 16382.0)
      services::key_event(speed_brakes_out, 0);
  } else if (position >= 1.0) {
    services::key_event(speed_brakes_in, 0);
  }
}

// Rolling on the ground without green and red, the nose wheel is no longer steered.
void nose_wheel_without_green(const AircraftState& s) {
  const double airspeed = services::token(indicated_airspeed);
  if (services::token(on_ground) == 1.0 && airspeed >= 10.0 && airspeed <= 60.0 && services::token(rudder) != 0.0 &&
      s.hyd_press_red < red_brakes_from)
    services::key_event(nose_wheel_centred, 0);
}

// The wheel brakes are lost once red can no longer back green up, unless the parking brake
// holds; they come back with the red pressure.
void brakes_without_green(const AircraftState& s) {
  if (s.hyd_press_red < red_brakes_from && s.brake_pressure_lost == brakes_normal) {
    if (services::token(parking_brake) == 0.0) declare_brakes(brakes_lost);
  } else if (s.hyd_press_red >= red_brakes_from && brakes_declared_lost()) {
    declare_brakes(brakes_normal);
  }
}

// With green and blue gone and both yellow pumps short of pressure nothing moves the surfaces:
// the air loads hold them at neutral.
void flight_controls_without_green(AircraftState& s) {
  const bool unpowered = s.hyd_press_blue <= blue_powers_at_above && s.yellow_pump2_press < yellow_powers_from &&
                         s.yellow_pump1_press < yellow_powers_from;
  if (!unpowered) {
    s.flight_controls_unpowered = 0;
    return;
  }
  s.flight_controls_unpowered = 1;
  if (services::token(on_ground) == 1.0) {
    if (services::token(aileron) != 0.0) services::key_event(aileron_centred, 0);
    if (services::token(elevator) != 0.0) services::key_event(elevator_centred, 0);
  } else {
    services::key_event(aileron_centred, 0);
    services::key_event(rudder_centred, 0);
    services::key_event(elevator_centred, 0);
  }
}

void with_green(AircraftState& s) {
  if (brakes_declared_lost()) declare_brakes(brakes_normal);
  s.flight_controls_unpowered = 0;
}

// The parking brake set with green back and the pedals released ends a lost-brakes state; a
// pedal pushed while the brakes are lost marks the application.
//
// The host answers 0x10306 by turning the loss of its wheel brakes on or off, so every event
// must be one change of that state. The release here goes out once, when there is a lost state
// to end: sent on every frame the parking brake stood set, it would flip the host's brakes 18
// times a second and leave them lost or not by the parity of the frame the brake was released
// in. The pedal application changes nothing on the host (its brakes stay lost) and sends
// nothing: the toggle it would send gave the host its brakes back while the cockpit still had
// them lost, and the release that follows took them away again for good.
void parking_brake_and_pedals(const AircraftState& s) {
  const double pedal = services::token(left_brake);
  if (services::token(parking_brake) > 0.0 && s.hyd_press_green > green_powers_at_above &&
      pedal < pedal_pressed_above && brakes_declared_lost())
    declare_brakes(brakes_normal);
  if (s.brake_pressure_lost == brakes_lost && services::token(left_brake) > pedal_pressed_above)
    aircraft_state.brake_pressure_lost = brakes_lost_pedal_pressed;
}

}  // namespace

void make_host_feel_hydraulic_loss() {
  AircraftState& s = aircraft_state;
  if (s.hyd_press_green <= green_powers_at_above) {
    speed_brakes_without_green();
    nose_wheel_without_green(s);
    brakes_without_green(s);
    flight_controls_without_green(s);
  } else {
    with_green(s);
  }
  parking_brake_and_pedals(s);
}

}  // namespace tarnopel::hydraulics
