// The host's own aircraft, as far as the cockpit needs it: it answers the key events the module
// sends by moving its tokens (switches and levers follow their events, fuel tank selectors take
// the tank an event names, starters turn the engines), spools its two engines and burns their
// fuel, and it starts parked on the ground, cold and dark.
//
// The answers are a table: key event -> token effect. The engines are a table too: the tokens of
// each engine and the figures of its type (speeds, spool rates, temperatures, flows). Their
// dynamics step once a frame, after the frame's events have been applied.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/airframe.h"
#include "host/flight_model.h"
#include "host/host_autopilot.h"
#include "host/host_clock.h"
#include "host/radios.h"
#include "host/receivers.h"
#include "host/token_store.h"
#include "host/weather.h"

namespace host {

enum class Effect : uint8_t {
  toggle,        // the token flips between 0.0 and 1.0
  on,            // the token becomes 1.0
  off,           // the token becomes 0.0
  set_value,     // the token takes the event's value
  set_scaled,    // the token takes the event's value times `amount`
  set_degrees,   // the token takes the event's value as a bearing, folded into 0 to 359 degrees
  toggle_armed,  // the token flips if the token whose id is `amount` is set (which is then cleared)
  step,          // the token moves by `amount`, within [low, high]
  set,           // the token takes `amount`
  starter,       // the starter of the engine whose turbine speed token is `token` turns this frame
};

struct KeyEffect {
  uint32_t event;
  uint32_t token;
  Effect effect;
  double amount = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// Where a token starts when the aircraft is parked, cold and dark.
struct TokenStart {
  uint32_t token;
  double value;
};

// The host's named variables, as the aircraft model publishes them for the other components of
// the aircraft (the turbine speeds, in revolutions per minute).
class NamedVariables {
 public:
  virtual void set(const char* name, double value) = 0;

 protected:
  ~NamedVariables() = default;
};

// The figures of one engine type. Speeds are percent of the rated turbine speed; rates are per
// frame (1/18 s); temperatures are degrees Celsius (the tokens hold Rankine); fuel flows are
// pounds per hour, as the host's flow tokens.
struct EngineFigures {
  double starter_limit;      // what the starter alone turns the engine to
  double light_off;          // lights at this speed or above when it has fuel
  double idle;               // a lit engine with its throttle closed
  double max;                // a lit engine with its throttle fully open
  double crank_rate;         // an unlit engine turned up by the starter (or the airflow)
  double start_rate;         // a lit engine below idle, accelerating to idle
  double accel_rate;         // a lit engine rising toward its throttle's speed
  double decel_rate;         // a lit engine falling toward its throttle's speed
  double wind_down_rate;     // an unlit engine running down
  double windmill_per_knot;  // an unlit engine in flight windmills at this much a knot ...
  double windmill_max;       // ... up to this, below light-off: a relight needs the starter
  double rpm_at_100;         // revolutions per minute at 100 percent
  double egt_idle;           // exhaust gas temperature at idle (and while lighting up)
  double egt_max;            // ... at max
  double egt_rise;           // degrees a frame the exhaust heats up
  double egt_fall;           // degrees a frame it cools down
  double flow_idle;          // fuel flow at idle; below idle in proportion to the speed
  double flow_max;           // fuel flow at max
  double oil_pressure_idle;  // oil pressure token at idle, 200 counts a psi; below idle in proportion
  double oil_pressure_max;   // ... at max (the pump turns with the shaft, lit or not)
  double oil_temp_idle;      // oil temperature a lit engine settles at, at idle ...
  double oil_temp_max;       // ... and at max; an unlit engine cools to the outside air
  double oil_temp_rate;      // degrees a frame the oil warms up or cools down
};

// One engine of the aircraft: its figures and the host tokens it reads and writes.
struct Engine {
  const EngineFigures* figures;
  uint32_t throttle;         // read: 1.0 full, 0 idle, below 0 reverse (the engine spools to |throttle|)
  uint32_t fuel_lever;       // read: 0.5 or more, fuel on
  uint32_t fuel_valve;       // read: 0.5 or more, open
  uint32_t tank_selector;    // read: the tank the engine draws from, by the tank table
  uint32_t speed;            // written: turbine speed for start, generator and bleed, percent
  uint32_t thrust_speed;     // written: turbine speed on the thrust indicator (one shaft: the same)
  uint32_t egt;              // written: Rankine
  uint32_t fuel_flow;        // written: lb/h; above 0 exactly while the engine burns
  uint32_t oil_pressure;     // written
  uint32_t oil_temp;         // written: Rankine
  const char* rpm_variable;  // published: turbine speed in revolutions per minute
  uint32_t failed;           // read: 1.0 failed (a fire, the failures panel): no fuel reaches it
};

// A fuel tank, as a value of the engines' tank selectors names it.
struct FuelTank {
  double selector;    // the selector value
  uint32_t capacity;  // token: gallons
  uint32_t level;     // token: 8388608 is full
};

class AircraftModel {
 public:
  static constexpr std::size_t max_engines = 2;

  AircraftModel();  // the host's aircraft: every default table below
  // An aircraft of given tables (at most max_engines engines). Without engines it has switches
  // and levers only, and its step does nothing.
  AircraftModel(std::span<const KeyEffect> effects, std::span<const TokenStart> start,
                std::span<const Engine> engines = {}, std::span<const FuelTank> tanks = {});

  // Puts the aircraft in its starting state: parked on the ground, cold and dark, its engines'
  // temperatures at the outside air's (token 0x155). An aircraft with engines also flies: its
  // flight model parks it at the threshold of runway 27.
  void park(TokenStore& tokens);
  // Applies one key event; events the model does not know leave the aircraft as it is.
  // Returns whether the event had an effect.
  bool apply(uint32_t event, int32_t value, TokenStore& tokens);
  // Steps the aircraft's own dynamics by one frame (1/18 s): the airframe's moving parts, the
  // clock, the engines and their fuel burn, the autopilot, the flight, then the radio navigation
  // receivers. Publishes the engines' turbine speeds as named variables. Allocates nothing.
  void step(TokenStore& tokens, NamedVariables& named);

  std::span<const KeyEffect> effects() const { return effects_; }
  std::span<const Engine> engines() const { return engines_; }
  std::span<const FuelTank> tanks() const { return tanks_; }
  static std::span<const KeyEffect> default_effects();
  static std::span<const TokenStart> default_start();
  static std::span<const Engine> default_engines();
  static std::span<const FuelTank> default_tanks();

  FlightModel& flight() { return flight_; }
  const FlightModel& flight() const { return flight_; }

  // The tank a selector value names, or nullptr (no tank, or a value the host has no tank for).
  const FuelTank* tank(double selector) const;
  // What the tank holds, in pounds (capacity x level x the fuel's weight per gallon, token 0x132).
  static double contents_lb(const TokenStore& tokens, const FuelTank& tank);

 private:
  void step_engine(std::size_t index, TokenStore& tokens, NamedVariables& named);

  std::span<const KeyEffect> effects_;
  std::span<const TokenStart> start_;
  std::span<const Engine> engines_;
  std::span<const FuelTank> tanks_;
  Airframe airframe_;  // gear, flaps, speed brakes, wheel brakes, flight controls
  HostClock clock_;    // the time of day
  FlightModel flight_;
  // The starters whose events arrived since the last step: a starter turns its engine for the
  // frame its event is applied in, so the cockpit keeps it turning by sending one every frame.
  std::array<bool, max_engines> starter_{};
  // The radio navigation receivers, stepped after everything else has moved the aircraft.
  Receivers receivers_;
  // The simulator's own autopilot: it answers the autopilot events the tables do not.
  HostAutopilot autopilot_;
};

}  // namespace host
