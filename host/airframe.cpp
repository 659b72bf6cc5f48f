#include "host/airframe.h"

#include <algorithm>
#include <cmath>

#include "host/airframe_tokens.h"

namespace host {

namespace {

constexpr double frame_seconds = 1.0 / 18.0;
constexpr double full_travel = 16383.0;
constexpr double flap_handle_full = 16384.0;

// The flap handle's detents: up, then the five extended positions. The handle stops on these
// positions (1/9, 2/5, 3/5 and 4/5 of its travel), and the flaps run to the angle of the detent.
constexpr AirframeFigures airframe_figures{
    .nose_gear_travel_s = 7.0,
    .left_gear_travel_s = 8.0,
    .right_gear_travel_s = 8.5,
    .flap_rate_deg_s = 2.0,
    .flap_detents = {0.0, flap_handle_full / 9.0, flap_handle_full * 0.4, flap_handle_full * 0.6,
                     flap_handle_full * 0.8, flap_handle_full},
    .flap_angles_deg = {0.0, 5.0, 10.0, 20.0, 35.0, 40.0},
    .speed_brake_travel_s = 1.5,
    .trim_step = 128.0,
};

// Moves `value` toward `target` by `step`. A remainder of rounding error is no further step: a
// travel of N steps ends on the N-th frame.
double approach(double value, double target, double step) {
  if (std::abs(target - value) <= step * (1.0 + 1e-9)) return target;
  return value < target ? value + step : value - step;
}

double travel_per_frame(double seconds) { return full_travel / (seconds * 18.0); }

double control_position(int32_t value) { return std::clamp(static_cast<double>(value), -full_travel, full_travel); }

// A pedal event's value: the pedal position it holds, 0 released .. 16383 fully pressed.
double pedal(int32_t value) { return std::clamp(static_cast<double>(value), 0.0, full_travel); }

}  // namespace

const AirframeFigures& Airframe::figures() { return airframe_figures; }

double Airframe::next_flap_detent(double handle, int direction) {
  const auto& d = airframe_figures.flap_detents;
  if (direction > 0) {
    for (double detent : d) {
      if (detent > handle + 0.5) return detent;
    }
    return d.back();
  }
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    if (*it < handle - 0.5) return *it;
  }
  return d.front();
}

double Airframe::flap_angle_for(double handle) {
  const auto& d = airframe_figures.flap_detents;
  const auto& a = airframe_figures.flap_angles_deg;
  if (handle <= d.front()) return a.front();
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (std::abs(handle - d[i]) < 0.5) return a[i];  // on a detent: its angle, to the last bit
  }
  for (std::size_t i = 1; i < d.size(); ++i) {
    if (handle <= d[i]) return a[i - 1] + (a[i] - a[i - 1]) * (handle - d[i - 1]) / (d[i] - d[i - 1]);
  }
  return a.back();
}

void Airframe::park(TokenStore& tokens) {
  tokens.set(airframe::gear_handle, 1.0);
  tokens.set(airframe::gear_nose, full_travel);
  tokens.set(airframe::gear_left, full_travel);
  tokens.set(airframe::gear_right, full_travel);
  tokens.set(airframe::parking_brake, full_travel);
}

bool Airframe::apply(uint32_t event, int32_t value, TokenStore& tokens) {
  using namespace airframe;
  switch (event) {
    case key_gear_up: tokens.set(gear_handle, 0.0); return true;
    case key_gear_down: tokens.set(gear_handle, 1.0); return true;

    case key_flaps_incr: tokens.set(flap_handle, next_flap_detent(tokens.get(flap_handle), +1)); return true;
    case key_flaps_decr: tokens.set(flap_handle, next_flap_detent(tokens.get(flap_handle), -1)); return true;
    case key_flaps_up: tokens.set(flap_handle, 0.0); return true;
    case key_flaps_down: tokens.set(flap_handle, flap_handle_full); return true;

    case key_speed_brakes_out: tokens.set(speed_brake_handle, full_travel); return true;
    case key_speed_brakes_in: tokens.set(speed_brake_handle, 0.0); return true;
    case key_speed_brakes_set:
      tokens.set(speed_brake_handle, std::clamp(static_cast<double>(value), 0.0, full_travel));
      return true;

    case key_parking_brake: tokens.set(parking_brake, tokens.get(parking_brake) > 0.0 ? 0.0 : full_travel); return true;
    case key_brakes_failure: tokens.set(brakes_failed, tokens.get(brakes_failed) != 0.0 ? 0.0 : 1.0); return true;
    case key_brakes:
      tokens.set(brake_left, pedal(value));
      tokens.set(brake_right, pedal(value));
      return true;
    case key_brake_left: tokens.set(brake_left, pedal(value)); return true;
    case key_brake_right: tokens.set(brake_right, pedal(value)); return true;

    case key_aileron_centre: tokens.set(aileron, 0.0); return true;
    case key_nose_wheel_centre: tokens.set(rudder, 0.0); return true;
    case key_aileron_set: tokens.set(aileron, control_position(value)); return true;
    case key_rudder_set: tokens.set(rudder, control_position(value)); return true;
    case key_elevator_set: tokens.set(elevator, control_position(value)); return true;
    case key_elevator_trim_set: tokens.set(elevator_trim, control_position(value)); return true;
    case key_elevator_trim_down:
      tokens.set(elevator_trim, std::max(-full_travel, tokens.get(elevator_trim) - airframe_figures.trim_step));
      return true;
    case key_elevator_trim_up:
      tokens.set(elevator_trim, std::min(full_travel, tokens.get(elevator_trim) + airframe_figures.trim_step));
      return true;

    case key_detent: tokens.set(detent_toggle, tokens.get(detent_toggle) != 0.0 ? 0.0 : 1.0); return true;
    default: return false;
  }
}

void Airframe::step(TokenStore& tokens) {
  using namespace airframe;
  const AirframeFigures& f = airframe_figures;

  // The gear: on the ground the legs stay down and locked whatever the lever says; in the air
  // each leg runs toward the lever at its own rate.
  const bool on_the_ground = tokens.get(on_ground) == 1.0;
  const double gear_target = tokens.get(gear_handle) > 0.0 ? full_travel : 0.0;
  const auto leg = [&](uint32_t token, double travel_s) {
    const double target = on_the_ground ? full_travel : gear_target;
    tokens.set(token, approach(tokens.get(token), target, travel_per_frame(travel_s)));
  };
  leg(gear_nose, f.nose_gear_travel_s);
  leg(gear_left, f.left_gear_travel_s);
  leg(gear_right, f.right_gear_travel_s);

  // The flaps run toward the angle of the handle.
  const double flap_target = flap_angle_for(tokens.get(flap_handle));
  const double flap_step = f.flap_rate_deg_s * frame_seconds;
  tokens.set(flap_left, approach(tokens.get(flap_left), flap_target, flap_step));
  tokens.set(flap_right, approach(tokens.get(flap_right), flap_target, flap_step));

  // The speed brakes run toward their handle.
  const double speed_brake_target = tokens.get(speed_brake_handle);
  const double speed_brake_step = travel_per_frame(f.speed_brake_travel_s);
  tokens.set(speed_brake_left, approach(tokens.get(speed_brake_left), speed_brake_target, speed_brake_step));
  tokens.set(speed_brake_right, approach(tokens.get(speed_brake_right), speed_brake_target, speed_brake_step));

  // The lever the flap handle's detent logic watches: the throttle levers, forward of idle.
  const double levers = std::max(tokens.get(throttle_1), tokens.get(throttle_2));
  tokens.set(detent_lever, std::clamp(levers, 0.0, 1.0));
}

}  // namespace host
