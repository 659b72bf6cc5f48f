// engstart_vx: the engine start panel. A three-position selector picks the engine (1, centre,
// 2), the start master switch arms the starters, the start push-button asks for a start of the
// selected engine and two push-buttons relight engine 1 or 2 in flight.
//
// The engines are the host's: the panel decides when a start or a relight is allowed and then
// keeps the host's starter turning by sending its starter event in every frame of the attempt,
// while the host spools the engine up. A start lasts until the turbine passes 40 %, until 55
// seconds have gone by, or until one of its conditions goes (master switch, PP.11, start-bus
// voltage). A relight needs no master switch, no start-bus voltage and no tank, only the
// windmilling engine at 12 % or more, the other engine at 80 % or more and 150 kt or more.

#include <algorithm>

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(engstart_vx)

namespace {

using engines::on;

AircraftState& s = aircraft_state;

constexpr uint32_t token_ticks = 0x1;
constexpr uint32_t token_turbine_1 = 0x271;  // percent
constexpr uint32_t token_turbine_2 = 0x284;  // percent
constexpr uint32_t token_airspeed = 0x3d;    // indicated, knots
constexpr uint32_t key_starter_1 = 0x102fc;
constexpr uint32_t key_starter_2 = 0x102fd;

constexpr uint8_t ground_power_volts = 112;
constexpr uint8_t battery_start_volts = 130;
constexpr uint8_t min_start_volts = 112;
constexpr double start_attempt_ticks = 990.0;  // 55 seconds at 18 ticks a second
constexpr double started_pct = 40.0;           // the engine runs on its own above this speed
constexpr double relight_min_airspeed_kt = 150.0;
constexpr double relight_windmill_pct = 12.0;
constexpr double relight_other_engine_pct = 80.0;
constexpr uint8_t relight_press_frames = 10;

// Depths of the chain.
constexpr size_t selector_engine_1 = 1;
constexpr size_t selector_centre = 2;
constexpr size_t selector_engine_2 = 3;
constexpr size_t master_on = 4;
constexpr size_t master_off = 5;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 17968, .at = {0, 0}, .flags = engines::face},
    kit::Icon{.bitmap = 18048, .at = {27, 16}, .flags = engines::hidden_part},  // selector at engine 1
    kit::Icon{.bitmap = 18016, .at = {40, 15}, .flags = engines::part},         // selector at centre
    kit::Icon{.bitmap = 18176, .at = {43, 16}, .flags = engines::hidden_part},  // selector at engine 2
    kit::Icon{.bitmap = 18192, .at = {33, 56}, .flags = engines::hidden_part},  // master switch up, on
    kit::Icon{.bitmap = 18032, .at = {33, 72}, .flags = engines::part},         // master switch down, off
};

// One engine's start sequence and what drives its host starter.
struct StartSequence {
  uint8_t& request;
  uint8_t& timer_armed;
  uint32_t& end_tick;
  uint8_t& starter_engaged;
  const uint8_t& tank_selector;
  uint32_t starter_key;
};

void end_attempt(const StartSequence& e) {
  e.request = 0;
  e.timer_armed = 0;
  e.starter_engaged = 0;
}

void run_start(const StartSequence& e, double tick, double turbine_pct) {
  const bool enabled =
      s.start_bus_voltage >= min_start_volts && on(s.bus_pp11_powered) && on(e.request) && on(s.start_master_switch);
  if (!enabled) {
    // Master switch off, no PP.11 or too little voltage: the attempt stops at once and does
    // not come back when the condition does.
    end_attempt(e);
    return;
  }
  if (e.timer_armed == 0) {
    // The end tick is kept as an unsigned tick count; a host clock outside its range
    // saturates instead of wrapping.
    e.end_tick = kit::saturate<uint32_t>(tick + start_attempt_ticks);
    e.timer_armed = 1;
    e.starter_engaged = 1;
  }
  const bool attempt_running = static_cast<double>(e.end_tick) > tick;
  if (e.tank_selector != 0 && attempt_running) {
    // Without a tank for this engine the lights burn but the starter gets no event.
    e.starter_engaged = 1;
    services::key_event(e.starter_key, 0);
  }
  if (!attempt_running) end_attempt(e);           // 55 seconds gone: the attempt has timed out
  if (turbine_pct > started_pct) end_attempt(e);  // the engine has started
}

void frame() {
  // 1. The relight buttons keep their engine cranking for a few frames after a press.
  if (s.relight_counter_1 > 0) --s.relight_counter_1;
  if (s.relight_counter_2 > 0) --s.relight_counter_2;

  // 2. and 3. The selector and the master switch as they stand.
  const size_t selector = s.start_selector == 1   ? selector_engine_1
                          : s.start_selector == 2 ? selector_engine_2
                                                  : selector_centre;
  chain.show_only({selector_engine_1, selector_centre, selector_engine_2}, selector);
  chain.show_only({master_on, master_off}, on(s.start_master_switch) ? master_on : master_off);

  // 4. Volts offered to the starters: ground power, else the batteries in start position.
  if (on(s.ground_power_connected))
    s.start_bus_voltage = ground_power_volts;
  else if (s.battery_commutator == 2 && s.battery_charge > 0)
    s.start_bus_voltage = battery_start_volts;
  else
    s.start_bus_voltage = 0;

  // 5. to 7. The two start sequences.
  const double tick = services::token(token_ticks);
  const double turbine_1 = services::token(token_turbine_1);
  const double turbine_2 = services::token(token_turbine_2);
  run_start({s.start_request_1, s.start_timer_armed_1, s.start_end_tick_1, s.starter_engaged_1,
             s.engine_1_tank_selector, key_starter_1},
            tick, turbine_1);
  run_start({s.start_request_2, s.start_timer_armed_2, s.start_end_tick_2, s.starter_engaged_2,
             s.engine_2_tank_selector, key_starter_2},
            tick, turbine_2);

  // 8. Relight in flight.
  const double airspeed = services::token(token_airspeed);
  if (!(airspeed >= relight_min_airspeed_kt) || !on(s.bus_pp11_powered)) return;
  if (s.relight_counter_1 >= 1) {
    const double windmill = services::token(token_turbine_1);
    const double other = services::token(token_turbine_2);
    if (windmill >= relight_windmill_pct && other >= relight_other_engine_pct) services::key_event(key_starter_1, 0);
  }
  if (s.relight_counter_2 >= 1) {
    const double other = services::token(token_turbine_1);
    const double windmill = services::token(token_turbine_2);
    if (windmill >= relight_windmill_pct && other >= relight_other_engine_pct) services::key_event(key_starter_2, 0);
  }
}

template <uint8_t Position>
void select_engine() {
  kit::select_position(s.start_selector, Position);
}

template <uint8_t Position>
void set_master_switch() {
  kit::select_position(s.start_master_switch, Position);
}

// The start push-button asks for a start of the selected engine; at the centre it does
// nothing. It makes no sound of its own.
void start_button() {
  if (s.start_selector == 1)
    s.start_request_1 = 1;
  else if (s.start_selector == 2)
    s.start_request_2 = 1;
}

// Each call (the press, then every repeat while held) gives the relight two more frames; a
// counter at rest starts from ten. Held long, the counter stops at its top instead of
// wrapping round to zero and dropping the relight for a frame.
template <uint8_t AircraftState::*Counter>
void relight_button() {
  uint8_t& counter = s.*Counter;
  if (counter == 0) counter = relight_press_frames;
  if (counter >= 1) counter = static_cast<uint8_t>(std::min(counter + 2, 255));
}

constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, uint32_t flags, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = flags, .function = function};
}

constinit auto boxes =
    kit::boxes(nullptr, box({0, 0}, {30, 46}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<select_engine<1>>),
               box({30, 0}, {30, 46}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<select_engine<0>>),
               box({60, 0}, {30, 46}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<select_engine<2>>),
               box({17, 50}, {42, 25}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<set_master_switch<1>>),
               box({17, 75}, {42, 25}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<set_master_switch<0>>),
               box({63, 54}, {42, 42}, CURSOR_HAND, MOUSE_LEFT_REPEAT, kit::mouse<start_button>),
               box({114, 21}, {34, 34}, CURSOR_HAND, MOUSE_LEFT_REPEAT,
                   kit::mouse<relight_button<&AircraftState::relight_counter_1>>),
               box({156, 21}, {34, 34}, CURSOR_HAND, MOUSE_LEFT_REPEAT,
                   kit::mouse<relight_button<&AircraftState::relight_counter_2>>));

}  // namespace

constinit GAUGEHDR gauge_header_engstart_vx = kit::header(GaugeId::engstart_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
