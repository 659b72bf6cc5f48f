// hydrau_gbvalves_vx: the isolation valves of the green and blue systems ("ROBINETS
// D'ISOLEMENT HYDRAULIQUE"), two "VERT" then two "BLEU", under one guard, with their flow
// indicators, and the four engine-driven pumps behind them.
//
// Each of the two systems has a pump on each engine (pump 1 on engine 1, pump 2 on engine 2)
// feeding through its own isolation valve; the system's pressure is the higher of its two
// pumps. A valve switch at "O" drives its valve open one step a frame, at "F" shut, 30 steps
// from shut to fully open, on PP.11 only: without PP.11 the valves stay where they are.
//
// A pump delivers while its valve is at least two thirds open (travel 20), its engine turns
// at 20 % or more, its reservoir holds more than 20 and it has not failed. It builds 30 psi a
// frame to 2550, then its regulator brings it back 15 psi a frame to a steady 2500. A pump
// that stops delivering loses 15 psi a frame; delivering again it is back at 2500 at once,
// unless it had already run out, from where it builds up again.
//
// The guard holds the four switches at "O": the first click below a switch only lifts it. A
// click above a shut valve opens it, guard or not; above an open valve it closes a lifted
// guard ("CACHEMETAL").
//
// The flow indicators, on PP.11, show the valve fully open or shut, and nothing in between.

#include <array>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel {

// pump_*_overshoot: 0 while the pump builds up, 1 once it has reached 2550 and settled.
#define HYDRAU_GBVALVES_STATE(X)       \
  X(uint8_t, pump_green1_overshoot, 0) \
  X(uint8_t, pump_green2_overshoot, 0) \
  X(uint8_t, pump_blue1_overshoot, 0)  \
  X(uint8_t, pump_blue2_overshoot, 0)
TARNOPEL_GAUGE_STATE(hydrau_gbvalves_vx, HYDRAU_GBVALVES_STATE)

namespace {

using hydraulics::hidden_part;
using hydraulics::icon;
using hydraulics::on;
using hydraulics::part;
using S = AircraftState;

constexpr uint8_t valve_shut = 0;
constexpr uint8_t valve_open = 30;
constexpr uint8_t delivering_travel = 20;
constexpr double delivering_engine_pct = 20.0;

constexpr uint16_t overshoot_psi = 2550;
constexpr uint16_t steady_psi = 2500;
constexpr uint16_t build_up_step = 30;
constexpr uint16_t settle_step = 15;
constexpr uint16_t decay_step = 15;

constexpr uint32_t flow_flags = IMAGE_HIDDEN | hydraulics::needle_art;  // 0x40004003

constexpr kit::Icon flow(uint32_t bitmap, int32_t x, int32_t y) { return icon(bitmap, x, y, flow_flags); }

constinit kit::Chain chain{
    hydraulics::face(2160),
    flow(2320, 43, 120),  // 1 green 1 flow: shut
    flow(2336, 43, 120),  // 2 green 1 flow: open
    flow(2320, 121, 116),
    flow(2336, 121, 116),
    flow(2320, 200, 113),
    flow(2336, 200, 113),
    flow(2320, 282, 108),
    flow(2336, 282, 108),               // 8 blue 2 flow: open
    icon(29984, 14, 55, hidden_part),   // 9 green 1 switch at "F"
    icon(2096, 17, 39, part),           // 10 green 1 switch at "O"
    icon(30000, 89, 52, hidden_part),   // 11 green 2 "F"
    icon(2096, 92, 34, part),           // 12 green 2 "O"
    icon(30016, 173, 49, hidden_part),  // 13 blue 1 "F"
    icon(2144, 170, 31, part),          // 14 blue 1 "O"
    icon(30032, 251, 45, hidden_part),  // 15 blue 2 "F"
    icon(2144, 248, 27, part),          // 16 blue 2 "O"
    icon(2304, 3, 82, hidden_part),     // 17 guard lifted
    icon(2176, 0, 45, hidden_part),     // 18 guard closed
};

constexpr size_t guard_lifted_image = 17;
constexpr size_t guard_closed_image = 18;

// Valve k = 1..4: green 1, green 2, blue 1, blue 2.
struct Valve {
  uint8_t S::*open;
  uint8_t S::*travel;
  size_t flow_shut_image, flow_open_image;
  size_t switch_shut_image, switch_open_image;
};

constexpr Valve valve(size_t k, uint8_t S::*open, uint8_t S::*travel) {
  return Valve{open, travel, 2 * k - 1, 2 * k, 7 + 2 * k, 8 + 2 * k};
}

constexpr std::array<Valve, 4> valves{
    valve(1, &S::hyd_valve_green1_open, &S::hyd_valve_green1_travel),
    valve(2, &S::hyd_valve_green2_open, &S::hyd_valve_green2_travel),
    valve(3, &S::hyd_valve_blue1_open, &S::hyd_valve_blue1_travel),
    valve(4, &S::hyd_valve_blue2_open, &S::hyd_valve_blue2_travel),
};

struct EnginePump {
  uint16_t S::*pressure;
  uint8_t S::*valve_travel;
  uint32_t engine_speed_token;
  uint16_t S::*reservoir_level;
  uint8_t S::*failed;
  uint8_t State::*overshoot;
};

constexpr std::array<EnginePump, 4> pumps{{
    {&S::hyd_pump_green1_press, &S::hyd_valve_green1_travel, hydraulics::token::engine_1_speed, &S::hyd_level_green,
     &S::hyd_green_pump1_failed, &State::pump_green1_overshoot},
    {&S::hyd_pump_green2_press, &S::hyd_valve_green2_travel, hydraulics::token::engine_2_speed, &S::hyd_level_green,
     &S::hyd_green_pump2_failed, &State::pump_green2_overshoot},
    {&S::hyd_pump_blue1_press, &S::hyd_valve_blue1_travel, hydraulics::token::engine_1_speed, &S::hyd_level_blue,
     &S::hyd_blue_pump1_failed, &State::pump_blue1_overshoot},
    {&S::hyd_pump_blue2_press, &S::hyd_valve_blue2_travel, hydraulics::token::engine_2_speed, &S::hyd_level_blue,
     &S::hyd_blue_pump2_failed, &State::pump_blue2_overshoot},
}};

bool pp11() { return on(aircraft_state.bus_pp11_powered); }

void show_guard() {
  const bool lifted = on(aircraft_state.hyd_valve_guard_open);
  chain.set_shown(guard_lifted_image, lifted);
  chain.set_shown(guard_closed_image, !lifted);
}

// The switch image, and the valve running toward the switch's position on PP.11.
void drive_valve(const Valve& v) {
  AircraftState& s = aircraft_state;
  uint8_t& travel = s.*v.travel;
  const bool open = on(s.*v.open);
  chain.set_shown(v.switch_open_image, open);
  chain.set_shown(v.switch_shut_image, !open);
  if (!pp11()) return;
  if (open && travel < valve_open) ++travel;
  if (!open && travel > valve_shut) --travel;
}

bool delivers(const EnginePump& p) {
  const AircraftState& s = aircraft_state;
  return s.*p.valve_travel >= delivering_travel && services::token(p.engine_speed_token) >= delivering_engine_pct &&
         s.*p.reservoir_level > hydraulics::starving_level && !on(s.*p.failed);
}

void build_up(uint16_t& pressure, uint8_t& overshoot) {
  if (pressure < overshoot_psi && !on(overshoot)) {
    pressure += build_up_step;
    return;
  }
  overshoot = 1;
  pressure = pressure > steady_psi ? static_cast<uint16_t>(pressure - settle_step) : steady_psi;
}

void decay(uint16_t& pressure, uint8_t& overshoot) {
  if (pressure < decay_step) {
    pressure = 0;
    overshoot = 0;
    return;
  }
  pressure -= decay_step;
}

void run_pump(const EnginePump& p) {
  uint16_t& pressure = aircraft_state.*p.pressure;
  uint8_t& overshoot = state.*p.overshoot;
  if (delivers(p))
    build_up(pressure, overshoot);
  else
    decay(pressure, overshoot);
}

void show_flow(const Valve& v) {
  const uint8_t travel = aircraft_state.*v.travel;
  chain.set_shown(v.flow_open_image, pp11() && travel == valve_open);
  chain.set_shown(v.flow_shut_image, pp11() && travel == valve_shut);
}

void system_pressures() {
  AircraftState& s = aircraft_state;
  s.hyd_press_green = std::max(s.hyd_pump_green1_press, s.hyd_pump_green2_press);
  s.hyd_press_blue = std::max(s.hyd_pump_blue1_press, s.hyd_pump_blue2_press);
}

void update() {
  show_guard();
  for (const Valve& v : valves) drive_valve(v);
  for (const EnginePump& p : pumps) run_pump(p);
  for (const Valve& v : valves) show_flow(v);
  system_pressures();
}

// Above the switch: opens a shut valve, guard or not; over an open valve the lifted guard
// closes.
template <size_t K>
void valve_up() {
  AircraftState& s = aircraft_state;
  if (kit::select_position(s.*valves[K].open, 1)) return;
  if (on(s.hyd_valve_guard_open)) {
    sound::play(s.sound_cachemetal);
    s.hyd_valve_guard_open = 0;
  }
}

// Below the switch: lifts a closed guard; else shuts an open valve.
template <size_t K>
void valve_down() {
  AircraftState& s = aircraft_state;
  if (!on(s.hyd_valve_guard_open)) {
    s.hyd_valve_guard_open = 1;
    return;
  }
  kit::select_position(s.*valves[K].open, valve_shut);
}

template <size_t K>
constexpr std::array<kit::Box, 2> valve_boxes(PIXPOINT up_at, PIXPOINT down_at) {
  return {kit::Box{.at = up_at,
                   .size = {50, 45},
                   .cursor = CURSOR_UPARROW,
                   .flags = MOUSE_LEFTSINGLE,
                   .function = kit::mouse<valve_up<K>>},
          kit::Box{.at = down_at,
                   .size = {50, 45},
                   .cursor = CURSOR_DOWNARROW,
                   .flags = MOUSE_LEFTSINGLE,
                   .function = kit::mouse<valve_down<K>>}};
}

constexpr auto green1 = valve_boxes<0>({21, 15}, {21, 60});
constexpr auto green2 = valve_boxes<1>({90, 10}, {90, 55});
constexpr auto blue1 = valve_boxes<2>({167, 4}, {167, 49});
constexpr auto blue2 = valve_boxes<3>({248, 0}, {248, 45});

constinit auto boxes =
    kit::boxes(nullptr, green1[0], green1[1], green2[0], green2[1], blue1[0], blue1[1], blue2[0], blue2[1]);

}  // namespace

constinit GAUGEHDR gauge_header_hydrau_gbvalves_vx =
    kit::header(GaugeId::hydrau_gbvalves_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
