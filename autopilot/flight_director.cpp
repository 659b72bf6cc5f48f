// The flight director computer, one frame: the course corrected for drift, the vertical speeds
// of the approach and the flare, the glide-slope target, the pitch commands, the heading and
// the navigation laws with their capture bands, the glide-slope capture, then, with the
// director's power, the mode's laws and the bars' followers.

#include "autopilot/flight_director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "instruments/flight_instruments.h"
#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

namespace tarnopel::autopilot {
namespace {

AircraftState& s = aircraft_state;

constexpr uint32_t token_airspeed = 0x3d;              // indicated, knots
constexpr uint32_t token_vertical_speed = 0x41;        // 1/256 metre per second
constexpr uint32_t token_radio_height = 0x266;         // metres
constexpr uint32_t token_glideslope_deviation = 0x29;  // needle units, positive = fly down
constexpr uint32_t token_glideslope_valid = 0x2c;      // 1.0 while received
constexpr uint32_t token_course_deviation = 0x28;      // NAV 1, needle units
constexpr uint32_t token_nav_signal = 0x31;            // NAV 1, 0 = none
constexpr uint32_t token_course = 0x2d;                // NAV 1 selected course, degrees
constexpr uint32_t token_heading = 0x54;               // degrees, 0 to 360
constexpr uint32_t token_velocity_along = 0x227;       // along the aircraft's axis
constexpr uint32_t token_velocity_across = 0x228;      // across it

// What the computer reads of the host, once a frame.
struct Readings {
  double ticks;
  double airspeed;
  double vertical_speed;  // the host's raw units
  double radio_height;
  double glideslope_deviation;
  double glideslope_valid;
  double course_deviation;
  double nav_signal;
  double course;
  double heading;
  double bank;
  double pitch;
  double velocity_along;
  double velocity_across;
};

Readings read_host() {
  return Readings{.ticks = services::token(instruments::token_ticks),
                  .airspeed = services::token(token_airspeed),
                  .vertical_speed = services::token(token_vertical_speed),
                  .radio_height = services::token(token_radio_height),
                  .glideslope_deviation = services::token(token_glideslope_deviation),
                  .glideslope_valid = services::token(token_glideslope_valid),
                  .course_deviation = services::token(token_course_deviation),
                  .nav_signal = services::token(token_nav_signal),
                  .course = services::token(token_course),
                  .heading = services::token(token_heading),
                  .bank = services::token(instruments::token_bank),
                  .pitch = services::token(instruments::token_pitch),
                  .velocity_along = services::token(token_velocity_along),
                  .velocity_across = services::token(token_velocity_across)};
}

// The host's vertical speed in feet per minute.
double feet_per_minute(double raw) { return raw * 3.281 * 60.0 / 256.0; }

// Feet per minute of vertical-speed error that move a pitch bar by one unit.
constexpr double fpm_per_pitch_unit = 50.0;

// 1. The angle of the aircraft's velocity from its axis, 0 to 180 degrees.
double drift_angle(double along, double across) {
  const double c = std::clamp(along / std::sqrt(along * along + across * across), -1.0, 1.0);
  return (std::atan2(-c, std::sqrt(1.0 - c * c)) + 2.0 * std::atan(1.0)) * 180.0 / 3.1415927;
}

// 1. The course to fly for the selected course with the aircraft drifting: the drift angle
// comes off the course with the velocity to one side and is added with it to the other, the
// result kept within 0 to 360. Below 1 unit of sideways velocity there is no drift.
void correct_course_for_drift(const Readings& in) {
  const double course = in.course;
  const double across = in.velocity_across;
  double& corrected = s.fd_drift_corrected_course;
  if (across >= 1.0) {
    const double a = drift_angle(in.velocity_along, across);
    corrected = course >= a ? course - a : 360.0 - (a - course);
  } else if (across > -1.0) {
    corrected = course;
  } else {
    const double a = drift_angle(in.velocity_along, across);
    corrected = 360.0 - a > course ? course + a : a - (360.0 - course);
  }
}

// 2. The approach path's descent at the present airspeed, and the descent rate as it was above
// 240, 220 and 202 metres, whose mean the flare holds below 200 metres.
void approach_and_flare_speeds(const Readings& in) {
  s.fd_approach_vs = -(in.airspeed / 2.0 * 10.0 * 1.30048);
  const double h = in.radio_height;
  if (h > 240.0) s.fd_flare_vs_sample_240 = in.vertical_speed;
  if (h > 220.0) s.fd_flare_vs_sample_220 = in.vertical_speed;
  if (h > 202.0) s.fd_flare_vs_sample_202 = in.vertical_speed;
  s.fd_flare_vs_average = (s.fd_flare_vs_sample_240 + s.fd_flare_vs_sample_220 + s.fd_flare_vs_sample_202) / 3.0;
}

// 3. The descent that brings the aircraft back onto the glide slope: the approach descent,
// steeper above the beam and shallower below it; level far below it, 1500 down far above.
double glideslope_correction(double deviation) {
  if (deviation <= -15.0) return 0.0;
  if (deviation < 15.0) return s.fd_approach_vs - 10.0 * deviation;
  return -1500.0;
}

// 3. On the captured glide slope the target is recomputed every 20 ticks, by two timers that
// take turns; the first frame only starts timer A. Timer B, stopped at 0, would otherwise fire
// at once and the two would chase each other up from tick 0, recomputing every frame until they
// caught up with the clock: starting A also makes A the next to fire.
void recompute_on_glideslope(const Readings& in) {
  const double now = in.ticks;
  if (s.fd_gs_timer_a == 0.0) {
    s.fd_gs_timer_a = now + 20.0;
    s.fd_gs_timer_a_done = 0;
    s.fd_gs_timer_b_done = 1;
  } else if (now >= s.fd_gs_timer_a && s.fd_gs_timer_a_done == 0) {
    s.fd_target_vs = glideslope_correction(in.glideslope_deviation);
    s.fd_gs_timer_b = s.fd_gs_timer_a + 20.0;
    s.fd_gs_timer_a_done = 1;
    s.fd_gs_timer_b_done = 0;
  } else if (now >= s.fd_gs_timer_b && s.fd_gs_timer_b_done == 0) {
    s.fd_target_vs = glideslope_correction(in.glideslope_deviation);
    s.fd_gs_timer_a = s.fd_gs_timer_b + 20.0;
    s.fd_gs_timer_b_done = 1;
    s.fd_gs_timer_a_done = 0;
  }
}

// 3. The vertical speed the glide-slope law aims at: above 200 metres by the capture state,
// down to 21 metres the descent brought into the flare, below it the approach descent again.
void target_vertical_speed(const Readings& in) {
  const double h = in.radio_height;
  if (h > 200.0) {
    switch (s.fd_glideslope_state) {
      case 0: s.fd_target_vs = 0.0; break;
      case 1: s.fd_target_vs = s.fd_approach_vs; break;
      case 2: recompute_on_glideslope(in); break;
      default: break;
    }
  } else if (h > 21.0) {
    s.fd_target_vs = s.fd_flare_vs_average;
  } else {
    s.fd_target_vs = s.fd_approach_vs;
  }
}

// 4. The pitch command of the attitude modes: ALT HOLD asks for no vertical speed, GO AROUND
// for 10 degrees nose up, the others for the pitch set on the wheels (the host's pitch is
// negative nose up).
void pitch_command(const Readings& in) {
  switch (s.fd_mode_selector) {
    case 2: s.fd_pitch_command = feet_per_minute(in.vertical_speed) / fpm_per_pitch_unit; break;
    case 1: s.fd_pitch_command = -(10.0 + in.pitch) * 4.0; break;
    default: s.fd_pitch_command = -(s.fd_pitch_wheel + in.pitch) * 4.0; break;
  }
}

// 5. The pitch command of the glide-slope law, from the vertical-speed error in feet per
// minute. The target and the host's vertical speed are both in the host's units, so the error
// is converted as a whole: the bar is centred when the aircraft descends at the target, the
// descent the autopilot flies too.
void glideslope_pitch_law(const Readings& in) {
  s.fd_vs_pitch_command = -(feet_per_minute(s.fd_target_vs - in.vertical_speed) / fpm_per_pitch_unit);
}

// 6. and 11. Bug minus heading the shorter way, 0 within the dead band. A difference of exactly
// 180 degrees turns left with the heading below 180 and right from 180 on.
double heading_error(double bug, double heading, double dead_band) {
  if (bug > heading + dead_band) return bug < heading + 180.0 ? bug - heading : -(360.0 - bug + heading);
  if (bug < heading - dead_band) return bug > heading - 180.0 ? -(heading - bug) : 360.0 - heading + bug;
  return 0.0;
}

// 7. and 12. The bank asked for by a heading error, by bands of the error beyond 15, 10, 5, 3
// and 2 degrees; the same either way.
using BankSteps = std::array<int32_t, 5>;
constexpr BankSteps heading_bank_steps = {25, 15, 10, 5, 1};
constexpr BankSteps nav_bank_steps = {25, 10, 5, 2, 1};

int32_t bank_step(double error, const BankSteps& steps) {
  const double size = std::abs(error);
  const int32_t step = size > 15.0   ? steps[0]
                       : size > 10.0 ? steps[1]
                       : size > 5.0  ? steps[2]
                       : size > 3.0  ? steps[3]
                       : size > 2.0  ? steps[4]
                                     : 0;
  return error < 0.0 ? -step : step;
}

// 7. and 12. Beyond the law's threshold the bar asks for the bank step, as the bank wanted plus
// the bank flown; within it, for the error itself.
double roll_command(double error, int32_t step, double bank, double threshold) {
  return error < -threshold || error > threshold ? step + bank : error;
}

// 6. and 7. The heading mode: turn to the heading bug.
void heading_law(const Readings& in) {
  const double e = heading_error(static_cast<double>(s.heading_bug_deg), in.heading, 0.5);
  s.fd_heading_error = e;
  s.fd_heading_bank_step = bank_step(e, heading_bank_steps);
  s.fd_heading_roll_command = roll_command(e, s.fd_heading_bank_step, in.bank, 3.0);
}

// 8. The capture bands of the course deviation: with an ILS tuned the full scale is fixed,
// with a VOR it grows with the signal. The two innermost bands narrow once the deviation has
// come through them (the capture states of step 9).
void navigation_scaling(const Readings& in) {
  double d = 99.0;
  if (!kit::on(s.nav1_code_glideslope) && !kit::on(s.nav1_code_localizer)) {
    const double signal = in.nav_signal;
    d = signal <= 300.0 ? signal / 15.0 : signal / 30.0 + 30.0;
  }
  s.fd_nav_full_scale = d;
  s.fd_nav_band_1 = d / 3.0;
  s.fd_nav_band_2 = s.fd_nav_band_1 / 1.5;
  s.fd_nav_band_3 = s.fd_nav_band_2 / 1.5;
  s.fd_nav_band_4 = s.fd_nav_band_3 / (s.fd_nav_middle_state == 2 ? 2.5 : 2.0);
  s.fd_nav_band_5 = s.fd_nav_band_4 / (s.fd_nav_inner_state == 2 ? 2.0 : 1.5);
}

// 9. A capture state moved on by a band: `from` becomes `to`, `to` stays, anything else
// becomes `otherwise`.
uint8_t advance(uint8_t state, uint8_t from, uint8_t to, uint8_t otherwise) {
  if (state == from) return to;
  if (state == to) return to;
  return otherwise;
}

// 9. The angle at which to intercept the course, smaller the nearer the course; beyond the
// full scale, or right on the course, none.
void intercept_angle(const Readings& in) {
  const double d = in.course_deviation;
  const double size = std::abs(d);
  uint8_t& inner = s.fd_nav_inner_state;
  uint8_t& middle = s.fd_nav_middle_state;
  int32_t angle = 0;
  if (d == 0.0 || size > s.fd_nav_full_scale) {
    angle = 0;
  } else if (size > s.fd_nav_band_1) {
    angle = 20;
  } else if (size > s.fd_nav_band_2) {
    angle = 15;
  } else if (size > s.fd_nav_band_3) {
    angle = 10;
    inner = 0;
  } else if (size > s.fd_nav_band_4) {
    angle = 5;
    middle = advance(middle, 1, 2, 0);
  } else if (size > s.fd_nav_band_5) {
    angle = 1;
    inner = advance(inner, 1, 2, 0);
    middle = advance(middle, 2, 3, 1);
  } else {
    angle = 0;
    inner = advance(inner, 2, 3, 1);
  }
  s.fd_intercept_angle = angle;
}

// 10. The heading that flies the intercept: the drift-corrected course turned by the intercept
// angle toward the course, within 0 to 360; off the scale, the present heading. Whole degrees.
void navigation_target_heading(const Readings& in) {
  const double d = in.course_deviation;
  const double full_scale = s.fd_nav_full_scale;
  const double course = s.fd_drift_corrected_course;
  const double angle = s.fd_intercept_angle;
  double target = in.heading;
  if (d >= -full_scale && d < 0.0)
    target = angle > course ? 360.0 - (angle - course) : course - angle;
  else if (d > 0.0 && d <= full_scale)
    target = course + angle > 360.0 ? angle - (360.0 - course) : course + angle;
  s.fd_nav_target_heading = kit::saturate<int32_t>(target);
}

// 11. and 12. The navigation modes: turn to the target heading. The autopilot takes over the
// steering once a bank has been asked for with the receiver's signal; it keeps it until the
// signal is lost.
void navigation_law(const Readings& in) {
  const double e = heading_error(static_cast<double>(s.fd_nav_target_heading), in.heading, 0.2);
  s.fd_nav_heading_error = e;
  s.fd_nav_bank_step = bank_step(e, nav_bank_steps);
  if (s.fd_nav_bank_step != 0) s.fd_nav_steering = 1;
  if (in.nav_signal <= 0.0) s.fd_nav_steering = 0;
  s.fd_nav_roll_command = roll_command(e, s.fd_nav_bank_step, in.bank, 5.0);
}

// 13. The aircraft heads the way of the selected course: strictly within 90 degrees of it,
// the limits taken round the compass and truncated to whole degrees.
void course_ahead(const Readings& in) {
  double low = in.course - 90.0;
  double high = in.course + 90.0;
  if (low < 0.0) low += 360.0;
  if (high >= 360.0) high -= 360.0;
  low = std::trunc(low);
  high = std::trunc(high);
  const double h = in.heading;
  const bool ahead = low < high ? (h > low && h < high) : (h > low || h < high);
  s.fd_course_ahead = kit::flag(ahead);
}

// 14. The glide-slope capture: armed with the course ahead, the glide slope received, the
// deviation above -15 and the aircraft not descending faster than 250/256 metre per second;
// captured once the deviation reaches 0. The approach pitch command follows the glide-slope
// law from the frame after arming; losing the course or the glide slope disarms.
void glideslope_capture(const Readings& in) {
  uint8_t& state = s.fd_glideslope_state;
  if (!kit::on(s.fd_course_ahead) || in.glideslope_valid != 1.0) {
    state = 0;
    s.fd_gs_timer_a = 0.0;
    s.fd_gs_timer_b = 0.0;
    s.fd_glideslope_pitch_command = 0.0;
    return;
  }
  const double g = in.glideslope_deviation;
  if (g > -15.0 && state == 0 && in.vertical_speed > -250.0) {
    state = 1;
  } else if (state == 1 && g < 0.0) {
    s.fd_glideslope_pitch_command = s.fd_vs_pitch_command;
  } else if (state == 1) {
    s.fd_glideslope_pitch_command = s.fd_vs_pitch_command;
    state = 2;
  } else if (state == 2) {
    s.fd_glideslope_pitch_command = s.fd_vs_pitch_command;
  } else {
    s.fd_glideslope_pitch_command = 0.0;
  }
}

// 15. The director works on AC phase A and the TADG supply.
bool director_powered() { return kit::on(s.ac_phase_a_powered) && kit::on(s.tadg_supply_on); }

// A bar parks out of its window: the roll bar off to the right, the pitch bar off the bottom.
void park_roll_bar() {
  double& x = s.fd_roll_bar_x;
  if (x < 14.0) x = std::min(x + 1.0, 14.0);
}

void park_pitch_bar() {
  double& y = s.fd_pitch_bar_y;
  if (y > -4.0) y = std::max(y - 1.0, -4.0);
}

// The four roll laws' follower states: 0 fast, 1 settled, 2 slow.
constexpr std::array<uint8_t AircraftState::*, 4> roll_states = {
    &AircraftState::fd_roll_state_reverse, &AircraftState::fd_roll_state_heading, &AircraftState::fd_roll_state_nav,
    &AircraftState::fd_roll_state_approach};

void reset_roll_states() {
  for (uint8_t AircraftState::*state : roll_states) s.*state = 0;
}

// 15. Without power both flags come into view and the bars park; the roll laws start again
// fast. Called in step 15 and again in place of the modes, so the bars leave at 2 units a frame.
void without_power(const DirectorFlags& flags) {
  reset_roll_states();
  flags.fd(true);
  flags.gyro(true);
  park_roll_bar();
  park_pitch_bar();
}

// 17. A follower rule: while the state matches and the bar is off its target by more than the
// tolerance, the bar moves one step toward it.
enum class When : uint8_t { state_is, state_is_not, always };

struct FollowRule {
  When when;
  uint8_t state;
  double tolerance;
  double step;
};

constexpr FollowRule heading_follower[] = {
    {When::state_is, 0, 1.0, 1.0},
    {When::state_is, 2, 0.02, 0.01},
    {When::state_is, 1, 0.05, 0.025},
};
constexpr FollowRule navigation_follower[] = {
    {When::state_is, 0, 1.0, 1.0},
    {When::state_is, 0, 0.1, 0.05},
    {When::state_is, 2, 0.02, 0.01},
    {When::state_is, 1, 0.01, 0.005},
};
constexpr FollowRule pitch_follower[] = {
    {When::state_is_not, 1, 1.0, 1.0},
    {When::always, 0, 0.2, 0.1},
};

bool applies(const FollowRule& rule, uint8_t state) {
  switch (rule.when) {
    case When::state_is: return state == rule.state;
    case When::state_is_not: return state != rule.state;
    case When::always: return true;
  }
  return false;
}

// 17. The first rule that matches moves the bar, the rules for a bar above its target before
// those for a bar below it; when none does, the bar takes the target and the law is settled.
void follow(double& bar, double target, uint8_t& state, std::span<const FollowRule> rules) {
  for (const FollowRule& rule : rules) {
    if (applies(rule, state) && bar - target > rule.tolerance) {
      bar -= rule.step;
      return;
    }
  }
  for (const FollowRule& rule : rules) {
    if (applies(rule, state) && target - bar > rule.tolerance) {
      bar += rule.step;
      return;
    }
  }
  bar = target;
  state = 1;
}

double bar_target(double command) { return (command + 120.0) / 20.0; }

// 16. and 17. The roll bar steered by one law on the command of the mode; the other laws are
// left slow, so that the bar glides when one of them takes over.
struct RollSteering {
  std::span<const FollowRule> follower;
  double command;
  uint8_t AircraftState::*state;
};

RollSteering heading_steering() {
  return {heading_follower, s.fd_heading_roll_command, &AircraftState::fd_roll_state_heading};
}
RollSteering navigation_steering(uint8_t AircraftState::*state) {
  return {navigation_follower, s.fd_nav_roll_command, state};
}
// Lever left: the navigation command the other way round.
RollSteering reverse_steering() {
  return {navigation_follower, -s.fd_nav_roll_command, &AircraftState::fd_roll_state_reverse};
}

void steer_roll(const RollSteering& steering) {
  for (uint8_t AircraftState::*state : roll_states)
    if (state != steering.state) s.*state = 2;
  follow(s.fd_roll_bar_x, bar_target(steering.command), s.*steering.state, steering.follower);
  s.fd_roll_bar_x = std::clamp(s.fd_roll_bar_x, 1.0, 11.0);
}

void steer_pitch(double command, uint8_t& state) {
  follow(s.fd_pitch_bar_y, bar_target(command), state, pitch_follower);
  s.fd_pitch_bar_y = std::clamp(s.fd_pitch_bar_y, 0.0, 11.0);
}

void stow_flags(const DirectorFlags& flags) {
  flags.fd(false);
  flags.gyro(false);
}

// 16. ILS-VOR without the HEADING push-button: the director gives no command. The FD flag
// shows, both bars park and every law starts again fast.
void director_off(const DirectorFlags& flags) {
  flags.fd(true);
  flags.gyro(false);
  park_roll_bar();
  park_pitch_bar();
  s.fd_lever_position = 0;
  reset_roll_states();
  s.fd_pitch_state = 0;
  s.fd_approach_pitch_state = 0;
}

// 16. ALT HOLD: the roll bar by the HEADING push-button or the lever as it was left.
void altitude_hold_roll() {
  if (kit::on(s.fd_heading_engaged)) {
    steer_roll(heading_steering());
  } else if (s.fd_lever_position == 1) {
    steer_roll(navigation_steering(&AircraftState::fd_roll_state_nav));
  } else if (s.fd_lever_position == 2) {
    steer_roll(reverse_steering());
  } else {
    park_roll_bar();
    reset_roll_states();
  }
}

// 16. The laws of the selected mode. The computer also puts the lever where the drum shows it,
// for when the drum goes back to ALT HOLD.
void follow_selected_mode(const DirectorFlags& flags) {
  switch (s.fd_mode_selector) {
    case 1:  // GO AROUND
      stow_flags(flags);
      s.fd_lever_position = 0;
      steer_roll(heading_steering());
      steer_pitch(s.fd_pitch_command, s.fd_pitch_state);
      break;
    case 2:  // ALT HOLD
      stow_flags(flags);
      altitude_hold_roll();
      steer_pitch(s.fd_pitch_command, s.fd_pitch_state);
      break;
    case 3:  // ILS-VOR, lever centre: heading steering or nothing
      if (!kit::on(s.fd_heading_engaged)) {
        director_off(flags);
        break;
      }
      stow_flags(flags);
      steer_roll(heading_steering());
      steer_pitch(s.fd_pitch_command, s.fd_pitch_state);
      break;
    case 4:  // APPROACH
      stow_flags(flags);
      s.fd_lever_position = 1;
      steer_roll(navigation_steering(&AircraftState::fd_roll_state_approach));
      steer_pitch(s.fd_glideslope_pitch_command, s.fd_approach_pitch_state);
      break;
    case 5:  // ILS-VOR, lever left
      stow_flags(flags);
      s.fd_lever_position = 2;
      steer_roll(reverse_steering());
      steer_pitch(s.fd_pitch_command, s.fd_pitch_state);
      break;
    case 6:  // ILS-VOR, lever right
      stow_flags(flags);
      s.fd_lever_position = 1;
      steer_roll(navigation_steering(&AircraftState::fd_roll_state_nav));
      steer_pitch(s.fd_pitch_command, s.fd_pitch_state);
      break;
    default: break;
  }
}

}  // namespace

void run_flight_director(const DirectorFlags& flags) {
  const Readings in = read_host();
  correct_course_for_drift(in);
  approach_and_flare_speeds(in);
  target_vertical_speed(in);
  pitch_command(in);
  glideslope_pitch_law(in);
  heading_law(in);
  navigation_scaling(in);
  intercept_angle(in);
  navigation_target_heading(in);
  navigation_law(in);
  course_ahead(in);
  glideslope_capture(in);
  const bool powered = director_powered();
  if (!powered) without_power(flags);
  if (powered)
    follow_selected_mode(flags);
  else
    without_power(flags);
}

}  // namespace tarnopel::autopilot
