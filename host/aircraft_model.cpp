#include "host/aircraft_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/airframe_tokens.h"

namespace host {

namespace {

constexpr uint32_t TOKEN_AIRSPEED = 0x3d;      // knots: an unlit engine windmills with it
constexpr uint32_t TOKEN_OUTSIDE_AIR = 0x155;  // Celsius: what a cold engine cools to
constexpr uint32_t TOKEN_FUEL_LB_PER_GALLON = 0x132;
constexpr uint32_t TOKEN_SAMPLE_CLOCK = 0x25f;  // seconds: the clock the fuel-used counters sample by

constexpr double frame_seconds = 1.0 / 18.0;
constexpr double tank_level_full = 8388608.0;

// The throttle step events move a lever by 1/64 of its travel: a lever held on the pedestal goes
// from idle to full in 64 frames (3.6 s). A binary fraction, so that stepping up and back down
// returns the lever exactly to idle. Below idle the lever goes into reverse, down to -0.25.
constexpr double throttle_step = 1.0 / 64.0;
constexpr double throttle_reverse_stop = -0.25;

// The parked fuel load: 3000 kg in each main tank. The tanks are loaded by the cockpit's own
// conversion (0.453 kg a pound), so that its quantity dials read the load as it was loaded.
constexpr double fuel_lb_per_gallon = 6.7;  // jet fuel
constexpr double kg_per_lb = 0.453;
constexpr double main_tank_gallons = 2100.0;  // 6370 kg full
constexpr double main_tank_load_kg = 3000.0;
constexpr double main_tank_level =
    main_tank_load_kg / kg_per_lb / fuel_lb_per_gallon / main_tank_gallons * tank_level_full;

// The host's answers to the cockpit's key events.
constexpr KeyEffect default_effect_table[] = {
    // The electrical switches: battery, master (alternator), avionics and the two generators.
    {0x102C1, 0x16c, Effect::toggle},  // battery master switch
    {0x102C2, 0x16b, Effect::toggle},  // master alternator switch
    {0x102F5, 0x2e4, Effect::toggle},  // avionics master switch
    {0x1033B, 0x235, Effect::toggle},  // engine 1 generator switch
    {0x1033C, 0x23f, Effect::toggle},  // engine 2 generator switch

    // Engine 1: throttle, fuel cut-off lever, starter.
    {0x101ac, 0x22e, Effect::step, throttle_step, throttle_reverse_stop, 1.0},   // throttle 1 up a step
    {0x101ae, 0x22e, Effect::step, -throttle_step, throttle_reverse_stop, 1.0},  // throttle 1 down, into reverse
    {0x101af, 0x22e, Effect::set, 0.0},                                          // throttle 1 to idle
    {0x101bf, 0x230, Effect::on},                                                // engine 1 fuel lever on
    {0x101c3, 0x230, Effect::off},                                               // engine 1 fuel lever to cut-off
    {0x102fc, 0x271, Effect::starter},                                           // engine 1 starter turns this frame

    // Engine 2: the same.
    {0x101b1, 0x238, Effect::step, throttle_step, throttle_reverse_stop, 1.0},   // throttle 2 up a step
    {0x101b3, 0x238, Effect::step, -throttle_step, throttle_reverse_stop, 1.0},  // throttle 2 down, into reverse
    {0x101b4, 0x238, Effect::set, 0.0},                                          // throttle 2 to idle
    {0x101c4, 0x23a, Effect::on},                                                // engine 2 fuel lever on
    {0x101c8, 0x23a, Effect::off},                                               // engine 2 fuel lever to cut-off
    {0x102fd, 0x284, Effect::starter},                                           // engine 2 starter turns this frame

    // The engines' fuel tank selectors: each event names the tank it selects.
    {0x101a3, 0x133, Effect::set, 0.0},  // engine 1 draws from no tank
    {0x101a5, 0x133, Effect::set, 2.0},  // engine 1 selector to 2 (left main)
    {0x101a6, 0x133, Effect::set, 3.0},  // engine 1 selector to 3 (right main)
    {0x101a7, 0x133, Effect::set, 4.0},  // engine 1 selector to 4 (left main)
    {0x101a8, 0x133, Effect::set, 5.0},  // engine 1 selector to 5 (right main)
    {0x103d4, 0x38a, Effect::set, 0.0},  // engine 2 draws from no tank
    {0x103d6, 0x38a, Effect::set, 2.0},  // engine 2 selector to 2 (left main)
    {0x103d7, 0x38a, Effect::set, 3.0},  // engine 2 selector to 3 (right main)
    {0x103d8, 0x38a, Effect::set, 4.0},  // engine 2 selector to 4 (left main)
    {0x103d9, 0x38a, Effect::set, 5.0},  // engine 2 selector to 5 (right main)

    // The engines' fuel valves.
    {0x103be, 0x37f, Effect::toggle},  // engine 1 fuel valve
    {0x103bf, 0x380, Effect::toggle},  // engine 2 fuel valve

    // The lights.
    {0x10208, 0x00a, Effect::on},       // panel lighting on
    {0x10209, 0x00a, Effect::off},      // panel lighting off
    {0x1034B, 0x26b, Effect::toggle},   // navigation lights
    {0x10204, 0x00b, Effect::on},       // the navigation flasher's flash light on
    {0x10205, 0x00b, Effect::off},      // ... off
    {0x1034A, 0x26d, Effect::toggle},   // emergency-exit lighting
    {0x102C0, 0x171, Effect::toggle},   // taxi lights
    {0x102BF, 0x170, Effect::toggle},   // anti-collision beacon
    {0x1020B, 0x00e, Effect::on},       // landing lights on
    {0x1020C, 0x00e, Effect::off},      // landing lights off
    {0x10349, 0x26e, Effect::toggle},   // a light the load shedding puts out
    {0x10348, 0x26c, Effect::toggle},   // another
    {0x10413, 0x10c3, Effect::toggle},  // cabin lighting

    // The autopilot's airspeed reference, knots (the cold configuration sets it to 125).
    {0x101f5, 0x1083, Effect::set_value},

    // The altimeters' setting, in sixteenths of a millibar (the flight model keeps the inches).
    {0x101f8, 0x04b, Effect::set_scaled, 1.0 / 16.0},

    // Engine 1's fire and failure.
    {0x10309, 0x234, Effect::toggle},     // engine 1 failed, or running again
    {0x1011c, 0x080, Effect::set_value},  // the engine value the fire warning holds
    {0x1030a, 0x23e, Effect::toggle},     // engine 2 failed, or running again

    // The main exit: 0x10355 picks the exits, 0x10002 the first of them, which opens or closes.
    {0x10355, 0x10c5, Effect::on},
    {0x10002, 0x364, Effect::toggle_armed, 0x10c5},

    // The NAV 1 course the course indicator's knob sets, degrees.
    {0x100b4, 0x02d, Effect::set_degrees},

    // The marker receiver's audio, the event's value 1 on or 0 off.
    {0x103ae, 0x371, Effect::set_value},

    // Ice protection.
    {0x10218, 0x00d, Effect::on},         // pitot heat on
    {0x10219, 0x00d, Effect::off},        // pitot heat off
    {0x103b8, 0x373, Effect::set_value},  // engine 1 anti-ice, the value 1 on or 0 off
    {0x103b9, 0x374, Effect::set_value},  // engine 2 anti-ice
    {0x10321, 0x389, Effect::toggle},     // structural de-icing
};

// Parked on the ground, cold and dark: every switch off, throttles at idle, fuel levers at
// cut-off, no tank selected, engines stopped. The engines' fuel valves are open, as the host's
// valves stand unless something shuts them; the main tanks hold the parked load, the auxiliary
// tanks are not fitted.
constexpr TokenStart default_start_table[] = {
    {0x3c, 1.0},                                     // on the ground
    {TOKEN_FUEL_LB_PER_GALLON, fuel_lb_per_gallon},  // the fuel's weight, pounds a gallon
    {0x123, main_tank_gallons},                      // left main tank (A): capacity
    {0x124, main_tank_level},                        // ... and the parked load
    {0x129, main_tank_gallons},                      // right main tank (A): capacity
    {0x12a, main_tank_level},                        // ... and the parked load
    {0x37f, 1.0},                                    // engine 1 fuel valve open
    {0x380, 1.0},                                    // engine 2 fuel valve open
};

// The tanks the selectors name. Each side feeds its engine from its main tank: 2 and 4 are the
// two ways the cockpit feeds the left engine (booster pumps, or standby pumps and suction), 3 and
// 5 the right one's, and both draw on the same tank.
constexpr FuelTank default_tank_table[] = {
    {2.0, 0x123, 0x124},  // left main
    {3.0, 0x129, 0x12a},  // right main
    {4.0, 0x123, 0x124},  // left main
    {5.0, 0x129, 0x12a},  // right main
};

// The engines: two of one type, a single-spool turbojet.
constexpr EngineFigures default_figures{
    .starter_limit = 25.0,
    .light_off = 15.0,
    .idle = 55.0,
    .max = 100.0,
    .crank_rate = 0.25,         // 0 to the starter limit in 100 frames (5.6 s)
    .start_rate = 0.4,          // light-off to idle in 100 frames
    .accel_rate = 0.5,          // idle to max in 90 frames (5 s)
    .decel_rate = 0.6,          // max to idle in 75 frames
    .wind_down_rate = 0.25,     // idle to a stop in 220 frames (12 s)
    .windmill_per_knot = 0.08,  // 12 percent at 150 knots
    .windmill_max = 14.0,
    .rpm_at_100 = 8000.0,
    .egt_idle = 380.0,
    .egt_max = 620.0,
    .egt_rise = 8.0,
    .egt_fall = 2.0,
    .flow_idle = 1100.0,          // about 500 kg/h
    .flow_max = 7700.0,           // about 3500 kg/h
    .oil_pressure_idle = 5000.0,  // 25 psi
    .oil_pressure_max = 9000.0,   // 45 psi
    .oil_temp_idle = 60.0,
    .oil_temp_max = 85.0,
    .oil_temp_rate = 0.05,
};

constexpr Engine default_engine_table[] = {
    {&default_figures, 0x22e, 0x230, 0x37f, 0x133, 0x271, 0x270, 0x237, 0x27e, 0x232, 0x231, "leftTurbineRPM", 0x234},
    {&default_figures, 0x238, 0x23a, 0x380, 0x38a, 0x284, 0x283, 0x241, 0x291, 0x23c, 0x23b, "rightTurbineRPM", 0x23e},
};

double rankine(double celsius) { return (celsius + 273.15) * 1.8; }

// Moves `value` toward `target` by at most `up` when below it and `down` when above it.
double approach(double value, double target, double up, double down) {
  return value < target ? std::min(target, value + up) : std::max(target, value - down);
}

// Where a speed lies between idle and max, 0..1.
double power_fraction(const EngineFigures& f, double speed) {
  return std::clamp((speed - f.idle) / (f.max - f.idle), 0.0, 1.0);
}

// A quantity that is `at_idle` at idle and `at_max` at max, and below idle falls with the speed
// to 0 at a standstill.
double by_speed(const EngineFigures& f, double speed, double at_idle, double at_max) {
  if (speed < f.idle) return at_idle * std::max(0.0, speed) / f.idle;
  return at_idle + (at_max - at_idle) * power_fraction(f, speed);
}

}  // namespace

AircraftModel::AircraftModel()
    : AircraftModel(default_effects(), default_start(), default_engines(), default_tanks()) {}

AircraftModel::AircraftModel(std::span<const KeyEffect> effects, std::span<const TokenStart> start,
                             std::span<const Engine> engines, std::span<const FuelTank> tanks)
    : effects_(effects), start_(start), engines_(engines), tanks_(tanks), flight_(engines, tanks) {
  if (engines_.size() > max_engines) throw std::invalid_argument("the aircraft model has room for two engines");
}

std::span<const KeyEffect> AircraftModel::default_effects() { return default_effect_table; }
std::span<const TokenStart> AircraftModel::default_start() { return default_start_table; }
std::span<const Engine> AircraftModel::default_engines() { return default_engine_table; }
std::span<const FuelTank> AircraftModel::default_tanks() { return default_tank_table; }

void AircraftModel::park(TokenStore& tokens) {
  for (const TokenStart& start : start_) tokens.set(start.token, start.value);
  if (!engines_.empty()) flight_.park(tokens);
  // Cold engines stand at the temperature of the air around them.
  const double outside = rankine(tokens.get(TOKEN_OUTSIDE_AIR));
  for (const Engine& engine : engines_) {
    tokens.set(engine.egt, outside);
    tokens.set(engine.oil_temp, outside);
  }
  starter_.fill(false);
  airframe_.park(tokens);
  clock_.park(tokens);
  HostRadios::park(tokens);
  Weather::park(tokens);
  autopilot_.reset();
}

bool AircraftModel::apply(uint32_t event, int32_t value, TokenStore& tokens) {
  if (airframe_.apply(event, value, tokens) || clock_.apply(event, tokens) || HostRadios::apply(event, tokens))
    return true;
  bool applied = false;
  for (const KeyEffect& e : effects_) {
    if (e.event != event) continue;
    applied = true;
    const double now = tokens.get(e.token);
    switch (e.effect) {
      case Effect::toggle: tokens.set(e.token, now == 0.0 ? 1.0 : 0.0); break;
      case Effect::on: tokens.set(e.token, 1.0); break;
      case Effect::off: tokens.set(e.token, 0.0); break;
      case Effect::set_value: tokens.set(e.token, static_cast<double>(value)); break;
      case Effect::set_scaled: tokens.set(e.token, static_cast<double>(value) * e.amount); break;
      case Effect::set_degrees: {
        // A course selector knows no course of -90 or 720 degrees: the simulator folds it.
        const int32_t folded = value % 360;
        tokens.set(e.token, static_cast<double>(folded < 0 ? folded + 360 : folded));
        break;
      }
      case Effect::toggle_armed: {
        const auto arming = static_cast<uint32_t>(e.amount);
        if (tokens.get(arming) != 0.0) tokens.set(e.token, now == 0.0 ? 1.0 : 0.0);
        tokens.set(arming, 0.0);
        break;
      }
      case Effect::step: tokens.set(e.token, std::clamp(now + e.amount, e.low, e.high)); break;
      case Effect::set: tokens.set(e.token, e.amount); break;
      case Effect::starter:
        for (std::size_t i = 0; i < engines_.size(); ++i) {
          if (engines_[i].speed == e.token) starter_[i] = true;
        }
        break;
    }
  }
  return applied || autopilot_.apply(event, value, tokens);
}

const FuelTank* AircraftModel::tank(double selector) const {
  for (const FuelTank& t : tanks_) {
    if (t.selector == selector) return &t;
  }
  return nullptr;
}

double AircraftModel::contents_lb(const TokenStore& tokens, const FuelTank& tank) {
  const double lb =
      tokens.get(tank.capacity) * tokens.get(tank.level) / tank_level_full * tokens.get(TOKEN_FUEL_LB_PER_GALLON);
  return std::max(0.0, lb);
}

void AircraftModel::step(TokenStore& tokens, NamedVariables& named) {
  airframe_.step(tokens);
  clock_.step(tokens);
  // The host's clock of seconds that the fuel-used counters sample by runs with the frames.
  tokens.set(TOKEN_SAMPLE_CLOCK, tokens.get(TOKEN_SAMPLE_CLOCK) + frame_seconds);
  for (std::size_t i = 0; i < engines_.size(); ++i) step_engine(i, tokens, named);
  // The autopilot's command, which the flight model flies; its speed holds move the throttles.
  const FlightCommand command = autopilot_.step(tokens);
  if (!engines_.empty()) {
    flight_.set_brakes_failed(tokens.get(airframe::brakes_failed) != 0.0);
    flight_.step(tokens, command);
  }
  receivers_.step(tokens);
  Weather::step(tokens);
}

// One engine, one frame. An engine's state is its tokens: its turbine speed, and whether it burns
// (its fuel flow above 0); the starter is the frame's input.
// 1. Fuel: the engine has fuel while its fuel lever is on, its valve open and its selector names
//    a tank that holds fuel. Without fuel a burning engine flames out; with fuel an engine turning
//    at light-off speed or above lights.
// 2. Speed: a lit engine accelerates to idle and follows its throttle between idle and max; an
//    unlit one is turned up to the starter limit while its starter turns, else runs down to the
//    speed the airflow windmills it at (0 on the ground).
// 3. Fuel flow by the speed while lit, 0 otherwise; the flow of the frame is burnt from the tank.
// 4. Exhaust and oil temperatures move toward their targets; oil pressure follows the shaft.
// 5. The turbine speed is written to both speed tokens and published in revolutions per minute.
void AircraftModel::step_engine(std::size_t index, TokenStore& tokens, NamedVariables& named) {
  const Engine& e = engines_[index];
  const EngineFigures& f = *e.figures;
  const bool starter = starter_[index];
  starter_[index] = false;

  double speed = tokens.get(e.speed);
  bool lit = tokens.get(e.fuel_flow) > 0.0;
  const FuelTank* feed = tank(tokens.get(e.tank_selector));
  const bool fuel = tokens.get(e.fuel_lever) >= 0.5 && tokens.get(e.fuel_valve) >= 0.5 && feed != nullptr &&
                    contents_lb(tokens, *feed) > 0.0 && (e.failed == 0 || tokens.get(e.failed) == 0.0);
  if (!fuel) {
    lit = false;
  } else if (speed >= f.light_off) {
    lit = true;
  }

  if (lit) {
    const double demand = std::min(1.0, std::abs(tokens.get(e.throttle)));
    const double target = f.idle + (f.max - f.idle) * demand;
    speed = approach(speed, target, speed < f.idle ? f.start_rate : f.accel_rate, f.decel_rate);
  } else {
    const double windmill = std::min(f.windmill_max, f.windmill_per_knot * std::max(0.0, tokens.get(TOKEN_AIRSPEED)));
    const double target = starter ? std::max(f.starter_limit, windmill) : windmill;
    speed = std::max(0.0, approach(speed, target, f.crank_rate, f.wind_down_rate));
  }

  const double flow = lit ? by_speed(f, speed, f.flow_idle, f.flow_max) : 0.0;
  if (lit) {
    const double lb_per_level = tokens.get(feed->capacity) * tokens.get(TOKEN_FUEL_LB_PER_GALLON) / tank_level_full;
    const double burnt_lb = flow / 3600.0 * frame_seconds;
    tokens.set(feed->level, std::max(0.0, tokens.get(feed->level) - burnt_lb / lb_per_level));
  }

  const double outside_c = tokens.get(TOKEN_OUTSIDE_AIR);
  const double egt_target = lit ? f.egt_idle + (f.egt_max - f.egt_idle) * power_fraction(f, speed) : outside_c;
  tokens.set(e.egt, approach(tokens.get(e.egt), rankine(egt_target), f.egt_rise * 1.8, f.egt_fall * 1.8));
  const double oil_target =
      lit ? f.oil_temp_idle + (f.oil_temp_max - f.oil_temp_idle) * power_fraction(f, speed) : outside_c;
  const double oil_rate = f.oil_temp_rate * 1.8;
  tokens.set(e.oil_temp, approach(tokens.get(e.oil_temp), rankine(oil_target), oil_rate, oil_rate));
  tokens.set(e.oil_pressure, by_speed(f, speed, f.oil_pressure_idle, f.oil_pressure_max));

  tokens.set(e.fuel_flow, flow);
  tokens.set(e.speed, speed);
  tokens.set(e.thrust_speed, speed);
  named.set(e.rpm_variable, speed * f.rpm_at_100 / 100.0);
}

}  // namespace host
