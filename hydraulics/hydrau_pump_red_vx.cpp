// hydrau_pump_red_vx: the red emergency brake system ("PRESS FREIN SECOURS"): its electric
// pump, switched on the "POMPE ROUGE" switch ("1", "ARRET", "2"), and the accumulator it
// charges, with the green pressurising lamp.
//
// On the safety-battery bus the pump runs up one step a frame to 30 and delivers from 25;
// switched to "ARRET" it runs down again; switched on without its bus it keeps its speed.
// Delivering, it charges the accumulator 30 psi a frame to above 2470 and then holds it at
// 2500, 15 psi a frame at a time. While it feeds an emergency extension of the gear (the gear
// in transit with the emergency gear lever pulled) it holds only 1500, while it feeds the
// flaps on the emergency flap lever 1000.
//
// Every new brake application on the ground, with the parking brake off, draws 50 psi from
// the accumulator: while the pump delivers, and with the pump off whenever green (below 1750
// psi) no longer brakes the aircraft. A new application is the pedal going past 8000 after it
// had been back to 8000 or less.
//
// The flaps count as moving on the emergency lever when, in a 30-tick sample, they have
// travelled more than 0.1 degree.
//
// The lamp, on the safety-battery bus with the switch on, shows the pump charging below 2500
// psi, or drawn below 2000 psi.

#include <cmath>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel {

// red_pump_state: 0 steady, 1 rising, 2 falling. red_pump_overshoot: 0 while the accumulator
// charges from empty, 1 once the pump regulates. red_brake_demand: 0 none, 1 a new brake
// application to pay for, 2 paid. red_flap_sample_pending: a flap sample runs, ending at tick
// red_flap_sample_deadline, taken at red_flap_sample_angle degrees.
#define HYDRAU_PUMP_RED_STATE(X)           \
  X(uint8_t, red_pump_state, 0)            \
  X(uint8_t, red_pump_overshoot, 0)        \
  X(uint8_t, red_brake_demand, 0)          \
  X(uint8_t, red_flap_sample_pending, 0)   \
  X(uint32_t, red_flap_sample_deadline, 0) \
  X(float, red_flap_sample_angle, 0.0f)
TARNOPEL_GAUGE_STATE(hydrau_pump_red_vx, HYDRAU_PUMP_RED_STATE)

namespace {

using hydraulics::flag;
using hydraulics::hidden_part;
using hydraulics::icon;
using hydraulics::on;
using hydraulics::part;
using S = AircraftState;

enum PumpState : uint8_t { steady = 0, rising = 1, falling = 2 };
enum BrakeDemand : uint8_t { no_demand = 0, new_application = 1, paid = 2 };

constinit kit::Chain chain{
    hydraulics::face(2064),
    icon(2112, 76, 125, hidden_part),     // 1 switch at "1"
    icon(1024, 87, 128, part),            // 2 switch at "ARRET"
    icon(2128, 93, 128, hidden_part),     // 3 switch at "2"
    icon(384, 92, 60, hydraulics::lamp),  // 4 green lamp
};

constexpr size_t switch_1_image = 1, switch_off_image = 2, switch_2_image = 3, lamp_image = 4;

constexpr uint8_t full_speed = 30;
constexpr uint8_t delivering_speed = 25;
constexpr double brake_applied_above = 8000.0;
constexpr uint16_t brake_application_psi = 50;
constexpr uint16_t charge_until = 2470;
constexpr uint16_t charge_step = 30;
constexpr double flap_sample_ticks = 30.0;
constexpr double flaps_moving_above = 0.1;
constexpr double gear_up_until = 10.0;
constexpr double gear_down_above = 16100.0;

// The pressure the regulating pump seeks: it rises 15 psi a frame up to the band around it
// and falls by fall_step above the band; within the band it holds the target.
struct Target {
  uint16_t psi;
  uint16_t rise_at_or_below;
  uint16_t fall_at_or_above;
  uint16_t fall_step;
  uint8_t falling_state;
  bool steady_in_band;  // within the band the pump state becomes steady; else it stays
};

constexpr uint16_t rise_step = 15;
constexpr Target gear_extension{1500, 1470, 1550, 50, falling, false};
constexpr Target flaps_moving{1000, 985, 1050, 50, falling, false};
constexpr Target normal{2500, 2485, 2515, 15, steady, true};

bool switched_on() { return aircraft_state.red_pump_switch == 1 || aircraft_state.red_pump_switch == 2; }

void show_switch_and_run_up() {
  AircraftState& s = aircraft_state;
  const size_t image = s.red_pump_switch == 1   ? switch_1_image
                       : s.red_pump_switch == 2 ? switch_2_image
                                                : switch_off_image;
  chain.show_only({switch_1_image, switch_off_image, switch_2_image}, image);
  if (switched_on()) {
    if (on(s.bus_bat_secu_powered) && s.red_pump_speed < full_speed) ++s.red_pump_speed;
  } else if (s.red_pump_speed > 0) {
    --s.red_pump_speed;
  }
}

void record_brake_application() {
  const bool on_ground = services::token(hydraulics::token::on_ground) == 1.0;
  const double brake = services::token(hydraulics::token::brake);
  const double parking_brake = services::token(hydraulics::token::parking_brake);
  if (on_ground && brake > brake_applied_above && state.red_brake_demand == no_demand && parking_brake == 0.0)
    state.red_brake_demand = new_application;
  if (brake <= brake_applied_above) state.red_brake_demand = no_demand;
}

bool delivers() {
  const AircraftState& s = aircraft_state;
  return s.red_pump_speed >= delivering_speed && s.hyd_level_red >= hydraulics::starving_level &&
         !on(s.hyd_red_pump_failed);
}

// The deadline is an unsigned tick count; a host clock beyond its range saturates.
void start_flap_sample(double tick, double flaps) {
  state.red_flap_sample_pending = 1;
  state.red_flap_sample_deadline = kit::saturate<uint32_t>(tick + flap_sample_ticks);
  state.red_flap_sample_angle = static_cast<float>(flaps);
}

void watch_flaps() {
  AircraftState& s = aircraft_state;
  if (s.flaps_emergency_lever != 1 && s.flaps_emergency_lever != 2) {
    s.flaps_moving_on_red = 0;
    state.red_flap_sample_pending = 0;
    return;
  }
  const double tick = services::token(hydraulics::token::ticks);
  const double flaps = services::token(hydraulics::token::flap_angle);
  if (!on(state.red_flap_sample_pending)) {
    start_flap_sample(tick, flaps);
    return;
  }
  if (tick < static_cast<double>(state.red_flap_sample_deadline)) return;
  s.flaps_moving_on_red =
      flag(std::fabs(flaps - static_cast<double>(state.red_flap_sample_angle)) > flaps_moving_above);
  start_flap_sample(tick, flaps);
}

// A brake application paid from the accumulator.
void pay_brake_application(uint16_t& pressure) {
  pressure = hydraulics::lowered(pressure, brake_application_psi);
  state.red_brake_demand = paid;
}

void seek(uint16_t& pressure, const Target& t) {
  uint8_t& pump_state = state.red_pump_state;
  if (pressure <= t.rise_at_or_below) {
    pressure += rise_step;
    pump_state = rising;
  } else if (pressure >= t.fall_at_or_above) {
    pressure -= t.fall_step;
    pump_state = t.falling_state;
  } else {
    pressure = t.psi;
    if (t.steady_in_band) pump_state = steady;
  }
}

const Target& target() {
  const AircraftState& s = aircraft_state;
  const double gear = services::token(hydraulics::token::gear);
  const bool gear_in_transit = gear > gear_up_until && gear <= gear_down_above;
  if (gear_in_transit && s.gear_emergency_lever == 1) return gear_extension;
  if (on(s.flaps_moving_on_red)) return flaps_moving;
  return normal;
}

void deliver() {
  uint16_t& pressure = aircraft_state.hyd_press_red;
  watch_flaps();
  if (state.red_brake_demand == new_application) {
    pay_brake_application(pressure);
  } else if (pressure <= charge_until && !on(state.red_pump_overshoot) && state.red_brake_demand == no_demand) {
    state.red_pump_state = rising;
    pressure += charge_step;
  } else {
    state.red_pump_overshoot = 1;
    seek(pressure, target());
  }
}

// A pump that does not deliver.
void stand() {
  AircraftState& s = aircraft_state;
  state.red_pump_state = steady;
  state.red_pump_overshoot = 0;
  if (state.red_brake_demand == new_application && s.hyd_press_green < hydraulics::green_lost_below)
    pay_brake_application(s.hyd_press_red);
}

void show_lamp() {
  const AircraftState& s = aircraft_state;
  const uint16_t p = s.hyd_press_red;
  const bool low = (state.red_pump_state == falling && p < 2000) || (state.red_pump_state == rising && p < 2500);
  chain.set_shown(lamp_image, on(s.bus_bat_secu_powered) && s.red_pump_switch != 0 && low);
}

void update() {
  show_switch_and_run_up();
  record_brake_application();
  if (delivers())
    deliver();
  else
    stand();
  show_lamp();
}

constinit auto boxes = kit::boxes(nullptr,  //
                                  kit::position_box<&S::red_pump_switch, 1>({54, 107}, {26, 50}),
                                  kit::position_box<&S::red_pump_switch, 0>({82, 107}, {26, 50}, CURSOR_DOWNARROW),
                                  kit::position_box<&S::red_pump_switch, 2>({108, 107}, {26, 50}));

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_pump_red_vx =
    kit::header(GaugeId::hydrau_pump_red_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
