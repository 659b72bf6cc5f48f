// The host's flight: a point-mass model of the aircraft (lift and drag from its polar, the
// engines' thrust, its weight), its ground roll on the runway, first-order attitude dynamics
// driven by the flight controls or by the simulator's autopilot, the atmosphere it flies in and
// the air data and position it publishes for the instruments.
//
// Stepped once a frame (1/18 s) by the aircraft model, after the engines. Its state lives in the
// model; every frame it publishes that state on the host tokens the gauges read, and before it
// steps it takes back every token of its own that a scenario has set since (position, altitude,
// heading, speeds, attitude, on-ground, the day's weather), so `set token` puts the aircraft
// anywhere. Deterministic; a step allocates nothing and looks no token up: the tokens are bound
// once to their places in the store (TokenStore::slot).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/atmosphere.h"
#include "host/flight_command.h"
#include "host/token_store.h"

namespace host {

struct Engine;
struct FuelTank;

// The host-only tokens of the flight model. No gauge reads them; the host's other models and the
// scenarios do. 0x1000 to 0x1006 are the position interface shared with the radio navigation and
// the autopilot; 0x1008 to 0x100b are the day's weather, settable; the rest are published only.
namespace flight_token {
constexpr uint32_t latitude = 0x1000;          // degrees, north positive
constexpr uint32_t longitude = 0x1001;         // degrees, east positive
constexpr uint32_t heading_true = 0x1002;      // degrees 0..360
constexpr uint32_t variation = 0x1003;         // degrees, east positive: magnetic = true - variation
constexpr uint32_t ground_speed = 0x1004;      // knots
constexpr uint32_t true_airspeed = 0x1005;     // knots
constexpr uint32_t track_true = 0x1006;        // degrees 0..360
constexpr uint32_t isa_deviation = 0x1008;     // kelvin (or Celsius degrees) above the standard day
constexpr uint32_t qnh = 0x1009;               // millibars (hPa): the pressure at mean sea level
constexpr uint32_t wind_direction = 0x100a;    // degrees true the wind blows from
constexpr uint32_t wind_speed = 0x100b;        // knots
constexpr uint32_t ambient_pressure = 0x100c;  // millibars (hPa) of the air around the aircraft
constexpr uint32_t air_density = 0x100d;       // kg/m^3
constexpr uint32_t angle_of_attack = 0x100e;   // degrees, nose up positive
constexpr uint32_t gross_weight = 0x100f;      // kilograms: empty weight and fuel
// 1.0 holds the flight where it is: the aircraft neither moves nor turns nor changes speed, and
// what scenarios set still moves it; the air data stay published. The engines, fuel and every
// other system run on. For a scenario that wants steady air data with the model on.
constexpr uint32_t frozen = 0x1010;
}  // namespace flight_token

// The figures of the airframe. Angles are degrees, speeds knots, unless the name says otherwise.
struct FlightFigures {
  // Masses and wing.
  double empty_mass_kg;  // without fuel: structure, crew, cabin and payload
  double wing_area_m2;
  double wing_span_m;
  double oswald;  // span efficiency of the induced drag
  // The polar: CL = cl0 + cl_alpha * alpha up to the stall, CD = cd0 + k CL^2 (+ increments).
  double cl0;  // at zero angle of attack (the wing's incidence on the fuselage)
  double cl_alpha_per_rad;
  double cl_max;                 // clean; the stall angle is where the line reaches it
  double cl_min;                 // the line's floor at negative angles
  double cl_post_stall_per_rad;  // how fast CL falls past the stall ...
  double cl_post_stall_floor;    // ... down to this fraction of the configuration's CL max
  double cd0;
  double cd_post_stall_per_rad;  // the drag a stalled wing adds for each radian past the stall
  double drag_rise_mach;         // compressibility: above this Mach the wave drag ...
  double drag_rise_factor;       // ... adds this times (M - drag_rise_mach)^4
  double flap_full_deg;          // the flap angle of the increments below
  double flap_cl;                // CL and CL max added by full flap (in proportion to the angle)
  double flap_cd0;               // drag of full flap (with the square of the angle's fraction)
  double gear_cd0;               // drag of the gear fully down (in proportion to the legs)
  double speed_brake_cd0;        // drag of the speed brakes fully out (in proportion)
  double speed_brake_cl;         // CL they spoil (negative), in proportion
  double side_force_per_rad;     // side force coefficient of the sideslip the rudder makes
  // Thrust, each engine.
  double thrust_max_n;             // sea level, standing, at max turbine speed
  double thrust_idle_fraction;     // at idle; between idle and max with the 1.5 power of the speed
  double thrust_density_exponent;  // lapse with the density ratio: sigma ^ this ...
  double thrust_mach_lapse;        // ... and with Mach: (1 - this * M)
  double reverse_fraction;         // reverse thrust: this fraction of the thrust at that speed
  // On the ground.
  double rolling_friction;  // of the tyres rolling, brakes off
  double brake_friction;    // with full brake
  double wheelbase_m;
  double steering_max_deg;   // nose wheel at full rudder pedal
  double ground_grip_g;      // the side force the tyres give at most, in g: it limits the turn
  double tail_strike_deg;    // pitch at which the tail touches the runway
  double nose_settle_deg_s;  // the nose wheel comes down at most this fast with no lift
  double elevator_start_kt;  // below this airspeed the elevator cannot lift the nose wheel ...
  double elevator_full_kt;   // ... from this one (and in flight) it has its full authority
  // Attitude dynamics (first order: a rate approaches its command with the lag's time constant).
  double pitch_rate_max_deg_s;  // at full elevator and full authority
  double trim_authority;        // the trim acts as this fraction of the elevator
  double pitch_lag_s;
  double roll_rate_max_deg_s;  // at full aileron
  double roll_lag_s;
  double yaw_offset_max_deg;  // the sideslip full rudder holds, nose right of the air path
  double yaw_lag_s;
  double pitch_hold_gain_per_s;  // a held attitude: the rate asked for is the error times this
  double bank_hold_gain_per_s;
  double stall_pitch_gain_per_s;  // past the stall the nose drops by this times the excess angle
  double pitch_limit_deg;         // the attitude envelope of the model
  double bank_limit_deg;
};

inline constexpr FlightFigures default_flight_figures{
    .empty_mass_kg = 40000.0,
    .wing_area_m2 = 146.7,
    .wing_span_m = 34.3,
    .oswald = 0.80,
    .cl0 = 0.25,
    .cl_alpha_per_rad = 5.0,
    .cl_max = 1.40,
    .cl_min = -0.80,
    .cl_post_stall_per_rad = 2.0,
    .cl_post_stall_floor = 0.75,
    .cd0 = 0.018,
    .cd_post_stall_per_rad = 1.0,
    .drag_rise_mach = 0.70,
    .drag_rise_factor = 20.0,
    .flap_full_deg = 40.0,
    .flap_cl = 0.70,
    .flap_cd0 = 0.060,
    .gear_cd0 = 0.020,
    .speed_brake_cd0 = 0.030,
    .speed_brake_cl = -0.10,
    .side_force_per_rad = 0.80,
    .thrust_max_n = 50000.0,
    .thrust_idle_fraction = 0.04,
    .thrust_density_exponent = 0.7,
    .thrust_mach_lapse = 0.25,
    .reverse_fraction = 0.45,
    .rolling_friction = 0.020,
    .brake_friction = 0.40,
    .wheelbase_m = 12.6,
    .steering_max_deg = 10.0,
    .ground_grip_g = 0.3,
    .tail_strike_deg = 14.0,
    .nose_settle_deg_s = 2.0,
    .elevator_start_kt = 70.0,
    .elevator_full_kt = 130.0,
    .pitch_rate_max_deg_s = 4.0,
    .trim_authority = 0.25,
    .pitch_lag_s = 0.5,
    .roll_rate_max_deg_s = 15.0,
    .roll_lag_s = 0.5,
    .yaw_offset_max_deg = 6.0,
    .yaw_lag_s = 1.0,
    .pitch_hold_gain_per_s = 1.0,
    .bank_hold_gain_per_s = 1.0,
    .stall_pitch_gain_per_s = 2.0,
    .pitch_limit_deg = 45.0,
    .bank_limit_deg = 90.0,
};

// The made-up region the host flies in: the airfield of Sainte-Colombe on flat ground.
namespace sainte_colombe {
constexpr double reference_latitude = 45.5;  // degrees
constexpr double reference_longitude = 4.5;
constexpr double elevation_ft = 820.0;  // the terrain, everywhere around
constexpr double variation_deg = 2.0;   // east
// Runway 09/27 is centred on the reference point; the aircraft parks at the threshold of 27, its
// east end, lined up on 272 true.
constexpr double runway_27_heading_true = 272.0;
constexpr double runway_27_threshold_m = 1500.0;  // from the reference point, along 092 true
}  // namespace sainte_colombe

constexpr double earth_radius_m = 6371000.0;  // the sphere positions move on

class FlightModel {
 public:
  static constexpr std::size_t max_engines = 2;
  static constexpr std::size_t max_tanks = 8;

  // The engines give the thrust (each one's turbine speed, whether it burns, its throttle), the
  // tanks the fuel's weight (a tank named by several selector values counts once).
  FlightModel(std::span<const Engine> engines, std::span<const FuelTank> tanks,
              const FlightFigures& figures = default_flight_figures);

  // Parked at the threshold of runway 27, on the ground, stopped, on a day whose temperature at
  // the airfield is the outside air's the tokens hold (token 0x155), with the standard
  // sea-level pressure and no wind; the altimeters set to that pressure. Publishes every token.
  void park(TokenStore& tokens);
  // One frame: takes back what scenarios set, flies (or rolls) 1/18 s with the controls, or with
  // the command's attitude where its holds are engaged, and publishes the result.
  void step(TokenStore& tokens, const FlightCommand& command);

  // Failed brakes brake nothing: the pedals and the parking brake leave only the tyres' rolling.
  void set_brakes_failed(bool failed) { brakes_failed_ = failed; }
  bool brakes_failed() const { return brakes_failed_; }

  // What the last step flew with, in SI units.
  struct Forces {
    double mass_kg = 0.0;
    double lift_n = 0.0;
    double drag_n = 0.0;
    double thrust_n = 0.0;  // both engines, along the aircraft's axis (negative in reverse)
    double side_n = 0.0;
    double wheel_load_n = 0.0;  // what the runway carries (0 in flight)
    double alpha_rad = 0.0;
    double cl = 0.0;
    double cd = 0.0;
  };
  const Forces& forces() const { return forces_; }
  const FlightFigures& figures() const { return figures_; }
  // The angle of attack at which the wing stalls (every configuration: flaps and speed brakes
  // move CL and CL max alike).
  double stall_alpha_rad() const { return (figures_.cl_max - figures_.cl0) / figures_.cl_alpha_per_rad; }
  // Lift and drag coefficients at an angle of attack and a Mach number, with flaps, gear and
  // speed brakes each given as the fraction of their full travel.
  struct Polar {
    double cl;
    double cd;
  };
  Polar polar(double alpha_rad, double mach, double flaps, double gear, double speed_brakes) const;
  // The thrust of one lit engine at a turbine speed (percent, idle and max its type's), in air
  // of a density and at a Mach number; forward (reverse is the caller's sign).
  double engine_thrust(double speed_pct, double idle_pct, double max_pct, double density, double mach) const;

 private:
  // The tokens the model publishes. Those before `first_derived` are taken back when set.
  enum Out : uint8_t {
    on_ground,
    altitude,
    radio_height,
    indicated_airspeed,
    mach,
    vertical_speed,
    pitch,
    bank,
    bank_360,
    heading_magnetic,
    altimeter_mb,
    altimeter_inhg,
    outside_air,
    latitude,
    longitude,
    heading_true,
    variation,
    ground_speed,
    true_airspeed,
    track,
    isa_deviation,
    qnh,
    wind_direction,
    wind_speed,
    first_derived,
    ball = first_derived,
    turn,
    total_air,
    velocity_along,
    velocity_across,
    pressure,
    density,
    angle_of_attack,
    gross_weight,
    out_count,
  };
  enum In : uint8_t {
    elevator,
    aileron,
    rudder,
    elevator_trim,
    flap_left,
    flap_right,
    gear_nose,
    gear_left,
    gear_right,
    speed_brake_left,
    speed_brake_right,
    brake_left,
    brake_right,
    parking_brake,
    frozen,
    in_count,
  };
  struct EngineSlots {
    double* speed = nullptr;
    double* fuel_flow = nullptr;
    double* throttle = nullptr;
  };
  struct EngineType {
    uint32_t speed, fuel_flow, throttle;
    double idle, max;
  };
  struct State {
    double latitude_deg = 0.0, longitude_deg = 0.0;
    double altitude_m = 0.0;
    bool on_ground = true;
    double ground_speed = 0.0;                 // m/s along the heading, on the ground
    double airspeed = 0.0;                     // true airspeed along the air path, in flight
    double path_angle = 0.0;                   // rad, climbing positive
    double path_azimuth = 0.0;                 // rad true, of the air path
    double heading = 0.0;                      // rad true
    double pitch = 0.0;                        // rad, nose up positive
    double bank = 0.0;                         // rad, right wing down positive
    double pitch_rate = 0.0, roll_rate = 0.0;  // rad/s
    double yaw_offset = 0.0;                   // rad, nose right of the air path
    double variation_deg = 0.0;
    double altimeter_hpa = 0.0;
    atmosphere::Day day;
    double wind_from_deg = 0.0, wind_speed_kt = 0.0;
  };
  // The flight controls and configuration of this frame, as fractions.
  struct Inputs {
    double elevator, aileron, rudder, trim;    // -1..1
    double flaps, gear, speed_brakes, brakes;  // 0..1
    double mass_kg;
  };
  // What a frame's motion leaves for the instruments.
  struct Motion {
    double lateral_force_n = 0.0;  // along the right wing: the ball
    double heading_before = 0.0;
  };

  void bind(TokenStore& tokens);
  void take_back();
  Inputs read_inputs(const TokenStore& tokens) const;
  double thrust(const atmosphere::Air& air, double mach) const;
  double pitch_command(const Inputs& in, const FlightCommand& command) const;
  void update_wind();
  void trim(const Inputs& in, const atmosphere::Air& air, double thrust_n);
  void roll(const Inputs& in, const atmosphere::Air& air, const FlightCommand& command, Motion& motion);
  void fly(const Inputs& in, const atmosphere::Air& air, const FlightCommand& command, Motion& motion);
  void lift_off();
  void touch_down();
  void on_the_runway();
  void move(double north_m, double east_m);
  void publish(const Inputs& in, const atmosphere::Air& air, const Motion& motion);
  void put(Out out, double value) {
    *out_[out] = value;
    published_[out] = value;
  }

  FlightFigures figures_;
  std::array<EngineType, max_engines> engine_types_{};
  std::size_t engine_count_ = 0;
  std::array<const FuelTank*, max_tanks> tanks_{};
  std::size_t tank_count_ = 0;
  double pitch_lag_, roll_lag_, yaw_lag_;  // each lag's share of the way in one frame

  uint64_t layout_ = 0;  // of the store the places below are in
  std::array<double*, out_count> out_{};
  std::array<double, out_count> published_{};
  std::array<const double*, in_count> in_{};
  std::array<EngineSlots, max_engines> engines_{};

  State state_;
  double wind_north_ = 0.0, wind_east_ = 0.0;  // m/s, the air's motion over the ground
  Forces forces_;
  bool brakes_failed_ = false;
  bool retrim_ = false;
};

}  // namespace host
