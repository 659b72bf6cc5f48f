// hydrau_pump_yellow_vx: the yellow system's two electric pumps ("POMPE JAUNE"), with the
// pump selector "1" / "2" and the green pressurising lamp.
//
// The pumps are commanded from the servo controls panel; a commanded pump runs while its
// reservoir holds 20 or more. It builds 30 psi a frame to above 2470. With green working it
// then holds 2500. With green lost (below 1750 psi) the yellow system carries the flight
// controls alone: the pressure sags 5 psi a frame down to 2000, where the pump cuts in and
// builds again, and so on.
//
// A stopped pump holds its pressure while green works. With green lost it bleeds 15 psi a
// frame to 0, except with the yellow selector at that pump's automatic position (lower "A"
// for pump 1, upper "A" for pump 2): then it bleeds only down to 500, which its check valve
// holds, or to 0 if it held less than 485.
//
// The yellow pressure is pump 2's when pump 2 gives any, else pump 1's. The lamp, on the
// safety-battery bus, shows a pump building up below 2500 psi. The selector switch on this
// panel moves only its own image.

#include <array>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel {

// yellow_pump*_state: 0 off, 1 pressurising, 2 holding the system alone after a green loss.
// yellow_pump*_overshoot: 0 while the pump builds up, 1 once it has overshot and sags.
#define HYDRAU_PUMP_YELLOW_STATE(X)     \
  X(uint8_t, yellow_pump1_state, 0)     \
  X(uint8_t, yellow_pump1_overshoot, 0) \
  X(uint8_t, yellow_pump2_state, 0)     \
  X(uint8_t, yellow_pump2_overshoot, 0)
TARNOPEL_GAUGE_STATE(hydrau_pump_yellow_vx, HYDRAU_PUMP_YELLOW_STATE)

namespace {

using hydraulics::hidden_part;
using hydraulics::icon;
using hydraulics::on;
using hydraulics::part;
using S = AircraftState;

enum PumpState : uint8_t { off = 0, pressurising = 1, holding = 2 };

constinit kit::Chain chain{
    hydraulics::face(2080), icon(2112, 22, 33, part),  // 1 selector at "1"
    icon(2128, 39, 35, hidden_part),                   // 2 selector at "2"
    icon(384, 101, 43, hydraulics::lamp),              // 3 green lamp
};

constexpr uint16_t build_up_until = 2470;
constexpr uint16_t build_up_step = 30;
constexpr uint16_t normal_psi = 2500;
constexpr uint16_t cut_in_psi = 2000;
constexpr uint16_t sag_above = 2005;
constexpr uint16_t sag_step = 5;
constexpr uint16_t bleed_step = 15;
constexpr uint16_t held_psi = 500;
constexpr uint16_t bleed_to_held_from = 515;
constexpr uint16_t held_from = 485;

struct YellowPump {
  uint8_t S::*command;
  uint16_t S::*reservoir_level;
  uint8_t S::*failed;
  uint16_t S::*pressure;
  uint8_t holding_selector;  // yellow_selector position at which the stopped pump holds 500 psi
  uint8_t State::*pump_state;
  uint8_t State::*overshoot;
};

constexpr std::array<YellowPump, 2> pumps{{
    {&S::yellow_pump1_command, &S::hyd_level_yellow_a, &S::hyd_yellow_pump1_failed, &S::yellow_pump1_press, 3,
     &State::yellow_pump1_state, &State::yellow_pump1_overshoot},
    {&S::yellow_pump2_command, &S::hyd_level_yellow_b, &S::hyd_yellow_pump2_failed, &S::yellow_pump2_press, 1,
     &State::yellow_pump2_state, &State::yellow_pump2_overshoot},
}};

bool green_lost() { return aircraft_state.hyd_press_green < hydraulics::green_lost_below; }

void show_selector() {
  const bool at_2 = aircraft_state.yellow_pump_selector == 2;
  chain.set_shown(2, at_2);
  chain.set_shown(1, !at_2);
}

bool runs(const YellowPump& p) {
  const AircraftState& s = aircraft_state;
  return s.*p.command == 1 && s.*p.reservoir_level >= hydraulics::starving_level && !on(s.*p.failed);
}

void pressurise(uint16_t& pressure, uint8_t& pump_state, uint8_t& overshoot) {
  if (pressure <= build_up_until && !on(overshoot)) {
    pump_state = pressurising;
    pressure += build_up_step;
    return;
  }
  if (!green_lost()) {
    pressure = normal_psi;
    return;
  }
  if (pressure >= sag_above) {
    pressure -= sag_step;
    pump_state = holding;
    overshoot = 1;
  } else {
    pressure = cut_in_psi;
    pump_state = pressurising;
    overshoot = 0;
  }
}

void bleed(const YellowPump& p, uint16_t& pressure, uint8_t& pump_state, uint8_t& overshoot) {
  pump_state = off;
  if (!green_lost()) return;
  if (aircraft_state.yellow_selector == p.holding_selector) {
    if (pressure >= bleed_to_held_from) {
      pressure -= bleed_step;
    } else {
      pressure = pressure < held_from ? 0 : held_psi;
      overshoot = 0;
    }
    return;
  }
  pressure = hydraulics::lowered(pressure, bleed_step);
  if (pressure == 0) overshoot = 0;
}

void run_pump(const YellowPump& p) {
  uint16_t& pressure = aircraft_state.*p.pressure;
  uint8_t& pump_state = state.*p.pump_state;
  uint8_t& overshoot = state.*p.overshoot;
  if (runs(p))
    pressurise(pressure, pump_state, overshoot);
  else
    bleed(p, pressure, pump_state, overshoot);
}

void yellow_pressure() {
  AircraftState& s = aircraft_state;
  s.hyd_press_yellow = s.yellow_pump2_press != 0 ? s.yellow_pump2_press : s.yellow_pump1_press;
}

void show_lamp() {
  const AircraftState& s = aircraft_state;
  const bool building = state.yellow_pump1_state == pressurising || state.yellow_pump2_state == pressurising;
  chain.set_shown(3, on(s.bus_bat_secu_powered) && s.hyd_press_yellow < normal_psi && building);
}

void update() {
  show_selector();
  for (const YellowPump& p : pumps) run_pump(p);
  yellow_pressure();
  show_lamp();
}

constinit auto boxes = kit::boxes(nullptr,  //
                                  kit::position_box<&S::yellow_pump_selector, 1>({0, 12}, {42, 50}),
                                  kit::position_box<&S::yellow_pump_selector, 2>({42, 12}, {42, 50}));

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_pump_yellow_vx =
    kit::header(GaugeId::hydrau_pump_yellow_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
