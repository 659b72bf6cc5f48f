// The host's flight model, checked by the physics it stands for: lift carries the weight in
// steady level flight and the thrust balances the drag; the energy height rises at the specific
// excess power (T - D) V / W; a braked stop takes v^2 / 2a; the ground roll accelerates at
// (T - friction) / m and lifts off once the lift carries the weight; a steady turn has the rate
// g tan(bank) / V. Then the parked state, the tokens a scenario sets, the controls and the
// autopilot's holds, the wind, and determinism.
//
// The engines are held at a turbine speed by setting their tokens (speed, and a fuel flow: a
// burning engine), so that the thrust is the test's. The figures are the model's documented
// ones (host::default_flight_figures, the README table).

#include "host/flight_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "host/aircraft_model.h"
#include "host/atmosphere.h"
#include "host/token_store.h"

namespace {

constexpr double g = 9.80665;
constexpr double dt = 1.0 / 18.0;
constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180.0;
constexpr double knot = 1852.0 / 3600.0;
constexpr double foot = 0.3048;
constexpr double terrain_ft = 820.0;
constexpr double full = 16383.0;
constexpr const host::FlightFigures& fig = host::default_flight_figures;

// Tokens, by what they are.
constexpr uint32_t on_ground = 0x3c, ias = 0x3d, mach = 0x40, vertical_speed = 0x41, ball = 0x45, turn = 0x46,
                   altitude = 0x4a, altimeter_mb = 0x4b, altimeter_inhg = 0x4c, pitch = 0x4e, bank_360 = 0x4f,
                   bank = 0x50, heading_mag = 0x54, outside_air = 0x155, total_air = 0x15e, along = 0x227,
                   across = 0x228, radio_height = 0x266;
constexpr uint32_t elevator = 0x13d, aileron = 0x139, rudder = 0x13c, flaps_left = 0x38b, flaps_right = 0x38c,
                   brake_left = 0x140, brake_right = 0x141, parking_brake = 0x143;
constexpr uint32_t latitude = 0x1000, longitude = 0x1001, heading_true = 0x1002, ground_speed = 0x1004,
                   true_airspeed = 0x1005, track = 0x1006, isa_deviation = 0x1008, qnh = 0x1009,
                   wind_direction = 0x100a, wind_speed = 0x100b, pressure = 0x100c, density = 0x100d,
                   angle_of_attack = 0x100e, gross_weight = 0x100f;

double induced_k() { return 1.0 / (pi * fig.oswald * fig.wing_span_m * fig.wing_span_m / fig.wing_area_m2); }

// One engine's thrust by the figures: the 1.5 power of the speed between idle (55 %) and max,
// the lapse with density and Mach.
double engine_thrust(double speed_pct, double rho, double m) {
  const double x = std::clamp((speed_pct - 55.0) / 45.0, 0.0, 1.0);
  const double fraction = fig.thrust_idle_fraction + (1.0 - fig.thrust_idle_fraction) * std::pow(x, 1.5);
  return fig.thrust_max_n * fraction * std::pow(rho / 1.225, fig.thrust_density_exponent) *
         (1.0 - fig.thrust_mach_lapse * m);
}

// The flight model alone on a store the host's aircraft parked (its fuel load), with the
// engines held where the test puts them.
struct Flight {
  host::FlightModel model{host::AircraftModel::default_engines(), host::AircraftModel::default_tanks()};
  host::TokenStore tokens;
  host::FlightCommand command;
  double engine_pct = 0.0;

  // Parked, then with the parking brake released and the gear's drag away (the legs' tokens at
  // 0): a test that brakes, or flies with the gear down, sets them itself.
  Flight() {
    host::AircraftModel().park(tokens);
    model.park(tokens);
    set(parking_brake, 0.0);
    for (uint32_t leg : {0x14cu, 0x14du, 0x14eu}) set(leg, 0.0);
  }
  double operator[](uint32_t id) const { return tokens.get(id); }
  void set(uint32_t id, double value) { tokens.set(id, value); }
  // Both engines burning at a turbine speed (percent), their throttles at `throttle`.
  void engines(double pct, double throttle = 0.5) {
    engine_pct = pct;
    for (uint32_t t : {0x271u, 0x284u}) set(t, pct);
    for (uint32_t t : {0x27eu, 0x291u}) set(t, pct > 0.0 ? 1000.0 : 0.0);
    for (uint32_t t : {0x22eu, 0x238u}) set(t, throttle);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) model.step(tokens, command);
  }
  // In flight at an altitude (feet) and indicated airspeed, as a scenario puts it there.
  void fly_at(double feet, double knots) {
    set(altitude, feet);
    set(ias, knots);
    set(on_ground, 0.0);
    frames(1);
  }
  // The mass by the tanks' own tokens: capacity x level x pounds a gallon.
  double mass_kg() const {
    double lb = 0.0;
    for (auto [capacity, level] : {std::pair{0x123u, 0x124u}, std::pair{0x129u, 0x12au}}) {
      lb += tokens.get(capacity) * tokens.get(level) / 8388608.0 * tokens.get(0x132);
    }
    return fig.empty_mass_kg + lb * 0.45359237;
  }
  // Metres from a latitude and longitude, on the local plane.
  std::pair<double, double> north_east_of(double lat0, double lon0) const {
    const double r = host::earth_radius_m;
    return {((*this)[latitude] - lat0) * deg * r, ((*this)[longitude] - lon0) * deg * r * std::cos(lat0 * deg)};
  }
  double distance_from(double lat0, double lon0) const {
    const auto [n, e] = north_east_of(lat0, lon0);
    return std::hypot(n, e);
  }
  double tas() const { return (*this)[true_airspeed] * knot; }
  double climb() const { return (*this)[vertical_speed] / 256.0; }
};

// The clean aircraft's lift and drag by the polar, at the published angle of attack and speed.
struct Aero {
  double lift, drag, cl;
};
Aero clean_aero(const Flight& f, double flaps = 0.0, double gear = 0.0) {
  const double alpha = f[angle_of_attack] * deg;
  const double cl = fig.cl0 + fig.flap_cl * flaps + fig.cl_alpha_per_rad * alpha;
  const double cd = fig.cd0 + fig.flap_cd0 * flaps * flaps + fig.gear_cd0 * gear + induced_k() * cl * cl;
  const double qs = 0.5 * f[density] * f.tas() * f.tas() * fig.wing_area_m2;
  return {qs * cl, qs * cd, cl};
}

// ---------------------------------------------------------------------------------------------
// Physics

// Flown to a steady level flight by a test-side altitude hold (the autopilot's pitch hold) and
// speed hold (the engines' speed): then lift (with the thrust's share) equals the weight and the
// thrust along the path equals the drag.
TEST(FlightModelPhysics, LevelFlightLiftCarriesTheWeightAndThrustTheDrag) {
  struct Case {
    double feet, knots;
  };
  for (const Case& c : {Case{10000.0, 250.0}, Case{3000.0, 180.0}, Case{20000.0, 240.0}}) {
    SCOPED_TRACE(::testing::Message() << c.feet << " ft, " << c.knots << " kt");
    Flight f;
    f.engines(80.0);
    f.fly_at(c.feet, c.knots);
    EXPECT_NEAR(f[ias], c.knots, 0.5);
    f.command.pitch_hold = true;
    f.command.pitch_deg = -f[pitch];
    double engine_integral = 80.0;
    for (int i = 0; i < 18 * 600; ++i) {
      const double height_error_m = (c.feet - f[altitude]) * foot;
      f.command.pitch_deg += dt * (0.01 * height_error_m - 0.1 * f.climb());
      const double speed_error = c.knots - f[ias];
      engine_integral += dt * 0.05 * speed_error;
      f.engines(std::clamp(engine_integral + 1.0 * speed_error, 55.0, 100.0));
      f.frames(1);
    }
    const double knots_before = f[ias];
    f.frames(18 * 10);
    ASSERT_NEAR(f[ias], knots_before, 0.05) << "not steady";
    ASSERT_NEAR(f[altitude], c.feet, 5.0);
    ASSERT_NEAR(f.climb(), 0.0, 0.05);

    const Aero aero = clean_aero(f);
    const double alpha = f[angle_of_attack] * deg;
    const double thrust = 2.0 * engine_thrust(f.engine_pct, f[density], f[mach] / 20480.0);
    const double weight = f.mass_kg() * g;
    EXPECT_NEAR((aero.lift + thrust * std::sin(alpha)) / weight, 1.0, 2e-3);
    EXPECT_NEAR(thrust * std::cos(alpha) / aero.drag, 1.0, 1e-2);
    EXPECT_NEAR(f[gross_weight], f.mass_kg(), 1e-6);
  }
}

// At a held pitch the aircraft climbs or sinks and speeds up or slows down; its energy height
// h + V^2 / 2g changes at the specific excess power (T cos(alpha) - D) V / W.
TEST(FlightModelPhysics, ClimbFollowsTheExcessThrust) {
  struct Case {
    const char* name;
    double feet, knots, engine_pct, pitch_up_deg, flaps, gear;
  };
  const Case cases[] = {
      {"full thrust, climbing", 5000.0, 200.0, 100.0, 4.0, 0.0, 0.0},
      {"idle, descending", 12000.0, 250.0, 55.0, -3.0, 0.0, 0.0},
      {"flaps 20 and gear down", 3000.0, 160.0, 90.0, 2.0, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.engines(c.engine_pct);
    f.set(flaps_left, c.flaps * fig.flap_full_deg);
    f.set(flaps_right, c.flaps * fig.flap_full_deg);
    for (uint32_t leg : {0x14cu, 0x14du, 0x14eu}) f.set(leg, c.gear * full);
    f.fly_at(c.feet, c.knots);
    f.command.pitch_hold = true;
    f.command.pitch_deg = -f[pitch] + c.pitch_up_deg;
    f.frames(18 * 15);
    auto energy = [&] { return f[altitude] * foot + f.tas() * f.tas() / (2.0 * g); };
    const double start = energy();
    double excess = 0.0;
    const int n = 18 * 10;
    for (int i = 0; i < n; ++i) {
      f.frames(1);
      const Aero aero = clean_aero(f, c.flaps, c.gear);
      const double alpha = f[angle_of_attack] * deg;
      const double thrust = 2.0 * engine_thrust(c.engine_pct, f[density], f[mach] / 20480.0);
      excess += (thrust * std::cos(alpha) - aero.drag) * f.tas() / (f.mass_kg() * g) / n;
    }
    const double measured = (energy() - start) / (n * dt);
    EXPECT_NEAR(measured / excess, 1.0, 0.02) << measured << " m/s against " << excess;
    EXPECT_EQ(measured > 0.0, c.engine_pct == 100.0 || c.flaps > 0.0);
  }
}

// From 100 kt with full brakes the aircraft stops in v^2 / 2a, a between the brakes on the whole
// weight plus the drag and the brakes on what the lift leaves on the wheels. Each brake input
// brakes fully; failed brakes leave only the tyres' rolling.
TEST(FlightModelPhysics, BrakedStopTakesVSquaredOverTwoA) {
  struct Case {
    const char* name;
    uint32_t brake;
    bool failed;
  };
  const Case cases[] = {
      {"both pedals", 0, false},
      {"left pedal", brake_left, false},
      {"right pedal", brake_right, false},
      {"parking brake", parking_brake, false},
      {"both pedals, brakes failed", 0, true},
  };
  const double v0 = 100.0 * knot;
  double braked_m = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    for (uint32_t leg : {0x14cu, 0x14du, 0x14eu}) f.set(leg, full);
    if (c.brake == 0) {
      f.set(brake_left, full);
      f.set(brake_right, full);
    } else {
      f.set(c.brake, full);
    }
    f.model.set_brakes_failed(c.failed);
    f.set(ground_speed, 100.0);
    f.frames(1);
    const double lat0 = f[latitude], lon0 = f[longitude];
    const double v_first = f[ground_speed] * knot;
    int frames = 1;
    while (f[ground_speed] > 0.0 && frames < 18 * 600) {
      f.frames(1);
      ++frames;
    }
    ASSERT_EQ(f[ground_speed], 0.0);
    // The first frame braked from v0 already; measure from there.
    const double metres = f.distance_from(lat0, lon0);
    const double m = f.mass_kg();
    const double q0 = 0.5 * f[density] * v0 * v0 * fig.wing_area_m2;
    const double lift0 = q0 * fig.cl0;
    const double drag0 = q0 * (fig.cd0 + fig.gear_cd0 + induced_k() * fig.cl0 * fig.cl0);
    const double mu = c.failed ? fig.rolling_friction : fig.brake_friction;
    const double a_max = (mu * m * g + drag0) / m;
    const double a_min = mu * (m * g - lift0) / m;
    EXPECT_GT(metres, v_first * v_first / (2.0 * a_max));
    EXPECT_LT(metres, v_first * v_first / (2.0 * a_min));
    if (!c.failed) {
      EXPECT_NEAR(metres / (v0 * v0 / (2.0 * mu * g)), 1.0, 0.08);
      braked_m = c.brake == 0 ? metres : braked_m;
      EXPECT_NEAR(metres, braked_m, 1e-6);  // any brake input at full brakes alike
    } else {
      EXPECT_GT(metres, 8.0 * braked_m);
    }
    // On the runway's heading all the way.
    const auto [n, e] = f.north_east_of(lat0, lon0);
    EXPECT_NEAR(std::atan2(e, n) / deg + 360.0, 272.0, 0.01);
  }
}

// Full thrust from a standstill, flaps 20: the roll accelerates at (T - rolling friction) / m,
// the nose stays down until the elevator is pulled at 133 kt, and the aircraft leaves the ground
// once the lift (with the thrust's share) carries the weight: above the stall speed, without a
// tail strike, and climbs away.
TEST(FlightModelPhysics, GroundRollRotationAndLiftOff) {
  Flight f;
  f.set(isa_deviation, 0.0);  // the standard day
  f.set(parking_brake, full);
  f.set(flaps_left, 20.0);
  f.set(flaps_right, 20.0);
  for (uint32_t leg : {0x14cu, 0x14du, 0x14eu}) f.set(leg, full);
  f.engines(100.0, 1.0);
  f.frames(18 * 5);
  EXPECT_EQ(f[ground_speed], 0.0) << "the parking brake holds full thrust";
  const double lat0 = f[latitude], lon0 = f[longitude];

  f.set(parking_brake, 0.0);
  f.frames(18);
  const double m = f.mass_kg();
  const double thrust = 2.0 * engine_thrust(100.0, f[density], 0.0);
  const double accel = (thrust - fig.rolling_friction * m * g) / m;
  EXPECT_NEAR(f[ground_speed] * knot / 1.0, accel, 0.02 * accel);  // after one second

  // The elevator pulled at 50 kt does not lift the nose: too little airflow over it.
  while (f[ias] < 50.0) f.frames(1);
  f.set(elevator, full);
  f.frames(18);
  EXPECT_EQ(f[pitch], 0.0);
  f.set(elevator, 0.0);
  while (f[ias] < 133.0) {
    f.frames(1);
    ASSERT_EQ(f[on_ground], 1.0) << "lifted off with the nose down at " << f[ias] << " kt";
    ASSERT_EQ(f[pitch], 0.0);
  }
  const double rotation_m = f.distance_from(lat0, lon0);
  f.set(elevator, 0.7 * full);
  int frames = 0;
  while (f[on_ground] == 1.0 && frames < 18 * 20) {
    f.frames(1);
    ++frames;
  }
  ASSERT_EQ(f[on_ground], 0.0);
  const double lift_off_m = f.distance_from(lat0, lon0);
  const double cl_max_20 = fig.cl_max + 0.5 * fig.flap_cl;
  const double stall_kt = std::sqrt(2.0 * m * g / (f[density] * fig.wing_area_m2 * cl_max_20)) / knot;
  EXPECT_GT(f[ias], 1.1 * stall_kt);
  EXPECT_LT(f[ias], 1.5 * stall_kt);
  EXPECT_GT(-f[pitch], 0.0);
  EXPECT_LT(-f[pitch], fig.tail_strike_deg);
  EXPECT_GT(lift_off_m - rotation_m, 50.0);
  EXPECT_LT(lift_off_m, 2000.0);
  // At lift-off the lift and the thrust's share carry the weight.
  const double alpha = f[angle_of_attack] * deg;
  const double cl = fig.cl0 + 0.5 * fig.flap_cl + fig.cl_alpha_per_rad * alpha;
  const double lift = 0.5 * f[density] * f.tas() * f.tas() * fig.wing_area_m2 * cl;
  EXPECT_GT(lift + 2.0 * engine_thrust(100.0, f[density], f[mach] / 20480.0) * std::sin(alpha), 0.99 * m * g);

  // Held at 12 degrees it climbs away.
  while (-f[pitch] < 12.0) f.frames(1);
  f.set(elevator, 0.0);
  f.frames(18 * 5);
  EXPECT_GT(f[radio_height] / foot, 35.0);
  EXPECT_GT(f.climb() * 196.85, 1000.0);
  EXPECT_NEAR(f[heading_true], 272.0, 1e-9);
  EXPECT_NEAR(f[track], 272.0, 1e-6);
}

// In a steady coordinated turn the heading turns at g tan(bank) / V; the turn needle shows it,
// the ball stays in the middle. Banks are published positive to the left.
TEST(FlightModelPhysics, SteadyTurnRateIsGTanBankOverV) {
  for (double bank_deg : {30.0, -30.0, 15.0}) {
    SCOPED_TRACE(bank_deg);
    Flight f;
    f.engines(85.0);
    f.fly_at(10000.0, 220.0);
    f.command.pitch_hold = true;
    f.command.pitch_deg = -f[pitch] + 1.0;  // a little more pitch for the turn
    f.command.bank_hold = true;
    f.command.bank_deg = bank_deg;
    f.frames(18 * 30);
    const double heading_before = f[heading_true];
    f.frames(18);
    double turned = f[heading_true] - heading_before;
    turned -= 360.0 * std::round(turned / 360.0);
    const double expected_deg_s = g * std::tan(bank_deg * deg) / f.tas() / deg;
    EXPECT_NEAR(turned / expected_deg_s, 1.0, 0.01);
    EXPECT_NEAR(f[turn], 400.0 * expected_deg_s, 0.01 * 400.0 * std::abs(expected_deg_s));
    EXPECT_NEAR(f[bank], -bank_deg, 0.01);
    EXPECT_NEAR(f[bank_360], std::fmod(360.0 - bank_deg, 360.0), 0.01);
    EXPECT_NEAR(f[ball], 0.0, 1e-9);
  }
}

// ---------------------------------------------------------------------------------------------
// Parked, and put elsewhere by the tokens

TEST(FlightModelTokens, ParksAtTheThresholdOfRunway27) {
  Flight f;
  // 1500 m from the reference point along 092 true.
  const double north = 1500.0 * std::cos(92.0 * deg), east = 1500.0 * std::sin(92.0 * deg);
  EXPECT_NEAR(f[latitude], 45.5 + north / host::earth_radius_m / deg, 1e-9);
  EXPECT_NEAR(f[longitude], 4.5 + east / (host::earth_radius_m * std::cos(45.5 * deg)) / deg, 1e-9);
  const std::map<uint32_t, double> parked = {
      {on_ground, 1.0},        {altitude, terrain_ft}, {radio_height, 0.0}, {heading_true, 272.0},
      {heading_mag, 270.0},    {0x1003, 2.0},          {track, 272.0},      {ias, 0.0},
      {ground_speed, 0.0},     {vertical_speed, 0.0},  {pitch, 0.0},        {bank, 0.0},
      {altimeter_mb, 1013.25}, {qnh, 1013.25},         {wind_speed, 0.0},   {outside_air, 0.0},
  };
  for (const auto& [token, value] : parked) EXPECT_NEAR(f[token], value, 1e-9) << "token " << std::hex << token;
  EXPECT_NEAR(f[altimeter_inhg], 29.9213, 1e-4);
  // The day is the one whose air at the airfield is at the temperature the tokens held: 0 C on
  // a fresh store, 13.4 degrees below the standard's.
  EXPECT_NEAR(f[isa_deviation], -(15.0 - 0.0065 * terrain_ft * foot), 1e-9);
  // Parked on a warm day.
  host::TokenStore warm;
  warm.set(outside_air, 25.0);
  f.model.park(warm);
  EXPECT_NEAR(warm.get(outside_air), 25.0, 1e-9);
  EXPECT_NEAR(warm.get(heading_true), 272.0, 1e-9);
}

// What a scenario sets on the model's tokens becomes the model's state, and it flies on from it.
TEST(FlightModelTokens, SetTokensMoveTheModel) {
  struct Check {
    uint32_t token;
    double value, tolerance;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, double>> set;
    std::vector<Check> after_a_frame;
  };
  const Case cases[] = {
      {"in flight at 3000 ft and 180 kt",
       {{altitude, 3000.0}, {ias, 180.0}, {on_ground, 0.0}},
       {{on_ground, 0.0, 0.0},
        {altitude, 3000.0, 1.0},
        {ias, 180.0, 0.2},
        {vertical_speed, 0.0, 0.5 * 256.0},
        {radio_height, (3000.0 - terrain_ft) * foot, 0.3}}},
      {"a radio height", {{radio_height, 100.0}}, {{on_ground, 0.0, 0.0}, {altitude, terrain_ft + 100.0 / foot, 0.5}}},
      {"a magnetic heading", {{heading_mag, 90.0}}, {{heading_true, 92.0, 1e-9}, {heading_mag, 90.0, 1e-9}}},
      {"a true heading", {{heading_true, 359.0}}, {{heading_mag, 357.0, 1e-9}, {track, 359.0, 1e-9}}},
      {"a position", {{latitude, 46.0}, {longitude, 5.0}}, {{latitude, 46.0, 1e-9}, {longitude, 5.0, 1e-9}}},
      {"a ground speed on the runway", {{ground_speed, 40.0}}, {{ground_speed, 40.0, 0.5}, {on_ground, 1.0, 0.0}}},
      {"a true airspeed in flight",
       {{altitude, 20000.0}, {on_ground, 0.0}, {true_airspeed, 300.0}},
       {{true_airspeed, 300.0, 0.2}}},
      {"a Mach number in flight",
       {{altitude, 30000.0}, {on_ground, 0.0}, {mach, 0.7 * 20480.0}},
       {{mach, 0.7 * 20480.0, 0.002 * 20480.0}}},
      {"a pitch and a bank in flight",
       {{altitude, 8000.0}, {on_ground, 0.0}, {ias, 220.0}, {pitch, -5.0}, {bank, 20.0}},
       {{pitch, -5.0, 0.1}, {bank, 20.0, 0.1}, {bank_360, 20.0, 0.1}}},
      {"a bank as 0..360",
       {{altitude, 8000.0}, {on_ground, 0.0}, {ias, 220.0}, {bank_360, 340.0}},
       {{bank, -20.0, 0.1}}},
      {"a climb",
       {{altitude, 8000.0}, {on_ground, 0.0}, {ias, 220.0}, {vertical_speed, 10.0 * 256.0}},
       {{vertical_speed, 10.0 * 256.0, 0.3 * 256.0}}},
      {"the altimeters in inches", {{altimeter_inhg, 30.12}}, {{altimeter_mb, 30.12 * 33.8638866667, 1e-6}}},
      {"the altimeters in millibars", {{altimeter_mb, 990.0}}, {{altimeter_inhg, 990.0 / 33.8638866667, 1e-9}}},
      {"an outside air temperature", {{outside_air, 30.0}}, {{outside_air, 30.0, 1e-9}}},
      {"a temperature deviation", {{isa_deviation, 10.0}}, {{outside_air, 25.0 - 0.0065 * terrain_ft * foot, 1e-9}}},
      {"a sea-level pressure", {{qnh, 1000.0}}, {{qnh, 1000.0, 0.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flight f;
    f.engines(80.0);
    f.set(parking_brake, full);
    for (auto [token, value] : c.set) f.set(token, value);
    f.frames(1);
    for (const Check& k : c.after_a_frame)
      EXPECT_NEAR(f[k.token], k.value, k.tolerance) << "token " << std::hex << k.token;
  }

  // Back on the ground from the air (the nose wheel down too, or at 200 kt it would fly): on
  // the runway's elevation, rolling.
  Flight down;
  down.fly_at(5000.0, 200.0);
  down.set(on_ground, 1.0);
  down.set(pitch, 0.0);
  down.frames(1);
  EXPECT_EQ(down[on_ground], 1.0);
  EXPECT_EQ(down[altitude], terrain_ft);
  EXPECT_EQ(down[vertical_speed], 0.0);
  EXPECT_GT(down[ground_speed], 150.0);  // rolling on at the speed it had

  // The sea-level pressure moves the pressure around the aircraft with it.
  Flight low;
  low.set(qnh, 1000.0);
  low.frames(1);
  const double dev = low[isa_deviation];
  EXPECT_NEAR(low[pressure], host::atmosphere::air_at(terrain_ft * foot, {dev, 100000.0}).pressure / 100.0, 1e-9);

  // Put in flight, it flies on from there: along its heading at its ground speed.
  Flight f;
  f.engines(80.0);
  f.set(heading_mag, 0.0);  // due north true 002
  f.fly_at(3000.0, 180.0);
  const double lat0 = f[latitude], lon0 = f[longitude];
  const double speed_before = f[ground_speed] * knot;
  f.frames(18 * 10);
  const double speed = 0.5 * (speed_before + f[ground_speed] * knot);
  const auto [north, east] = f.north_east_of(lat0, lon0);
  EXPECT_NEAR(std::hypot(north, east), speed * 10.0, 0.005 * speed * 10.0);
  EXPECT_NEAR(std::atan2(east, north) / deg, 2.0, 0.05);
  EXPECT_EQ(f[on_ground], 0.0);
  // A value that is not a number leaves the model as it was.
  f.set(altitude, std::nan(""));
  f.frames(1);
  EXPECT_TRUE(std::isfinite(f[altitude]));
  EXPECT_GT(f[altitude], 2500.0);
}

// The air data published are the atmosphere's at the aircraft's altitude on the day.
TEST(FlightModelTokens, AirDataAreTheAtmospheres) {
  Flight f;
  f.set(isa_deviation, 5.0);
  f.set(qnh, 1020.0);
  f.engines(90.0);
  f.fly_at(15000.0, 250.0);
  const host::atmosphere::Air air = host::atmosphere::air_at(f[altitude] * foot, {5.0, 102000.0});
  EXPECT_NEAR(f[outside_air], air.temperature - 273.15, 0.05);
  EXPECT_NEAR(f[pressure], air.pressure / 100.0, 0.05);
  EXPECT_NEAR(f[density], air.density, 1e-4);
  const double m = f.tas() / air.speed_of_sound;
  EXPECT_NEAR(f[mach], m * 20480.0, 0.5);
  EXPECT_NEAR(f[ias] * knot, host::atmosphere::calibrated_from_true(f.tas(), air), 0.02);
  EXPECT_NEAR(f[total_air] * 256.0, air.temperature * (1.0 + 0.2 * m * m) - 273.15, 0.05);
  EXPECT_NEAR(f[radio_height], (f[altitude] - terrain_ft) * foot, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Controls, holds and wind

TEST(FlightModelControls, ControlsMoveTheAttitudeAndNeutralHoldsIt) {
  Flight f;
  f.engines(85.0);
  f.fly_at(10000.0, 250.0);
  const double level = f[pitch];
  f.set(elevator, 0.5 * full);  // pulled: nose up at 2 degrees a second
  f.frames(18 * 2);
  EXPECT_LT(f[pitch], level - 2.5);
  f.set(elevator, 0.0);
  f.frames(18 * 3);
  const double held = f[pitch];
  f.frames(18 * 5);
  EXPECT_NEAR(f[pitch], held, 0.05);

  f.set(aileron, -0.5 * full);  // right (negative, as the bank): the bank goes negative
  f.frames(18 * 2);
  EXPECT_LT(f[bank], -8.0);
  EXPECT_GT(f[turn], 0.0);
  f.set(aileron, 0.0);
  f.frames(18 * 3);
  const double bank_held = f[bank];
  f.frames(18 * 3);
  EXPECT_NEAR(f[bank], bank_held, 0.05);

  // The autopilot's holds fly their attitude whatever the controls.
  f.set(elevator, full);
  f.set(aileron, -full);
  f.command = {.bank_hold = true, .bank_deg = 10.0, .pitch_hold = true, .pitch_deg = 3.0, .yaw_damper = false};
  f.frames(18 * 15);
  EXPECT_NEAR(f[pitch], -3.0, 0.05);
  EXPECT_NEAR(f[bank], -10.0, 0.05);
}

// The rudder holds the nose off the air path: a skid whose side force sends the ball the other
// way. The yaw damper keeps the turn coordinated whatever the rudder.
TEST(FlightModelControls, RudderSkidsAndTheYawDamperCoordinates) {
  for (bool damper : {false, true}) {
    SCOPED_TRACE(damper ? "yaw damper" : "no yaw damper");
    Flight f;
    f.engines(85.0);
    f.fly_at(10000.0, 250.0);
    f.command.yaw_damper = damper;
    f.set(rudder, -0.5 * full);  // right (negative, as the bank)
    f.frames(18 * 3);
    const double skid = f[heading_true] - f[track];
    if (damper) {
      EXPECT_NEAR(f[ball], 0.0, 1e-9);
      EXPECT_NEAR(skid, 0.0, 1e-6);
    } else {
      EXPECT_LT(f[ball], -5.0);  // to the left
      EXPECT_GT(skid, 2.0);      // the nose right of the track
      EXPECT_GT(f[turn], 0.0);   // and the path slowly follows
    }
  }
}

TEST(FlightModelControls, WindMovesTheAircraftOverTheGround) {
  Flight f;
  f.set(wind_direction, 270.0);  // from the west
  f.set(wind_speed, 30.0);
  f.set(heading_true, 0.0);
  f.engines(85.0);
  f.fly_at(6000.0, 200.0);
  f.frames(18 * 5);
  const double tas = f[true_airspeed];
  EXPECT_NEAR(f[ground_speed], std::hypot(tas, 30.0), 0.05);
  EXPECT_NEAR(f[track], std::atan2(30.0, tas) / deg, 0.05);
  EXPECT_NEAR(f[across] * foot / knot, 30.0, 0.05);  // drifting right
  EXPECT_NEAR(f[along] * foot / knot, tas, 0.05);
  // Standing on the runway into a headwind, the pitot reads it.
  Flight g2;
  g2.set(wind_direction, 272.0);
  g2.set(wind_speed, 20.0);
  g2.set(parking_brake, full);
  g2.frames(1);
  EXPECT_NEAR(g2[true_airspeed], 20.0, 1e-9);
  const host::atmosphere::Air air = host::atmosphere::air_at(terrain_ft * foot, {g2[isa_deviation], 101325.0});
  EXPECT_NEAR(g2[ias] * knot, host::atmosphere::calibrated_from_true(20.0 * knot, air), 1e-9);
  EXPECT_EQ(g2[ground_speed], 0.0);
}

// Each engine pushes by its turbine speed; below idle on the throttle and above idle on the
// shaft it pushes back; an engine that does not burn pushes nothing.
TEST(FlightModelControls, ThrustByTurbineSpeedAndReverse) {
  struct Case {
    double pct, throttle;
    bool lit;
    double per_engine;  // times the sea-level static thrust at that density
  };
  const double x66 = std::pow(11.0 / 45.0, 1.5);
  const Case cases[] = {
      {55.0, 0.0, true, 0.04},
      {100.0, 1.0, true, 1.0},
      {77.5, 0.5, true, 0.04 + 0.96 * std::pow(0.5, 1.5)},
      {66.0, -0.25, true, -0.45 * (0.04 + 0.96 * x66)},
      {55.0, -0.1, true, 0.04},
      {100.0, 1.0, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pct << " %, throttle " << c.throttle);
    Flight f;
    f.set(parking_brake, full);
    f.engines(c.pct, c.throttle);
    if (!c.lit) {
      f.set(0x27e, 0.0);  // turning, but burning nothing
      f.set(0x291, 0.0);
    }
    f.frames(1);
    const double lapse = std::pow(f[density] / 1.225, fig.thrust_density_exponent);
    EXPECT_NEAR(f.model.forces().thrust_n, 2.0 * fig.thrust_max_n * c.per_engine * lapse, 1e-6);
  }
}

// ---------------------------------------------------------------------------------------------
// Determinism

std::map<uint32_t, double> take_off_and_climb() {
  Flight f;
  f.set(flaps_left, 20.0);
  f.set(flaps_right, 20.0);
  f.set(wind_direction, 300.0);
  f.set(wind_speed, 12.0);
  f.engines(100.0, 1.0);
  for (int i = 0; i < 18 * 90; ++i) {
    if (f[ias] > 133.0) f.set(elevator, -f[pitch] < 10.0 ? 0.6 * full : 0.0);
    f.set(rudder, 0.02 * full * std::sin(i * 0.01));
    f.frames(1);
  }
  const auto values = f.tokens.values();
  return {values.begin(), values.end()};
}

TEST(FlightModelDeterminism, TwoRunsEndAlike) {
  const auto first = take_off_and_climb();
  const auto second = take_off_and_climb();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.at(on_ground), 0.0);
  EXPECT_GT(first.at(altitude), 2000.0);
}

}  // namespace
