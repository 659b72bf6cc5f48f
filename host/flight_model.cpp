#include "host/flight_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "host/aircraft_model.h"

namespace host {

namespace {

using atmosphere::Air;
using atmosphere::gravity;

constexpr double frame_seconds = 1.0 / 18.0;
constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180.0;
constexpr double knot = 1852.0 / 3600.0;  // m/s
constexpr double foot = 0.3048;           // m
constexpr double lb = 0.45359237;         // kg
constexpr double inhg_hpa = 33.8638866667;
constexpr double position_full = 16383.0;  // a control, brake, gear leg or speed brake at full travel
constexpr double terrain_m = sainte_colombe::elevation_ft * foot;

// The host's raw scales of the instruments' tokens.
constexpr double mach_raw = 20480.0;           // token 0x40 per unit of Mach
constexpr double vertical_speed_raw = 256.0;   // token 0x41 per m/s
constexpr double total_air_raw = 1.0 / 256.0;  // token 0x15e per degree Celsius
constexpr double turn_raw = 400.0;             // token 0x46 per degree a second: a standard-rate turn
                                               // (3 degrees a second) reaches the dial's end, 1200
constexpr double ball_raw = 200.0;             // token 0x45 per g of lateral force, within +-127
constexpr double ball_stop = 127.0;
constexpr double feet_per_second = 1.0 / foot;  // tokens 0x227, 0x228

// The model's tokens and the gauges' conventions behind them.
constexpr uint32_t out_ids[] = {
    0x3c,                    // on_ground: 1.0 on the ground
    0x4a,                    // altitude: feet above mean sea level
    0x266,                   // radio_height: metres above the terrain
    0x3d,                    // indicated_airspeed: knots
    0x40,                    // mach: Mach x 20480
    0x41,                    // vertical_speed: 1/256 m/s
    0x4e,                    // pitch: degrees, negative nose up
    0x50,                    // bank: degrees, positive left wing down
    0x4f,                    // bank_360: the bank as 0..360
    0x54,                    // heading_magnetic: degrees 0..360
    0x4b,                    // altimeter_mb: the altimeters' setting, millibars
    0x4c,                    // altimeter_inhg: ... in inches of mercury
    0x155,                   // outside_air: degrees Celsius
    flight_token::latitude,  // the position, and the rest of the host's own block
    flight_token::longitude,
    flight_token::heading_true,
    flight_token::variation,
    flight_token::ground_speed,
    flight_token::true_airspeed,
    flight_token::track_true,
    flight_token::isa_deviation,
    flight_token::qnh,
    flight_token::wind_direction,
    flight_token::wind_speed,
    0x45,   // ball: 200 a g of lateral force, positive: the ball right
    0x46,   // turn: 400 a degree a second, positive right
    0x15e,  // total_air: degrees Celsius / 256
    0x227,  // velocity_along: ground velocity along the axis, ft/s
    0x228,  // velocity_across: ... across it, ft/s, positive right
    flight_token::ambient_pressure,
    flight_token::air_density,
    flight_token::angle_of_attack,
    flight_token::gross_weight,
};
constexpr uint32_t in_ids[] = {
    0x13d,  // elevator: positive pulled back, nose up
    0x139,  // aileron: positive roll left
    0x13c,  // rudder: positive yaw left
    0x13e,  // elevator trim: positive nose up
    0x38b,  // flap_left: degrees
    0x38c,  // flap_right
    0x14c,  // gear_nose: 0 up .. 16383 down
    0x14d,  // gear_left
    0x14e,  // gear_right
    0x146,  // speed_brake_left: 0 .. 16383 out
    0x147,  // speed_brake_right
    0x140,  // brake_left: 0 .. 16383
    0x141,  // brake_right
    0x143,  // parking_brake: 0 released, 16383 set
    flight_token::frozen,
};

// Angles within [0, full): a tiny negative angle does not round up to the full turn.
double wrap(double a, double full) {
  a = std::fmod(a, full);
  if (a < 0.0) a += full;
  return a >= full ? 0.0 : a;
}
double wrap_2pi(double a) { return wrap(a, 2.0 * pi); }
double wrap_pi(double a) { return wrap_2pi(a + pi) - pi; }
double wrap_360(double d) { return wrap(d, 360.0); }
double wrap_180(double d) { return wrap_360(d + 180.0) - 180.0; }

// A first-order lag's share of the way to its target in one frame.
double lag_share(double time_constant_s) { return 1.0 - std::exp(-frame_seconds / time_constant_s); }

// A control's deflection, -1..1, and a surface's or lever's travel, 0..1 (a value that is not a
// number counts as none).
double control(double position) {
  return std::isfinite(position) ? std::clamp(position / position_full, -1.0, 1.0) : 0.0;
}
double travel(double position) {
  return std::isfinite(position) ? std::clamp(position / position_full, 0.0, 1.0) : 0.0;
}

}  // namespace

FlightModel::FlightModel(std::span<const Engine> engines, std::span<const FuelTank> tanks, const FlightFigures& figures)
    : figures_(figures),
      pitch_lag_(lag_share(figures.pitch_lag_s)),
      roll_lag_(lag_share(figures.roll_lag_s)),
      yaw_lag_(lag_share(figures.yaw_lag_s)) {
  static_assert(std::size(out_ids) == out_count && std::size(in_ids) == in_count);
  if (engines.size() > max_engines) throw std::invalid_argument("the flight model has room for two engines");
  for (const Engine& e : engines) {
    engine_types_[engine_count_++] = {e.speed, e.fuel_flow, e.throttle, e.figures->idle, e.figures->max};
  }
  for (const FuelTank& t : tanks) {
    const bool counted = std::any_of(tanks_.begin(), tanks_.begin() + static_cast<std::ptrdiff_t>(tank_count_),
                                     [&](const FuelTank* c) { return c->level == t.level; });
    if (counted) continue;
    if (tank_count_ == max_tanks) throw std::invalid_argument("the flight model has room for eight tanks");
    tanks_[tank_count_++] = &t;
  }
}

// ---------------------------------------------------------------------------------------------
// The airframe

FlightModel::Polar FlightModel::polar(double alpha, double mach, double flaps, double gear, double speed_brakes) const {
  const FlightFigures& f = figures_;
  const double shift = f.flap_cl * flaps + f.speed_brake_cl * speed_brakes;
  const double stall = stall_alpha_rad();
  const double cl_max = f.cl_max + shift;
  double cl = 0.0;
  double stalled_drag = 0.0;
  if (alpha <= stall) {
    cl = std::max(f.cl_min, f.cl0 + shift + f.cl_alpha_per_rad * alpha);
  } else {
    cl = std::max(f.cl_post_stall_floor * cl_max, cl_max - f.cl_post_stall_per_rad * (alpha - stall));
    stalled_drag = f.cd_post_stall_per_rad * (alpha - stall);
  }
  const double k = 1.0 / (pi * f.oswald * f.wing_span_m * f.wing_span_m / f.wing_area_m2);
  const double wave = std::max(0.0, mach - f.drag_rise_mach);
  const double cd = f.cd0 + f.flap_cd0 * flaps * flaps + f.gear_cd0 * gear + f.speed_brake_cd0 * speed_brakes +
                    k * cl * cl + stalled_drag + f.drag_rise_factor * wave * wave * wave * wave;
  return {cl, cd};
}

double FlightModel::engine_thrust(double speed, double idle, double max, double density, double mach) const {
  const FlightFigures& f = figures_;
  double fraction = 0.0;
  if (speed < idle) {
    const double r = std::max(0.0, speed) / idle;
    fraction = f.thrust_idle_fraction * r * r;
  } else {
    const double x = std::clamp((speed - idle) / (max - idle), 0.0, 1.0);
    fraction = f.thrust_idle_fraction + (1.0 - f.thrust_idle_fraction) * x * std::sqrt(x);
  }
  const double lapse = std::pow(density / atmosphere::sea_level_density, f.thrust_density_exponent) *
                       std::max(0.0, 1.0 - f.thrust_mach_lapse * mach);
  return f.thrust_max_n * fraction * lapse;
}

// Both engines: each lit one (burning fuel) gives its thrust, reversed while its throttle is
// below idle and it turns above idle.
double FlightModel::thrust(const Air& air, double mach) const {
  double total = 0.0;
  for (std::size_t i = 0; i < engine_count_; ++i) {
    const EngineType& type = engine_types_[i];
    const EngineSlots& e = engines_[i];
    if (*e.fuel_flow <= 0.0) continue;
    const double t = engine_thrust(*e.speed, type.idle, type.max, air.density, mach);
    total += *e.throttle < 0.0 && *e.speed > type.idle ? -figures_.reverse_fraction * t : t;
  }
  return total;
}

// ---------------------------------------------------------------------------------------------
// Tokens

void FlightModel::bind(TokenStore& tokens) {
  if (tokens.layout() == layout_) return;
  auto place = [&](uint32_t id) {
    double* p = tokens.slot(id);
    if (p == nullptr) throw std::logic_error("the flight model's token " + std::to_string(id) + " is not in the table");
    return p;
  };
  for (std::size_t i = 0; i < out_count; ++i) {
    out_[i] = place(out_ids[i]);
    published_[i] = *out_[i];  // a new store: nothing in it is taken back before the model publishes
  }
  for (std::size_t i = 0; i < in_count; ++i) in_[i] = place(in_ids[i]);
  for (std::size_t i = 0; i < engine_count_; ++i) {
    engines_[i] = {place(engine_types_[i].speed), place(engine_types_[i].fuel_flow), place(engine_types_[i].throttle)};
  }
  layout_ = tokens.layout();
}

FlightModel::Inputs FlightModel::read_inputs(const TokenStore& tokens) const {
  Inputs in{};
  in.elevator = control(*in_[elevator]);
  // The host's aileron and rudder positions are positive to the left, as its bank is; the
  // model works to the right.
  in.aileron = -control(*in_[aileron]);
  in.rudder = -control(*in_[rudder]);
  in.trim = control(*in_[elevator_trim]);
  in.flaps = travel(0.5 * (*in_[flap_left] + *in_[flap_right]) / figures_.flap_full_deg * position_full);
  in.gear = travel((*in_[gear_nose] + *in_[gear_left] + *in_[gear_right]) / 3.0);
  in.speed_brakes = travel(0.5 * (*in_[speed_brake_left] + *in_[speed_brake_right]));
  in.brakes = brakes_failed_ ? 0.0 : travel(std::max({*in_[brake_left], *in_[brake_right], *in_[parking_brake]}));
  double fuel_lb = 0.0;
  for (std::size_t i = 0; i < tank_count_; ++i) fuel_lb += AircraftModel::contents_lb(tokens, *tanks_[i]);
  in.mass_kg = figures_.empty_mass_kg + fuel_lb * lb;
  return in;
}

// The wind blows from its direction: the air moves toward the opposite one.
void FlightModel::update_wind() {
  wind_north_ = -state_.wind_speed_kt * knot * std::cos(state_.wind_from_deg * deg);
  wind_east_ = -state_.wind_speed_kt * knot * std::sin(state_.wind_from_deg * deg);
}

// What scenarios set since the last step, taken into the model's state: first the wind and the
// place, then on the ground or in the air (and at what height), the day's air there, then the
// speeds, the attitude and the vertical speed. A speed or vertical speed set in flight, or a change from the ground
// into the air, leaves the aircraft trimmed on its path (its pitch set for lift to carry its
// weight), unless the same set also gave the pitch. Values that are not numbers are ignored.
void FlightModel::take_back() {
  std::array<bool, first_derived> set{};
  bool any = false;
  for (std::size_t i = 0; i < first_derived; ++i) {
    set[i] = *out_[i] != published_[i] && std::isfinite(*out_[i]);
    any = any || set[i];
  }
  if (!any) return;
  auto value = [&](Out o) { return *out_[o]; };
  State& s = state_;

  // The wind, the altimeters' setting and the place.
  if (set[wind_direction]) s.wind_from_deg = wrap_360(value(wind_direction));
  if (set[wind_speed]) s.wind_speed_kt = std::max(0.0, value(wind_speed));
  update_wind();
  if (set[altimeter_mb]) {
    s.altimeter_hpa = value(altimeter_mb);
  } else if (set[altimeter_inhg]) {
    s.altimeter_hpa = value(altimeter_inhg) * inhg_hpa;
  }
  if (set[variation]) s.variation_deg = value(variation);
  if (set[latitude]) s.latitude_deg = std::clamp(value(latitude), -89.0, 89.0);
  if (set[longitude]) s.longitude_deg = wrap_180(value(longitude));

  // On the ground or in the air.
  double height = s.altitude_m;
  if (set[radio_height]) height = terrain_m + std::max(0.0, value(radio_height));
  if (set[altitude]) height = value(altitude) * foot;
  bool ground = s.on_ground;
  if (set[on_ground]) {
    ground = value(on_ground) >= 0.5;
  } else if (set[radio_height] || set[altitude]) {
    ground = height <= terrain_m;
  }
  if (ground && !s.on_ground) {
    touch_down();
  } else if (!ground && s.on_ground) {
    // Into the air on a path along the heading, at the airspeed along it.
    s.airspeed = std::max(0.0, s.ground_speed - (wind_north_ * std::cos(s.heading) + wind_east_ * std::sin(s.heading)));
    s.path_azimuth = s.heading;
    s.path_angle = 0.0;
    s.yaw_offset = 0.0;
    s.on_ground = false;
    retrim_ = true;
  }
  s.altitude_m = s.on_ground ? terrain_m : std::max(height, terrain_m);

  // The day: an outside air temperature sets the deviation that gives it at that height.
  if (set[outside_air]) {
    s.day.temperature_deviation = value(outside_air) + 273.15 - atmosphere::standard_temperature(s.altitude_m);
  }
  if (set[isa_deviation]) s.day.temperature_deviation = value(isa_deviation);
  if (set[qnh] && value(qnh) > 0.0) s.day.sea_level_pressure = value(qnh) * 100.0;

  // The speeds: the one set last in this order wins.
  const bool speed_set = set[ground_speed] || set[true_airspeed] || set[mach] || set[indicated_airspeed];
  if (speed_set) {
    const Air air = atmosphere::air_at(s.altitude_m, s.day);
    const double wn = wind_north_, we = wind_east_;
    double tas = -1.0;
    if (set[ground_speed]) {
      const double gs = std::max(0.0, value(ground_speed)) * knot;
      if (s.on_ground) {
        s.ground_speed = gs;
      } else {
        // The airspeed along the present air path that makes the ground speed: |V u + w| = gs.
        const double ux = std::cos(s.path_angle) * std::cos(s.path_azimuth);
        const double uy = std::cos(s.path_angle) * std::sin(s.path_azimuth);
        const double uw = ux * wn + uy * we;
        const double disc = uw * uw - (wn * wn + we * we) + gs * gs;
        if (disc >= 0.0) tas = std::max(0.0, -uw + std::sqrt(disc));
      }
    }
    if (set[true_airspeed]) tas = std::max(0.0, value(true_airspeed)) * knot;
    if (set[mach]) tas = std::max(0.0, value(mach)) / mach_raw * air.speed_of_sound;
    if (set[indicated_airspeed])
      tas = atmosphere::true_from_calibrated(std::max(0.0, value(indicated_airspeed)) * knot, air);
    if (tas >= 0.0) {
      if (s.on_ground) {
        s.ground_speed = std::max(0.0, tas + wn * std::cos(s.heading) + we * std::sin(s.heading));
      } else {
        s.airspeed = tas;
        retrim_ = true;
      }
    }
  }

  // The attitude.
  if (set[pitch]) {
    s.pitch = std::clamp(-value(pitch) * deg, -figures_.pitch_limit_deg * deg, figures_.pitch_limit_deg * deg);
    if (s.on_ground) s.pitch = std::clamp(s.pitch, 0.0, figures_.tail_strike_deg * deg);
    s.pitch_rate = 0.0;
  }
  if (!s.on_ground && (set[bank] || set[bank_360])) {
    const double b = set[bank] ? value(bank) : wrap_180(value(bank_360));
    s.bank = std::clamp(-b * deg, -figures_.bank_limit_deg * deg, figures_.bank_limit_deg * deg);
    s.roll_rate = 0.0;
  }
  double heading = s.heading;
  if (set[heading_true]) {
    heading = value(heading_true) * deg;
  } else if (set[heading_magnetic]) {
    heading = (value(heading_magnetic) + s.variation_deg) * deg;
  } else if (set[track]) {
    heading = s.heading + (value(track) - published_[track]) * deg;
  }
  if (heading != s.heading) {
    const double turn = wrap_pi(heading - s.heading);
    s.heading = wrap_2pi(heading);
    s.path_azimuth = wrap_2pi(s.path_azimuth + turn);
  }

  // The vertical speed, in flight.
  if (set[vertical_speed] && !s.on_ground) {
    const double v = std::max(s.airspeed, 1.0);
    s.path_angle = std::asin(std::clamp(value(vertical_speed) / vertical_speed_raw / v, -1.0, 1.0));
    retrim_ = true;
  }
  if (set[pitch]) retrim_ = false;
}

// ---------------------------------------------------------------------------------------------
// The frame

void FlightModel::park(TokenStore& tokens) {
  bind(tokens);
  State s;
  s.on_ground = true;
  s.altitude_m = terrain_m;
  // The threshold, 1500 m from the reference point along 092 true, on the sphere's local plane.
  const double bearing = (sainte_colombe::runway_27_heading_true - 180.0) * deg;
  const double north = sainte_colombe::runway_27_threshold_m * std::cos(bearing);
  const double east = sainte_colombe::runway_27_threshold_m * std::sin(bearing);
  s.latitude_deg = sainte_colombe::reference_latitude + north / earth_radius_m / deg;
  s.longitude_deg = sainte_colombe::reference_longitude +
                    east / (earth_radius_m * std::cos(sainte_colombe::reference_latitude * deg)) / deg;
  s.heading = sainte_colombe::runway_27_heading_true * deg;
  s.path_azimuth = s.heading;
  s.variation_deg = sainte_colombe::variation_deg;
  s.day.temperature_deviation = *out_[outside_air] + 273.15 - atmosphere::standard_temperature(terrain_m);
  s.day.sea_level_pressure = atmosphere::sea_level_pressure;
  s.altimeter_hpa = atmosphere::sea_level_pressure / 100.0;
  state_ = s;
  update_wind();
  retrim_ = false;
  forces_ = {};

  const Inputs in = read_inputs(tokens);
  const Air air = atmosphere::air_at(s.altitude_m, s.day);
  Motion motion;
  motion.heading_before = s.heading;
  publish(in, air, motion);
}

void FlightModel::step(TokenStore& tokens, const FlightCommand& command) {
  bind(tokens);
  take_back();
  const Inputs in = read_inputs(tokens);
  const Air air = atmosphere::air_at(state_.altitude_m, state_.day);
  Motion motion;
  motion.heading_before = state_.heading;
  if (retrim_) {
    trim(in, air, thrust(air, state_.airspeed / air.speed_of_sound));
    retrim_ = false;
  }
  if (*in_[frozen] >= 0.5) {
    // Held: nothing moves.
  } else if (state_.on_ground) {
    roll(in, air, command, motion);
  } else {
    fly(in, air, command, motion);
  }
  publish(in, air, motion);
}

// The pitch at which the lift (with the thrust's share) carries the weight on the present path
// and bank, within the stall.
void FlightModel::trim(const Inputs& in, const Air& air, double thrust_n) {
  State& s = state_;
  if (s.on_ground) return;
  const FlightFigures& f = figures_;
  const double qs = 0.5 * air.density * s.airspeed * s.airspeed * f.wing_area_m2;
  const double base = polar(0.0, 0.0, in.flaps, in.gear, in.speed_brakes).cl;
  const double needed = in.mass_kg * gravity * std::cos(s.path_angle) / std::max(0.1, std::cos(s.bank));
  double alpha = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double cl = qs > 0.0 ? (needed - thrust_n * std::sin(alpha)) / qs : f.cl_max;
    alpha = std::clamp((cl - base) / f.cl_alpha_per_rad, (f.cl_min - base) / f.cl_alpha_per_rad, stall_alpha_rad());
  }
  s.pitch = std::clamp(s.path_angle + alpha, -f.pitch_limit_deg * deg, f.pitch_limit_deg * deg);
  s.pitch_rate = 0.0;
  s.yaw_offset = 0.0;
}

// The pitch rate the elevator (with its trim) asks for, or the autopilot's pitch hold, at full
// authority.
double FlightModel::pitch_command(const Inputs& in, const FlightCommand& command) const {
  const FlightFigures& f = figures_;
  const double max = f.pitch_rate_max_deg_s * deg;
  if (command.pitch_hold) {
    return std::clamp(f.pitch_hold_gain_per_s * (command.pitch_deg * deg - state_.pitch), -max, max);
  }
  return max * std::clamp(in.elevator + f.trim_authority * in.trim, -1.0, 1.0);
}

// On the runway: the wheels carry what the lift does not; the tyres roll (and brake) against the
// thrust and the drag of the air along the axis; the nose wheel steers with the rudder pedals
// within the tyres' grip; the elevator lifts the nose once the airspeed gives it authority, and
// the nose settles back while the wheels carry weight and the elevator does not hold it. When
// the lift and the thrust's share carry the whole weight the aircraft leaves the ground.
void FlightModel::roll(const Inputs& in, const Air& air, const FlightCommand& command, Motion& motion) {
  State& s = state_;
  const FlightFigures& f = figures_;
  const double m = in.mass_kg;
  const double weight = m * gravity;
  const double ch = std::cos(s.heading), sh = std::sin(s.heading);
  const double along = s.ground_speed - (wind_north_ * ch + wind_east_ * sh);  // the air along the axis
  const double qs = 0.5 * air.density * along * std::abs(along) * f.wing_area_m2;
  const double alpha = s.pitch;
  const double mach = std::abs(along) / air.speed_of_sound;
  const Polar p = polar(alpha, mach, in.flaps, in.gear, in.speed_brakes);
  const double lift = along > 0.0 ? qs * p.cl : 0.0;
  const double drag = qs * p.cd;
  const double t = thrust(air, mach);
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const double load = weight - lift - t * sa;
  forces_ = {m, lift, drag, t, 0.0, std::max(0.0, load), alpha, p.cl, p.cd};
  if (load < 0.0) {
    lift_off();
    fly(in, air, command, motion);
    return;
  }

  // The nose.
  const double start = f.elevator_start_kt * knot, full = f.elevator_full_kt * knot;
  const double equivalent = qs / f.wing_area_m2 / (0.5 * atmosphere::sea_level_density);  // EAS^2, signed
  const double authority = std::clamp((equivalent - start * start) / (full * full - start * start), 0.0, 1.0);
  double rate = pitch_command(in, command) * authority;
  if (rate <= 0.0 && s.pitch > 0.0) {
    rate = std::min(rate, -f.nose_settle_deg_s * deg * (1.0 - std::min(1.0, (lift + t * sa) / weight)));
  }
  s.pitch_rate += (rate - s.pitch_rate) * pitch_lag_;
  s.pitch += s.pitch_rate * frame_seconds;
  if (s.pitch <= 0.0 || s.pitch >= f.tail_strike_deg * deg) {
    s.pitch = std::clamp(s.pitch, 0.0, f.tail_strike_deg * deg);
    s.pitch_rate = 0.0;
  }

  // The roll: a standing aircraft stays until the push overcomes the tyres; a moving one is
  // braked to a stop within the frame at most (it does not roll backward).
  const double mu = f.rolling_friction + in.brakes * (f.brake_friction - f.rolling_friction);
  const double friction = mu * load;
  const double push = t * ca - drag;
  const double v0 = s.ground_speed;
  double v1 = 0.0;
  double distance = 0.0;
  if (v0 <= 0.0) {
    if (push > friction) {
      const double a = (push - friction) / m;
      v1 = a * frame_seconds;
      distance = 0.5 * v1 * frame_seconds;
    }
  } else {
    const double a = (push - friction) / m;
    v1 = v0 + a * frame_seconds;
    if (v1 > 0.0) {
      distance = 0.5 * (v0 + v1) * frame_seconds;
    } else {
      v1 = 0.0;
      distance = v0 * v0 / (-2.0 * a);
    }
  }

  // The nose wheel.
  const double speed = distance / frame_seconds;
  const double grip = f.ground_grip_g * gravity / std::max(speed, 1.0);
  const double turn = std::clamp(speed * std::tan(in.rudder * f.steering_max_deg * deg) / f.wheelbase_m, -grip, grip);
  s.heading = wrap_2pi(s.heading + turn * frame_seconds);
  motion.lateral_force_n = m * speed * turn;  // the tyres' side force that turns the aircraft

  s.ground_speed = v1;
  move(distance * std::cos(s.heading), distance * std::sin(s.heading));
  on_the_runway();
}

// In the air, a point mass on its air path: the speed changes with thrust, drag and the weight's
// share along the path; the path bends with the lift (and the thrust's share) against the
// weight, and turns with the lift's horizontal share in a bank (a coordinated turn) and with the
// side force of the sideslip the rudder holds. The angle of attack is the pitch less the path
// angle. The pitch and roll rates follow the controls (or the autopilot's holds) with first-order
// lags; past the stall the nose drops.
void FlightModel::fly(const Inputs& in, const Air& air, const FlightCommand& command, Motion& motion) {
  State& s = state_;
  const FlightFigures& f = figures_;
  const double m = in.mass_kg;
  const double weight = m * gravity;
  const double v = std::max(s.airspeed, 1.0);
  const double qbar = 0.5 * air.density * v * v;
  const double qs = qbar * f.wing_area_m2;
  const double alpha = s.pitch - s.path_angle;
  const double mach = v / air.speed_of_sound;
  const Polar p = polar(alpha, mach, in.flaps, in.gear, in.speed_brakes);
  const double lift = qs * p.cl;
  const double drag = qs * p.cd;
  const double side = qs * f.side_force_per_rad * s.yaw_offset;
  const double t = thrust(air, mach);
  forces_ = {m, lift, drag, t, side, 0.0, alpha, p.cl, p.cd};

  // The attitude.
  const double full = f.elevator_full_kt * knot;
  const double authority = std::min(1.0, qbar / (0.5 * atmosphere::sea_level_density * full * full));
  double pitch_rate = pitch_command(in, command) * authority;
  const double stalled = alpha - stall_alpha_rad();
  if (stalled > 0.0) pitch_rate -= f.stall_pitch_gain_per_s * stalled;
  s.pitch_rate += (pitch_rate - s.pitch_rate) * pitch_lag_;
  const double roll_max = f.roll_rate_max_deg_s * deg;
  const double roll_rate =
      authority * (command.bank_hold
                       ? std::clamp(f.bank_hold_gain_per_s * (command.bank_deg * deg - s.bank), -roll_max, roll_max)
                       : roll_max * in.aileron);
  s.roll_rate += (roll_rate - s.roll_rate) * roll_lag_;
  const double yaw = command.yaw_damper ? 0.0 : f.yaw_offset_max_deg * deg * in.rudder * authority;
  s.yaw_offset += (yaw - s.yaw_offset) * yaw_lag_;

  // The path.
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const double cg = std::cos(s.path_angle), sg = std::sin(s.path_angle);
  const double cb = std::cos(s.bank), sb = std::sin(s.bank);
  const double carried = lift + t * sa;
  const double accel = (t * ca - drag) / m - gravity * sg;
  const double climb = (carried * cb - side * sb - weight * cg) / (m * v);
  const double turn = (carried * sb + side * cb) / (m * v * std::max(cg, 0.1));
  s.airspeed = std::max(0.0, s.airspeed + accel * frame_seconds);
  s.path_angle = std::clamp(s.path_angle + climb * frame_seconds, -0.49 * pi, 0.49 * pi);
  s.path_azimuth = wrap_2pi(s.path_azimuth + turn * frame_seconds);
  const double pitch_max = f.pitch_limit_deg * deg, bank_max = f.bank_limit_deg * deg;
  s.pitch += s.pitch_rate * frame_seconds;
  if (std::abs(s.pitch) >= pitch_max) {
    s.pitch = std::clamp(s.pitch, -pitch_max, pitch_max);
    s.pitch_rate = 0.0;
  }
  s.bank += s.roll_rate * frame_seconds;
  if (std::abs(s.bank) >= bank_max) {
    s.bank = std::clamp(s.bank, -bank_max, bank_max);
    s.roll_rate = 0.0;
  }
  s.heading = wrap_2pi(s.path_azimuth + s.yaw_offset);
  motion.lateral_force_n = side;

  // Where that takes it.
  const double horizontal = s.airspeed * std::cos(s.path_angle);
  s.altitude_m += s.airspeed * std::sin(s.path_angle) * frame_seconds;
  move((horizontal * std::cos(s.path_azimuth) + wind_north_) * frame_seconds,
       (horizontal * std::sin(s.path_azimuth) + wind_east_) * frame_seconds);
  if (s.altitude_m <= terrain_m) touch_down();
}

// Into the air: the air path starts level along the air's motion past the aircraft, which keeps
// its heading (crabbing into a crosswind by the sideslip that gives, within 30 degrees).
void FlightModel::lift_off() {
  State& s = state_;
  const double north = s.ground_speed * std::cos(s.heading) - wind_north_;
  const double east = s.ground_speed * std::sin(s.heading) - wind_east_;
  s.airspeed = std::hypot(north, east);
  const double azimuth = s.airspeed > 0.1 ? std::atan2(east, north) : s.heading;
  const double offset = std::clamp(wrap_pi(s.heading - azimuth), -30.0 * deg, 30.0 * deg);
  s.path_azimuth = wrap_2pi(s.heading - offset);
  s.yaw_offset = offset;
  s.path_angle = 0.0;
  s.on_ground = false;
}

// Onto the runway: the tyres keep the ground speed along the heading, the wings come level and
// the pitch stays within the runway's and the tail's limits.
void FlightModel::touch_down() {
  State& s = state_;
  const double horizontal = s.airspeed * std::cos(s.path_angle);
  const double north = horizontal * std::cos(s.path_azimuth) + wind_north_;
  const double east = horizontal * std::sin(s.path_azimuth) + wind_east_;
  s.ground_speed = std::max(0.0, north * std::cos(s.heading) + east * std::sin(s.heading));
  s.on_ground = true;
  on_the_runway();
  s.pitch = std::clamp(s.pitch, 0.0, figures_.tail_strike_deg * deg);
  s.pitch_rate = 0.0;
}

// What the runway holds: the height, a level path along the heading, the wings level, no slip.
void FlightModel::on_the_runway() {
  State& s = state_;
  s.altitude_m = terrain_m;
  s.path_angle = 0.0;
  s.path_azimuth = s.heading;
  s.bank = 0.0;
  s.roll_rate = 0.0;
  s.yaw_offset = 0.0;
}

void FlightModel::move(double north_m, double east_m) {
  State& s = state_;
  s.latitude_deg = std::clamp(s.latitude_deg + north_m / earth_radius_m / deg, -89.0, 89.0);
  s.longitude_deg = wrap_180(s.longitude_deg + east_m / (earth_radius_m * std::cos(s.latitude_deg * deg)) / deg);
}

// The air data and position, on the tokens the gauges read.
void FlightModel::publish(const Inputs& in, const Air& air, const Motion& motion) {
  const State& s = state_;
  const double ch = std::cos(s.heading), sh = std::sin(s.heading);
  double north = 0.0, east = 0.0, tas = 0.0, climb = 0.0, alpha = s.pitch;
  if (s.on_ground) {
    north = s.ground_speed * ch;
    east = s.ground_speed * sh;
    tas = std::max(0.0, s.ground_speed - (wind_north_ * ch + wind_east_ * sh));
  } else {
    const double horizontal = s.airspeed * std::cos(s.path_angle);
    north = horizontal * std::cos(s.path_azimuth) + wind_north_;
    east = horizontal * std::sin(s.path_azimuth) + wind_east_;
    tas = s.airspeed;
    climb = s.airspeed * std::sin(s.path_angle);
    alpha = s.pitch - s.path_angle;
  }
  const double m = tas / air.speed_of_sound;
  const double gs = std::hypot(north, east);
  const double track_rad = gs > 0.01 ? wrap_2pi(std::atan2(east, north)) : s.heading;
  const double heading_deg = s.heading / deg;
  const double turn_deg_s = wrap_pi(s.heading - motion.heading_before) / deg / frame_seconds;

  put(on_ground, s.on_ground ? 1.0 : 0.0);
  put(altitude, s.altitude_m / foot);
  put(radio_height, std::max(0.0, s.altitude_m - terrain_m));
  put(indicated_airspeed, atmosphere::calibrated_from_true(tas, air) / knot);
  put(mach, m * mach_raw);
  put(vertical_speed, climb * vertical_speed_raw);
  put(pitch, -s.pitch / deg);
  put(bank, -s.bank / deg);
  put(bank_360, wrap_360(-s.bank / deg));
  put(heading_magnetic, wrap_360(heading_deg - s.variation_deg));
  put(altimeter_mb, s.altimeter_hpa);
  put(altimeter_inhg, s.altimeter_hpa / inhg_hpa);
  put(outside_air, air.temperature - 273.15);
  put(latitude, s.latitude_deg);
  put(longitude, s.longitude_deg);
  put(heading_true, heading_deg);
  put(variation, s.variation_deg);
  put(ground_speed, gs / knot);
  put(true_airspeed, tas / knot);
  put(track, track_rad / deg);
  put(isa_deviation, s.day.temperature_deviation);
  put(qnh, s.day.sea_level_pressure / 100.0);
  put(wind_direction, s.wind_from_deg);
  put(wind_speed, s.wind_speed_kt);
  put(ball, std::clamp(-ball_raw * motion.lateral_force_n / (in.mass_kg * gravity), -ball_stop, ball_stop));
  put(turn, turn_deg_s * turn_raw);
  put(total_air, (atmosphere::total_temperature(air.temperature, m) - 273.15) * total_air_raw);
  put(velocity_along, (north * ch + east * sh) * feet_per_second);
  put(velocity_across, (east * ch - north * sh) * feet_per_second);
  put(pressure, air.pressure / 100.0);
  put(density, air.density);
  put(angle_of_attack, alpha / deg);
  put(gross_weight, in.mass_kg);
}

}  // namespace host
