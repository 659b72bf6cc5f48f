#include "host/host_autopilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

namespace {

using namespace ap_token;

// Air data and the NAV 1 receiver, as the module reads them.
constexpr uint32_t TOKEN_ON_GROUND = 0x3c;
constexpr uint32_t TOKEN_IAS = 0x3d;                   // knots
constexpr uint32_t TOKEN_MACH = 0x40;                  // Mach x mach_raw_per_mach
constexpr uint32_t TOKEN_VERTICAL_SPEED = 0x41;        // 1/256 m/s, positive up
constexpr uint32_t TOKEN_ALTITUDE = 0x4a;              // feet
constexpr uint32_t TOKEN_PITCH = 0x4e;                 // degrees, negative nose up
constexpr uint32_t TOKEN_BANK = 0x50;                  // degrees, negative right wing down
constexpr uint32_t TOKEN_HEADING = 0x54;               // degrees magnetic
constexpr uint32_t TOKEN_COURSE_DEVIATION = 0x28;      // needle, +-127 full scale, positive: course to the right
constexpr uint32_t TOKEN_GLIDESLOPE_DEVIATION = 0x29;  // needle, +-127 full scale, positive: fly down
constexpr uint32_t TOKEN_GLIDESLOPE_VALID = 0x2c;      // 1.0 received
constexpr uint32_t TOKEN_COURSE = 0x2d;                // degrees magnetic
constexpr uint32_t TOKEN_NAV_SIGNAL = 0x31;            // above 0 received
constexpr uint32_t TOKEN_THROTTLE_1 = 0x22e;
constexpr uint32_t TOKEN_THROTTLE_2 = 0x238;
// The flight model's host-only tokens: true heading, ground speed, true airspeed, true track.
constexpr uint32_t TOKEN_TRUE_HEADING = 0x1002;
constexpr uint32_t TOKEN_GROUND_SPEED = 0x1004;
constexpr uint32_t TOKEN_TRUE_AIRSPEED = 0x1005;
constexpr uint32_t TOKEN_TRUE_TRACK = 0x1006;

constexpr double dt = 1.0 / 18.0;  // one frame
constexpr double g = 9.80665;
constexpr double ms_per_knot = 1852.0 / 3600.0;
constexpr double fpm_per_ms = 60.0 / 0.3048;
constexpr double deg = std::numbers::pi / 180.0;
constexpr double needle_full_scale = 127.0;
constexpr double mach_raw_per_mach = 20480.0;

// Lateral: bank and roll rate.
constexpr double bank_limit = 25.0;           // degrees, heading and course holds
constexpr double attitude_bank_limit = 30.0;  // degrees, the attitude hold's bank
constexpr double roll_rate = 5.0;             // degrees a second the bank command moves
constexpr double heading_time = 5.0;          // seconds: the turn rate asked is the heading error / this
// Course tracking: the intercept, degrees off the course, is gain x needle + damping x needle trend.
constexpr double course_gain = 25.0;               // degrees per full-scale needle
constexpr double course_damping = 40.0;            // degrees per full scale a second
constexpr double nav_intercept_limit = 45.0;       // the nav hold's own intercept
constexpr double tracking_intercept_limit = 30.0;  // once the localizer is captured
constexpr double capture_needle = 0.95;            // the needle off its stop (fraction of full scale)
constexpr double centred_needle = 0.05;            // the localizer captures here whatever the heading
constexpr double needle_trend_time = 1.0;          // seconds: filter of the needle trend
constexpr double drift_limit = 30.0;               // degrees: a drift beyond this is not believed
constexpr double drift_min_ground_speed = 30.0;    // knots
// Glide slope.
constexpr double glide_path_angle = 3.0;          // degrees
constexpr double glideslope_gain = 600.0;         // feet per minute per full-scale needle
constexpr double glideslope_capture = -0.05;      // fraction of full scale: the needle at the centre ...
constexpr double glideslope_capture_above = 0.5;  // ... from below, or a little above it
// Vertical: the flight-path law and the pitch.
constexpr double pitch_up_limit = 18.0;     // degrees nose up
constexpr double pitch_down_limit = -10.0;  // degrees nose down
constexpr double pitch_rate = 2.0;          // degrees a second the pitch command moves
constexpr double path_gain = 1.0;           // degrees of pitch per degree of flight-path error
constexpr double path_integral = 0.4;       // ... and per degree-second
// Altitude capture: toward the target at the lesser of the reference rate and the capture rate,
// which is the error / altitude_time, or less so that the pull-out stays within capture_accel.
constexpr double altitude_time = 12.0;          // seconds
constexpr double capture_accel = 0.08 * g;      // m/s/s
constexpr double default_climb = 1000.0;        // feet per minute: an altitude hold with no rate set
constexpr double altitude_target_moved = 50.0;  // feet: a new target, to capture anew
// Speed: the throttles move by gain x speed error - damping x speed trend, at a limited rate.
constexpr double throttle_gain = 0.01;     // per second per knot
constexpr double throttle_damping = 0.06;  // per knot a second
constexpr double throttle_rate = 0.125;    // lever travel a second
constexpr double speed_trend_time = 1.0;   // seconds
constexpr double knots_per_mach_default = 600.0;

constexpr ApKey key_table[] = {
    // The cockpit's events.
    {0x10100, ApAction::engage, master},                     // autopilot on
    {0x100ff, ApAction::release, master},                    // autopilot off: every hold released
    {0x1022e, ApAction::release, master},                    // disconnect: the same
    {0x10111, ApAction::engage, wing_leveler},               // wing leveller on
    {0x10119, ApAction::release, wing_leveler},              // wing leveller off
    {0x1010f, ApAction::toggle, heading_hold},               // heading hold on / off
    {0x10117, ApAction::release, heading_hold},              // heading hold off
    {0x10113, ApAction::engage, gps_hold},                   // navigation hold on the GPS
    {0x1011b, ApAction::release, nav_hold},                  // navigation hold off (GPS too)
    {0x1010d, ApAction::engage, approach_hold},              // approach: localizer and glide slope armed
    {0x10115, ApAction::release, approach_hold},             // approach off (and its glide slope)
    {0x10116, ApAction::release, glideslope_hold},           // glide slope off
    {0x100be, ApAction::engage, altitude_hold},              // altitude hold on
    {0x101a1, ApAction::engage, yaw_damper},                 // yaw damper on
    {0x101a0, ApAction::release, yaw_damper},                // yaw damper off
    {0x101fa, ApAction::set_target, heading_bug},            // heading bug, degrees
    {0x1024c, ApAction::set_target, altitude_target},        // altitude reference, feet
    {0x101f4, ApAction::set_target, vertical_speed_target},  // vertical-speed reference, feet a minute
    // The pilot's own inputs that no gauge sends: the value 1 engages, 0 releases.
    {0x11080, ApAction::by_value, nav_hold},             // navigation hold (VOR, localizer)
    {0x11081, ApAction::by_value, back_course},          // approach on the back course
    {0x11082, ApAction::by_value, vertical_speed_hold},  // vertical-speed hold
    {0x11083, ApAction::by_value, attitude_hold},        // attitude hold on the present attitude
    {0x11084, ApAction::by_value, speed_hold},           // airspeed hold
    {0x11085, ApAction::by_value, mach_hold},            // Mach hold
    {0x11086, ApAction::set_target, airspeed_target},    // knots
    {0x11087, ApAction::set_thousandths, mach_target},   // thousandths of Mach
};

bool on(const TokenStore& t, uint32_t id) { return t.get(id) >= 0.5; }
void set(TokenStore& t, uint32_t id, bool value) { t.set(id, value ? 1.0 : 0.0); }

// The shorter way from `from` to `to`, degrees in [-180, 180).
double angle_to(double from, double to) {
  const double d = std::fmod(to - from + 180.0, 360.0);
  return (d < 0.0 ? d + 360.0 : d) - 180.0;
}
double normalised_heading(double h) {
  const double n = std::fmod(h, 360.0);
  return n < 0.0 ? n + 360.0 : n;
}

double toward(double value, double target, double step) { return std::clamp(target, value - step, value + step); }

// A first-order filtered trend of `value`, per second.
void trend(bool& seen, double& previous, double& rate, double value, double filter_time) {
  if (seen)
    rate += ((value - previous) / dt - rate) * dt / filter_time;
  else
    rate = 0.0;
  seen = true;
  previous = value;
}

// The bank that turns at the rate that takes out the heading error in heading_time seconds.
double heading_bank(double heading_error, double speed_ms) {
  const double turn_rate = heading_error / heading_time * deg;
  return std::clamp(std::atan(speed_ms * turn_rate / g) / deg, -bank_limit, bank_limit);
}

// The vertical speed that brings the aircraft onto its altitude: the error over altitude_time,
// and no more than a pull-out at capture_accel allows. Feet per minute toward the target.
double capture_rate(double error_ft) {
  const double linear = std::abs(error_ft) / altitude_time;
  const double pull_out = std::sqrt(2.0 * capture_accel * std::abs(error_ft) * 0.3048) / 0.3048;
  return std::copysign(std::min(linear, pull_out) * 60.0, error_ft);
}

}  // namespace

std::span<const ApKey> HostAutopilot::keys() { return key_table; }

void HostAutopilot::reset() { *this = HostAutopilot{}; }

bool HostAutopilot::apply(uint32_t event, int32_t value, TokenStore& tokens) {
  for (const ApKey& k : key_table) {
    if (k.event != event) continue;
    switch (k.action) {
      case ApAction::engage: engage(k.token, tokens); break;
      case ApAction::release: release(k.token, tokens); break;
      case ApAction::toggle:
        if (on(tokens, k.token))
          release(k.token, tokens);
        else
          engage(k.token, tokens);
        break;
      case ApAction::by_value:
        if (value != 0)
          engage(k.token, tokens);
        else
          release(k.token, tokens);
        break;
      case ApAction::set_target:
        tokens.set(k.token, k.token == heading_bug ? normalised_heading(value) : static_cast<double>(value));
        break;
      case ApAction::set_thousandths: tokens.set(k.token, value / 1000.0); break;
    }
    return true;
  }
  return false;
}

// Engaging a hold releases the holds it cannot fly with. Laterally the wing leveller, the heading
// hold and the nav hold exclude each other; the approach arms beside the wing leveller or the
// heading hold, which fly until the localizer is captured. Vertically the altitude, vertical-speed
// and attitude holds exclude each other; a captured glide slope flies over them.
void HostAutopilot::engage(uint32_t hold, TokenStore& t) {
  if (hold == master) {
    set(t, master, true);
    return;
  }
  if (!on(t, master)) return;
  switch (hold) {
    case wing_leveler:
      release(heading_hold, t);
      release(nav_hold, t);
      release(approach_hold, t);
      set(t, wing_leveler, true);
      break;
    case heading_hold:
      release(wing_leveler, t);
      release(nav_hold, t);
      release(approach_hold, t);
      set(t, heading_hold, true);
      break;
    case nav_hold:
    case gps_hold:
      release(wing_leveler, t);
      release(heading_hold, t);
      release(approach_hold, t);
      set(t, nav_hold, true);
      set(t, gps_hold, hold == gps_hold);
      break;
    case approach_hold:
    case back_course: {
      const bool reverse = hold == back_course;
      // Sent again while it flies, the approach goes on as it is.
      if (on(t, approach_hold) && on(t, back_course) == reverse) break;
      release(nav_hold, t);
      set(t, approach_hold, true);
      set(t, back_course, reverse);
      set(t, localizer_captured, false);
      set(t, glideslope_hold, false);
      set(t, glideslope_armed, !reverse);  // a back course has no glide slope
      break;
    }
    case altitude_hold:
      if (on(t, altitude_hold)) break;
      release(vertical_speed_hold, t);
      release(attitude_hold, t);
      set(t, altitude_hold, true);
      set(t, altitude_captured, false);
      break;
    case vertical_speed_hold:
      release(altitude_hold, t);
      release(attitude_hold, t);
      set(t, vertical_speed_hold, true);
      break;
    case attitude_hold:
      release(altitude_hold, t);
      release(vertical_speed_hold, t);
      set(t, attitude_hold, true);
      t.set(pitch_target, -t.get(TOKEN_PITCH));
      t.set(bank_target, -t.get(TOKEN_BANK));
      break;
    case speed_hold:
    case mach_hold: {
      const bool mach = hold == mach_hold;
      // A speed hold with no target set holds the present speed.
      if (mach && t.get(mach_target) <= 0.0) t.set(mach_target, t.get(TOKEN_MACH) / mach_raw_per_mach);
      if (!mach && t.get(airspeed_target) <= 0.0) t.set(airspeed_target, t.get(TOKEN_IAS));
      set(t, speed_hold, true);
      set(t, mach_hold, mach);
      break;
    }
    default: set(t, hold, true); break;
  }
}

void HostAutopilot::release(uint32_t hold, TokenStore& t) {
  switch (hold) {
    case master:
      for (uint32_t h : {master, wing_leveler, heading_hold, nav_hold, gps_hold, approach_hold, altitude_hold,
                         vertical_speed_hold, attitude_hold, speed_hold, mach_hold, yaw_damper}) {
        set(t, h, false);
      }
      release(approach_hold, t);
      set(t, altitude_captured, false);
      break;
    case nav_hold:
      set(t, nav_hold, false);
      set(t, gps_hold, false);
      break;
    case approach_hold:
    case back_course:
      if (hold == back_course && !on(t, back_course)) break;
      for (uint32_t h : {approach_hold, back_course, localizer_captured, glideslope_armed, glideslope_hold}) {
        set(t, h, false);
      }
      break;
    case glideslope_hold:
      set(t, glideslope_hold, false);
      set(t, glideslope_armed, false);
      break;
    case altitude_hold:
      set(t, altitude_hold, false);
      set(t, altitude_captured, false);
      break;
    case speed_hold:
    case mach_hold:
      // Each releases its own kind of speed hold.
      if (on(t, speed_hold) && on(t, mach_hold) == (hold == mach_hold)) {
        set(t, speed_hold, false);
        set(t, mach_hold, false);
      }
      break;
    default: set(t, hold, false); break;
  }
}

// One frame, in this order:
// 1. With the master off, or on the ground, nothing is held.
// 2. The approach: the localizer captures when the needle is alive and the course law would
//    turn onto the course no later than the present heading does; the capture releases the
//    heading hold and the wing leveller. The glide slope then captures from below when its needle
//    comes to the centre, and falls back to armed while its signal is lost.
// 3. Lateral: the captured localizer, the nav hold, the heading hold, the wing leveller, the
//    attitude hold, in that order, give the bank; the bank command moves at the roll rate.
// 4. Vertical: the captured glide slope, the altitude hold, the vertical-speed hold give a
//    vertical speed that the flight-path law turns into pitch; the attitude hold gives the pitch.
//    The pitch command moves at the pitch rate, within the pitch limits.
// 5. Speed: a speed hold moves both throttles.
FlightCommand HostAutopilot::step(TokenStore& t) {
  FlightCommand command;
  if (!on(t, master) || on(t, TOKEN_ON_GROUND)) {
    command.yaw_damper = on(t, master) && on(t, yaw_damper);
    bank_active_ = pitch_active_ = course_seen_ = speed_seen_ = false;
    return command;
  }
  command.yaw_damper = on(t, yaw_damper);

  const double ias = t.get(TOKEN_IAS);
  const double tas = t.get(TOKEN_TRUE_AIRSPEED) > 0.0 ? t.get(TOKEN_TRUE_AIRSPEED) : ias;
  const double speed_ms = std::max(60.0, tas) * ms_per_knot;
  const double heading = t.get(TOKEN_HEADING);
  const double bank = -t.get(TOKEN_BANK);    // positive right
  const double pitch = -t.get(TOKEN_PITCH);  // positive nose up
  const double vertical_fpm = t.get(TOKEN_VERTICAL_SPEED) / 256.0 * fpm_per_ms;
  const double altitude = t.get(TOKEN_ALTITUDE);

  // The drift, from the flight model's true track and heading, when it publishes them.
  double drift = 0.0;
  if (t.get(TOKEN_GROUND_SPEED) > drift_min_ground_speed) {
    const double d = angle_to(t.get(TOKEN_TRUE_HEADING), t.get(TOKEN_TRUE_TRACK));
    if (std::abs(d) <= drift_limit) drift = d;
  }

  // The NAV 1 receiver, in the sense of the course flown: a back course flies the reciprocal
  // with the needle reversed.
  const bool signal = t.get(TOKEN_NAV_SIGNAL) > 0.0;
  const bool reverse = on(t, approach_hold) && on(t, back_course);
  const double course = normalised_heading(t.get(TOKEN_COURSE) + (reverse ? 180.0 : 0.0));
  const double needle =
      std::clamp(t.get(TOKEN_COURSE_DEVIATION) / needle_full_scale, -1.0, 1.0) * (reverse ? -1.0 : 1.0);
  if (signal) {
    trend(course_seen_, course_previous_, course_rate_, needle, needle_trend_time);
  } else {
    course_seen_ = false;
    course_rate_ = 0.0;
  }
  // The intercept the course law asks for, degrees right of the course; 0 without a signal.
  const double intercept = signal ? course_gain * needle + course_damping * course_rate_ : 0.0;
  const double off_course = angle_to(course, heading + drift);  // the track, right of the course

  // 2. The approach's captures.
  if (on(t, approach_hold) && !on(t, localizer_captured) && signal && std::abs(needle) < capture_needle) {
    const bool converging = needle * off_course > 0.0 && std::abs(intercept) <= std::abs(off_course);
    if (converging || std::abs(needle) < centred_needle) {
      set(t, localizer_captured, true);
      set(t, heading_hold, false);
      set(t, wing_leveler, false);
    }
  }
  const bool slope_valid = t.get(TOKEN_GLIDESLOPE_VALID) == 1.0 && signal;
  const double slope_needle = std::clamp(t.get(TOKEN_GLIDESLOPE_DEVIATION) / needle_full_scale, -1.0, 1.0);
  if (on(t, glideslope_armed) && on(t, localizer_captured) && slope_valid && slope_needle >= glideslope_capture &&
      slope_needle <= glideslope_capture_above) {
    set(t, glideslope_armed, false);
    set(t, glideslope_hold, true);
  } else if (on(t, glideslope_hold) && !slope_valid) {
    set(t, glideslope_hold, false);
    set(t, glideslope_armed, true);
  }

  // 3. Lateral.
  bool bank_hold = true;
  double bank_wanted = 0.0;
  const bool localizer = on(t, approach_hold) && on(t, localizer_captured);
  if (localizer || on(t, nav_hold)) {
    const double limit = localizer ? tracking_intercept_limit : nav_intercept_limit;
    const double track = course + std::clamp(intercept, -limit, limit);
    bank_wanted = heading_bank(angle_to(heading, track - drift), speed_ms);
  } else if (on(t, heading_hold)) {
    bank_wanted = heading_bank(angle_to(heading, t.get(heading_bug)), speed_ms);
  } else if (on(t, wing_leveler) || on(t, approach_hold)) {
    bank_wanted = 0.0;  // an armed approach alone flies on, wings level, to its capture
  } else if (on(t, attitude_hold)) {
    bank_wanted = std::clamp(t.get(bank_target), -attitude_bank_limit, attitude_bank_limit);
  } else {
    bank_hold = false;
  }
  if (bank_hold) {
    if (!bank_active_) bank_cmd_ = bank;
    bank_cmd_ = toward(bank_cmd_, bank_wanted, roll_rate * dt);
  }
  bank_active_ = bank_hold;
  command.bank_hold = bank_hold;
  command.bank_deg = bank_hold ? bank_cmd_ : 0.0;

  // 4. Vertical.
  bool pitch_hold = true;
  bool by_path = true;
  double vs_wanted = 0.0;
  double pitch_wanted = 0.0;
  if (on(t, glideslope_hold)) {
    const double ground_speed = t.get(TOKEN_GROUND_SPEED) > 0.0 ? t.get(TOKEN_GROUND_SPEED) : tas;
    const double path_fpm = -ground_speed * ms_per_knot * fpm_per_ms * std::tan(glide_path_angle * deg);
    vs_wanted = path_fpm - glideslope_gain * slope_needle;
  } else if (on(t, altitude_hold)) {
    const double target = t.get(altitude_target);
    if (std::abs(target - altitude_target_seen_) > altitude_target_moved) set(t, altitude_captured, false);
    altitude_target_seen_ = target;
    const double error = target - altitude;
    const double reference = t.get(vertical_speed_target);
    const double capture = capture_rate(error);
    if (!on(t, altitude_captured)) {
      // The reference rate, or with none set the default rate toward the target; captured once
      // the capture rate toward the target is no more than the rate flown.
      const double rate = reference != 0.0 ? reference : std::copysign(default_climb, error);
      if (rate * error >= 0.0 && std::abs(capture) <= std::abs(rate))
        set(t, altitude_captured, true);
      else
        vs_wanted = rate;
    }
    if (on(t, altitude_captured)) {
      const double limit = std::max(std::abs(reference), default_climb);
      vs_wanted = std::clamp(capture, -limit, limit);
    }
  } else if (on(t, vertical_speed_hold)) {
    vs_wanted = t.get(vertical_speed_target);
  } else if (on(t, attitude_hold)) {
    by_path = false;
    pitch_wanted = t.get(pitch_target);
  } else {
    pitch_hold = false;
  }
  if (pitch_hold) {
    if (!pitch_active_) pitch_cmd_ = pitch_integral_ = pitch;
    if (by_path) {
      const double path = std::asin(std::clamp(vertical_fpm / fpm_per_ms / speed_ms, -1.0, 1.0)) / deg;
      const double wanted = std::asin(std::clamp(vs_wanted / fpm_per_ms / speed_ms, -1.0, 1.0)) / deg;
      const double error = wanted - path;
      pitch_integral_ = std::clamp(pitch_integral_ + path_integral * error * dt, pitch_down_limit, pitch_up_limit);
      pitch_wanted = pitch_integral_ + path_gain * error;
    } else {
      pitch_integral_ = pitch_cmd_;
    }
    pitch_wanted = std::clamp(pitch_wanted, pitch_down_limit, pitch_up_limit);
    pitch_cmd_ = toward(pitch_cmd_, pitch_wanted, pitch_rate * dt);
  }
  pitch_active_ = pitch_hold;
  command.pitch_hold = pitch_hold;
  command.pitch_deg = pitch_hold ? pitch_cmd_ : 0.0;

  // 5. Speed.
  if (on(t, speed_hold)) {
    trend(speed_seen_, speed_previous_, speed_rate_, ias, speed_trend_time);
    double error = t.get(airspeed_target) - ias;
    if (on(t, mach_hold)) {
      const double mach = t.get(TOKEN_MACH) / mach_raw_per_mach;
      const double knots_per_mach = mach > 0.1 ? ias / mach : knots_per_mach_default;
      error = (t.get(mach_target) - mach) * knots_per_mach;
    }
    const double move = std::clamp((throttle_gain * error - throttle_damping * speed_rate_) * dt, -throttle_rate * dt,
                                   throttle_rate * dt);
    for (uint32_t lever : {TOKEN_THROTTLE_1, TOKEN_THROTTLE_2}) {
      t.set(lever, std::clamp(std::max(0.0, t.get(lever)) + move, 0.0, 1.0));
    }
  } else {
    speed_seen_ = false;
  }
  return command;
}

}  // namespace host
