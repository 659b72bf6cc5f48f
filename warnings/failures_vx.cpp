// failures_vx: the start and failures panel. A page of lines, each with its ON and OFF areas:
// the easy start and the cold start, timed failures of the engines (with an airspeed), the
// engine 1 fire, the generators and the green hydraulic circuit, two typical failure events,
// random failures, cancel all, and three automatic modes that keep the engines, the electrical
// network or the hydraulics running. ON selects a line (it lights and VALID lights with it);
// VALID makes every selected line active at once and starts the clocks of the timed failures;
// OFF puts a line off at once. No sound.
//
// Every frame the panel shows its lines and then, in this order, runs the active items: the
// easy start, the cold start, the automatic modes, the minutes still to run of the timed
// failures, and the failures themselves, on the simulated systems and on the host's engines.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engines/engine_fire.h"
#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"
#include "warnings/configurations.h"
#include "warnings/failures_panel.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(failures_vx, warnings::failures_panel, FAILURES_PANEL_STATE)

namespace {

AircraftState& s = aircraft_state;

// Item states.
constexpr uint8_t off = 0;
constexpr uint8_t active = 1;
constexpr uint8_t selected = 2;
constexpr uint8_t valid_lit = 2;

// --- Host interface -------------------------------------------------------------------------

constexpr uint32_t time_token = 0x25c;  // elapsed seconds
constexpr uint32_t airspeed_token = 0x3d;
constexpr uint32_t engine_1_failed_token = engines::engine_1_failed_token;
constexpr uint32_t engine_2_failed_token = 0x23e;
constexpr uint32_t engine_1_thrust_speed_token = 0x270;
constexpr uint32_t engine_1_speed_token = 0x271;
constexpr uint32_t engine_2_thrust_speed_token = 0x283;
constexpr uint32_t engine_2_speed_token = 0x284;
constexpr uint32_t main_exit_token = 0x364;
constexpr uint32_t flap_angle_token = 0x38b;

constexpr uint32_t key_engine_1_failure = engines::key_engine_1_failure;
constexpr uint32_t key_engine_2_failure = 0x1030a;
constexpr uint32_t key_engine_1_starter = 0x102fc;
constexpr uint32_t key_engine_2_starter = 0x102fd;
constexpr uint32_t key_select_main_exit = 0x10355;
constexpr uint32_t key_toggle_exit = 0x10002;

// --- The lines ------------------------------------------------------------------------------

constexpr uint8_t* easy_start = &state.fail_sel_easy_start;
constexpr uint8_t* cold_start = &state.fail_sel_cold_start;
constexpr uint8_t* engine_1_fail = &aircraft_state.fail_sel_engine_1_fail;
constexpr uint8_t* engine_1_fire = &state.fail_sel_engine_1_fire;
constexpr uint8_t* engine_2_fail = &state.fail_sel_engine_2_fail;
constexpr uint8_t* engines_autostart = &state.fail_sel_engines_autostart;
constexpr uint8_t* gen_1_fail = &state.fail_sel_gen_1_fail;
constexpr uint8_t* gen_2_fail = &state.fail_sel_gen_2_fail;
constexpr uint8_t* elec_auto = &state.fail_sel_elec_auto;
constexpr uint8_t* green_circuit_fail = &state.fail_sel_green_circuit_fail;
constexpr uint8_t* hyd_air_auto = &state.fail_sel_hyd_air_auto;
constexpr uint8_t* typical_events_1 = &state.fail_sel_typical_events_1;
constexpr uint8_t* typical_events_2 = &state.fail_sel_typical_events_2;
constexpr uint8_t* random_failures = &state.fail_sel_random;
constexpr uint8_t* cancel_all = &state.fail_sel_cancel_all;

constexpr std::array<uint8_t*, 15> items = {easy_start,       cold_start,         engine_1_fail, engine_1_fire,
                                            engine_2_fail,    engines_autostart,  gen_1_fail,    gen_2_fail,
                                            elec_auto,        green_circuit_fail, hyd_air_auto,  typical_events_1,
                                            typical_events_2, random_failures,    cancel_all};

bool is_active(const uint8_t* item) { return *item == active; }

// A timed failure is due once its minutes have run from its VALID and, for an engine, once the
// aircraft flies at least as fast as the speed set.
struct TimedFailure {
  uint8_t* item;
  uint8_t* minutes;
  uint8_t* knots;  // none: no airspeed to wait for
  uint8_t* shown;  // minutes still to run, as the panel shows them
  uint16_t* valid_s;
};

constexpr TimedFailure engine_1_fail_timing{engine_1_fail, &state.fail_engine_1_fail_minutes,
                                            &state.fail_engine_1_fail_knots, &state.fail_engine_1_fail_shown,
                                            &state.fail_engine_1_fail_valid_s};
constexpr TimedFailure engine_1_fire_timing{engine_1_fire, &state.fail_engine_1_fire_minutes,
                                            &state.fail_engine_1_fire_knots, &state.fail_engine_1_fire_shown,
                                            &state.fail_engine_1_fire_valid_s};
constexpr TimedFailure engine_2_fail_timing{engine_2_fail, &state.fail_engine_2_fail_minutes,
                                            &state.fail_engine_2_fail_knots, &state.fail_engine_2_fail_shown,
                                            &state.fail_engine_2_fail_valid_s};
constexpr TimedFailure gen_1_fail_timing{gen_1_fail, &state.fail_gen_1_fail_minutes, nullptr,
                                         &state.fail_gen_1_fail_shown, &state.fail_gen_1_fail_valid_s};
constexpr TimedFailure gen_2_fail_timing{gen_2_fail, &state.fail_gen_2_fail_minutes, nullptr,
                                         &state.fail_gen_2_fail_shown, &state.fail_gen_2_fail_valid_s};
constexpr TimedFailure green_circuit_fail_timing{green_circuit_fail, &state.fail_green_circuit_fail_minutes, nullptr,
                                                 &state.fail_green_circuit_fail_shown,
                                                 &state.fail_green_circuit_fail_valid_s};

constexpr std::array<const TimedFailure*, 6> timed_failures = {&engine_1_fail_timing, &engine_1_fire_timing,
                                                               &engine_2_fail_timing, &gen_1_fail_timing,
                                                               &gen_2_fail_timing,    &green_circuit_fail_timing};

double due_at(const TimedFailure& f) { return static_cast<double>(*f.valid_s) + 60.0 * *f.minutes; }

bool due(const TimedFailure& f, double now, double airspeed) {
  return due_at(f) <= now && (f.knots == nullptr || *f.knots <= airspeed);
}

// --- Elements -------------------------------------------------------------------------------

constexpr uint32_t overlay_flags = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE;  // 0x40000006
constexpr uint32_t number_flags = IMAGE_USE_BRIGHT | IMAGE_USE_ERASE;
constexpr uint32_t page_flags = IMAGE_USE_BRIGHT | IMAGE_USE_TRANSPARENCY;  // 0x5

constexpr kit::Icon overlay(uint32_t bitmap, int32_t x, int32_t y) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = overlay_flags};
}

// A number of the page, "%3d".
template <uint8_t* Value>
double number(ELEMENT_STRING* e) {
  std::snprintf(e->string, e->max_string_length + 1, "%3d", *Value);
  return *Value;
}

template <uint8_t* Value>
constexpr kit::String number_at(int32_t x, int32_t y) {
  return kit::String{.at = {x, y}, .flags = number_flags, .value = number<Value>, .size = {40, 20}};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 26432, .at = {0, 0}, .flags = page_flags},  // 0 page
    overlay(26448, 908, 691),                                              // 1 VALID
    overlay(26960, 946, 581),                                              // 2 hydr./air auto
    overlay(26688, 946, 465),                                              // 3 elec auto
    overlay(26704, 946, 363),                                              // 4 never shown
    overlay(26720, 946, 249),                                              // 5 engines autostart
    overlay(26624, 105, 789),                                              // 6 cancel all
    overlay(26992, 105, 738),                                              // 7 random
    overlay(26928, 105, 713),                                              // 8 typical events 2
    overlay(26912, 105, 688),                                              // 9 typical events 1
    overlay(26976, 202, 619),                                              // 10 never shown
    overlay(26976, 202, 594),                                              // 11 never shown
    overlay(26976, 202, 569),                                              // 12 green circuit
    overlay(26944, 106, 571),                                              // 13 HYDRAU
    overlay(26496, 202, 490),                                              // 14 gen 2
    overlay(26480, 202, 465),                                              // 15 gen 1
    overlay(26672, 107, 467),                                              // 16 ELEC
    overlay(26464, 105, 377),                                              // 17 never shown
    overlay(26752, 238, 314),                                              // 18 never shown
    overlay(26736, 238, 291),                                              // 19 engine 2 fail
    overlay(26896, 107, 292),                                              // 20 ENGINE 2
    overlay(26752, 238, 232),                                              // 21 engine 1 fire
    overlay(26736, 238, 209),                                              // 22 engine 1 fail
    overlay(26880, 107, 210),                                              // 23 ENGINE 1
    overlay(26640, 106, 149),                                              // 24 COLD START
    overlay(26656, 107, 99),                                               // 25 EASY START
    number_at<&state.fail_engine_1_fail_shown>(360, 203),                  // 26
    number_at<&state.fail_engine_1_fail_knots>(567, 203),                  // 27
    number_at<&state.fail_engine_1_fire_shown>(360, 229),                  // 28
    number_at<&state.fail_engine_1_fire_knots>(567, 229),                  // 29
    number_at<&state.fail_engine_2_fail_shown>(360, 285),                  // 30
    number_at<&state.fail_engine_2_fail_knots>(567, 285),                  // 31
    number_at<&state.fail_gen_2_fail_shown>(396, 485),                     // 32
    number_at<&state.fail_gen_1_fail_shown>(396, 459),                     // 33
    number_at<&state.fail_green_circuit_fail_shown>(481, 564),             // 34
};

constexpr size_t valid_lamp = 1;

// A line's overlay shows while its item, or either of a heading's two items, is selected or
// active.
struct Overlay {
  size_t depth;
  uint8_t* item;
  uint8_t* other_item;  // none for a single line
};

constexpr std::array<Overlay, 19> overlays = {{
    {25, easy_start, nullptr},      {24, cold_start, nullptr},         {23, engine_1_fail, engine_1_fire},
    {22, engine_1_fail, nullptr},   {21, engine_1_fire, nullptr},      {20, engine_2_fail, nullptr},
    {19, engine_2_fail, nullptr},   {16, gen_1_fail, gen_2_fail},      {15, gen_1_fail, nullptr},
    {14, gen_2_fail, nullptr},      {13, green_circuit_fail, nullptr}, {12, green_circuit_fail, nullptr},
    {9, typical_events_1, nullptr}, {8, typical_events_2, nullptr},    {7, random_failures, nullptr},
    {6, cancel_all, nullptr},       {5, engines_autostart, nullptr},   {3, elec_auto, nullptr},
    {2, hyd_air_auto, nullptr},
}};

// --- Mouse ----------------------------------------------------------------------------------

template <uint8_t* Value>
void value_down() {
  if (*Value > 0) --*Value;
}

// An 8-bit value: 255 goes round to 0.
template <uint8_t* Value>
void value_up() {
  ++*Value;
}

template <uint8_t* Item>
void select_item() {
  if (*Item == off) *Item = selected;
}

template <uint8_t* Item>
void put_off() {
  *Item = off;
}

uint8_t item_sum() {
  unsigned sum = 0;
  for (const uint8_t* item : items) sum += *item;
  return kit::saturate<uint8_t>(sum);
}

// VALID: every selected line becomes active at once; a timed failure's clock starts now, in
// whole seconds of host time.
void validate() {
  if (state.fail_valid_pending != valid_lit) return;
  const double now = services::token(time_token);
  state.fail_valid_pending = 0;
  for (const TimedFailure* f : timed_failures)
    if (*f->item == selected) *f->valid_s = kit::saturate<uint16_t>(std::trunc(now));
  for (uint8_t* item : items)
    if (*item == selected) *item = active;
  state.fail_item_snapshot = item_sum();
}

void exit_panel() { services::panel_window_toggle(panel_ident::failures); }

constexpr PIXPOINT area_size{67, 28};

// An area of the page with its action; most are 67 x 28, single clicks, with the hand.
template <auto Action>
constexpr kit::Box area_box(PIXPOINT at, uint32_t cursor = CURSOR_HAND, uint32_t flags = MOUSE_LEFTSINGLE,
                            PIXPOINT size = area_size) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = flags, .function = kit::mouse<Action>};
}

// The minutes and knots repeat while held.
template <uint8_t* Value>
constexpr kit::Box down_box(PIXPOINT at) {
  return area_box<value_down<Value>>(at, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT);
}

template <uint8_t* Value>
constexpr kit::Box up_box(PIXPOINT at) {
  return area_box<value_up<Value>>(at, CURSOR_UPARROW, MOUSE_LEFT_REPEAT);
}

template <uint8_t* Item>
constexpr kit::Box on_box(PIXPOINT at) {
  return area_box<select_item<Item>>(at);
}

template <uint8_t* Item>
constexpr kit::Box off_box(PIXPOINT at) {
  return area_box<put_off<Item>>(at);
}

template <auto Action>
constexpr kit::Box button_box(PIXPOINT at) {
  return area_box<Action>(at, CURSOR_HAND, MOUSE_LEFTSINGLE, {179, 45});
}

// A value's down and up areas side by side, and a line's ON and OFF areas.
#define FAILURES_VALUE_AREAS(value, down_x, up_x, y) down_box<value>({down_x, y}), up_box<value>({up_x, y})
#define FAILURES_LINE_AREAS(item, on_x, off_x, y) on_box<item>({on_x, y}), off_box<item>({off_x, y})
constinit auto boxes = kit::boxes(
    nullptr,
    // the minutes and knots of the timed failures
    FAILURES_VALUE_AREAS(&state.fail_engine_1_fail_minutes, 322, 389, 202),
    FAILURES_VALUE_AREAS(&state.fail_engine_1_fail_knots, 525, 592, 202),
    FAILURES_VALUE_AREAS(&state.fail_engine_1_fire_minutes, 322, 389, 230),
    FAILURES_VALUE_AREAS(&state.fail_engine_1_fire_knots, 525, 592, 230),
    FAILURES_VALUE_AREAS(&state.fail_engine_2_fail_minutes, 322, 389, 284),
    FAILURES_VALUE_AREAS(&state.fail_engine_2_fail_knots, 525, 592, 284),
    FAILURES_VALUE_AREAS(&state.fail_gen_1_fail_minutes, 358, 425, 458),
    FAILURES_VALUE_AREAS(&state.fail_gen_2_fail_minutes, 358, 425, 486),
    FAILURES_VALUE_AREAS(&state.fail_green_circuit_fail_minutes, 442, 509, 561),
    // ON and OFF of every line
    FAILURES_LINE_AREAS(engine_1_fail, 763, 830, 202), FAILURES_LINE_AREAS(engine_1_fire, 763, 830, 230),
    FAILURES_LINE_AREAS(engine_2_fail, 763, 830, 284), FAILURES_LINE_AREAS(gen_1_fail, 763, 830, 458),
    FAILURES_LINE_AREAS(gen_2_fail, 763, 830, 486), FAILURES_LINE_AREAS(green_circuit_fail, 763, 830, 561),
    FAILURES_LINE_AREAS(typical_events_1, 610, 677, 678), FAILURES_LINE_AREAS(typical_events_2, 610, 677, 706),
    FAILURES_LINE_AREAS(random_failures, 610, 677, 734), FAILURES_LINE_AREAS(cancel_all, 610, 677, 783),
    FAILURES_LINE_AREAS(easy_start, 923, 990, 93), FAILURES_LINE_AREAS(cold_start, 923, 990, 143),
    FAILURES_LINE_AREAS(engines_autostart, 923, 990, 277), FAILURES_LINE_AREAS(elec_auto, 923, 990, 490),
    FAILURES_LINE_AREAS(hyd_air_auto, 923, 990, 605),
    // VALID and EXIT
    button_box<validate>({908, 691}), button_box<exit_panel>({908, 757}));
#undef FAILURES_VALUE_AREAS
#undef FAILURES_LINE_AREAS

// --- The frame ------------------------------------------------------------------------------

// 1. Each line lit while selected or active, VALID while a selection waits.
void show_lines() {
  for (const Overlay& o : overlays)
    chain.set_shown(o.depth, *o.item >= active || (o.other_item != nullptr && *o.other_item >= active));
  chain.set_shown(valid_lamp, state.fail_valid_pending == valid_lit);
}

// 2. A sum above the snapshot is a new selection: VALID lights. A lower sum (a line put off or
// ended by itself) becomes the snapshot.
void watch_selection(uint8_t sum) {
  if (sum > state.fail_item_snapshot)
    state.fail_valid_pending = valid_lit;
  else if (sum < state.fail_item_snapshot)
    state.fail_item_snapshot = sum;
}

// A line the panel makes active by itself, not the crew. The snapshot takes it along: VALID is
// for the crew's selections only.
void activate_by_panel(uint8_t* item) {
  if (*item != off) return;
  *item = active;
  ++state.fail_item_snapshot;
}

void clear(std::initializer_list<uint8_t*> lines) {
  for (uint8_t* item : lines) *item = off;
}

// The starts of the easy start and of the engines autostart, on ground power: engine 2 is
// cranked first, engine 1 once engine 2 turns above 15 %; each HP cock opens at 20 %. With
// both engines at 20 % the network goes over to the generators and the start is over.
void start_engines(bool then_ready_to_fly) {
  const double engine_1_thrust = services::token(engine_1_thrust_speed_token);
  const double engine_2_thrust = services::token(engine_2_thrust_speed_token);
  const double engine_1 = services::token(engine_1_speed_token);
  const double engine_2 = services::token(engine_2_speed_token);
  const bool ground_power = s.ground_power_connected == 1;
  if (engine_2 <= 25.0) {
    if (ground_power) services::key_event(key_engine_2_starter, 0);
    if (engine_2 >= 20.0) s.hp_cock_open_2 = 1;
  }
  if (engine_1 <= 25.0 && engine_2_thrust > 15.0) {
    if (ground_power) services::key_event(key_engine_1_starter, 0);
    if (engine_1 >= 20.0) s.hp_cock_open_1 = 1;
  }
  if (engine_1_thrust >= 20.0 && engine_2_thrust >= 20.0) {
    warnings::apply(warnings::engines_running);
    if (then_ready_to_fly) warnings::apply(warnings::ready_to_fly);
    state.fail_sel_easy_start = off;
  }
}

// 3. The easy start: the aircraft closed up, every failure cleared, every system in its
// running position, then the engines started.
void run_easy_start() {
  if (services::token(main_exit_token) == 1.0) {
    services::key_event(key_select_main_exit, 0);
    services::key_event(key_toggle_exit, 0);
  }
  if (s.forward_door_open_value > 0.0) s.forward_door_command = 0;
  s.stairs_request = 0;
  clear({engine_1_fail, engine_2_fail});
  s.engine_1_fire_state = engines::no_fire;
  clear({engine_1_fire, gen_1_fail, gen_2_fail, green_circuit_fail, cold_start, engines_autostart});
  warnings::apply(warnings::electrical_on_ground_power);
  warnings::apply(warnings::feed_and_hydraulics_ready);
  warnings::apply(warnings::cabin_and_lights_on);
  start_engines(true);
}

// 4. The cold start, on the ground or not.
void run_cold_start() {
  warnings::apply(warnings::cold_configuration);
  s.ralt_switch_on = 0;
  state.fail_sel_cold_start = off;
}

// 5. The engines autostart keeps the engines' systems running and the failures away.
void run_engines_autostart() {
  clear({engine_1_fail, engine_2_fail, engine_1_fire, gen_1_fail, gen_2_fail, green_circuit_fail, easy_start,
         cold_start});
  warnings::apply(warnings::electrical_on_ground_power);
  warnings::apply(warnings::feed_and_hydraulics_ready);
  start_engines(false);
}

// 6. Elec auto keeps the network on ground power.
void run_elec_auto() {
  clear({gen_1_fail, gen_2_fail, cold_start});
  warnings::apply(warnings::electrical_on_ground_power);
}

// 7. Hydr./air auto answers a green circuit failure with the yellow and red pumps.
void run_hyd_air_auto() {
  if (*green_circuit_fail == off) return;
  s.yellow_selector = 2;
  s.red_pump_switch = 1;
}

// 8. The minutes still to run, a started minute counting as a whole one, down to 0 once due;
// a line not active shows the minutes set.
void count_down_minutes(double now) {
  for (const TimedFailure* f : timed_failures) {
    if (!is_active(f->item)) {
      *f->shown = *f->minutes;
    } else if (due_at(*f) > now && *f->shown > 0) {
      const double remaining = *f->minutes - (now - *f->valid_s) / 60.0;
      *f->shown = kit::saturate<uint8_t>(std::trunc(remaining + 0.99));
    }
  }
}

// The host's engine failure event toggles the failure and the host answers on its next frame:
// one event an engine and frame, only while the host's engine runs.
struct HostEngineFailure {
  uint32_t key;
  double failed;  // the host's failed token, as read this frame
  bool sent = false;

  void fail() {
    if (sent || failed != 0.0) return;
    services::key_event(key, 1);
    sent = true;
  }
};

void start_engine_1_fire() {
  if (s.engine_1_fire_state == engines::no_fire) s.engine_1_fire_state = engines::burning;
}

// The generator overheat faults the panel raises. The crew acknowledges one by setting the
// breaker to "COUPE" (2); a fault that goes on is not raised again over the acknowledgement.
struct OverheatAcknowledged {
  bool gen1 = s.gen1_overheat_fault == 2;
  bool gen2 = s.gen2_overheat_fault == 2;

  void keep() const {
    if (gen1 && s.gen1_overheat_fault == 1) s.gen1_overheat_fault = 2;
    if (gen2 && s.gen2_overheat_fault == 1) s.gen2_overheat_fault = 2;
  }
};

void generator_failure(const TimedFailure& f, uint8_t& fault, double now) {
  if (is_active(f.item)) {
    *elec_auto = off;
    if (due(f, now, 0.0)) fault = 1;
  } else {
    fault = 0;
  }
}

// --- Random failures --------------------------------------------------------------------------
//
// Every 1080 seconds of host time one of nine failures is drawn and then applied every frame.
// A counter stepping 1..9 every frame, read when the draw time comes, would be random only
// through a wandering frame rate: on a host that keeps a steady 18 frames a second it fails the
// same way for the same moment of VALID and another way one frame later. The draw comes instead
// from a small generator of the module's own, a 32-bit linear congruential one whose state is
// failures_random_seed: a flight (or a scenario) that sets the seed always draws the same
// failures at the same times, another seed draws others. No clock and no library generator.

constexpr uint32_t random_period_s = 1080;

uint8_t draw_random_failure() {
  uint32_t& seed = state.failures_random_seed;
  seed = seed * 1664525u + 1013904223u;
  return static_cast<uint8_t>(1 + (seed >> 16) % 9);  // the high bits are the well-mixed ones
}

// The next draw time, whole periods later and past now: a panel switched on late draws once,
// not once a frame until its clock has caught up.
void schedule_next_draw(double now) {
  const double next = state.fail_random_next_s;
  const double periods = std::floor((now - next) / random_period_s) + 1.0;
  state.fail_random_next_s = kit::saturate<uint32_t>(next + periods * random_period_s);
}

void apply_random_failure(HostEngineFailure& engine_1, HostEngineFailure& engine_2) {
  switch (state.fail_random_choice) {
    case 1:
      // The engine 1 failure is held through its line, as the fire lamp expects of a failure
      // the panel means: otherwise the fire lamp would undo it every other frame.
      activate_by_panel(engine_1_fail);
      engine_1.fail();
      break;
    case 2:
    case 4: start_engine_1_fire(); break;
    case 3: engine_2.fail(); break;
    case 5: s.gen1_overheat_fault = 1; break;
    case 6: s.gen2_overheat_fault = 1; break;
    case 7:
    case 8:
    case 9:
      s.hyd_green_pump1_failed = 1;
      s.hyd_green_pump2_failed = 1;
      break;
    default: break;
  }
}

void random_failure(double now, HostEngineFailure& engine_1, HostEngineFailure& engine_2) {
  if (!is_active(random_failures)) {
    state.fail_random_next_s = random_period_s;
    return;
  }
  *elec_auto = off;
  *hyd_air_auto = off;
  if (now >= state.fail_random_next_s) {
    state.fail_random_choice = draw_random_failure();
    schedule_next_draw(now);
  }
  apply_random_failure(engine_1, engine_2);
}

// --- 9. The failures ----------------------------------------------------------------------

constexpr double events_2_fire_above_kt = 130.0;
constexpr double events_2_generator_flaps_above_deg = 15.0;

// Typical events 2: an engine 1 fire once past 130 kt on the take-off run, and the right
// generator overheating with the flaps out on the approach.
void typical_events_2_failures(double airspeed) {
  *elec_auto = off;
  *hyd_air_auto = off;
  *random_failures = off;
  if (airspeed > events_2_fire_above_kt && state.fail_events_2_latch == 0) {
    state.fail_events_2_latch = 1;
    activate_by_panel(engine_1_fire);
  }
  if (services::token(flap_angle_token) > events_2_generator_flaps_above_deg) s.gen2_overheat_fault = 1;
}

void cancel_all_failures() {
  clear({engine_1_fail, engine_2_fail, engine_1_fire});
  s.engine_1_fire_state = engines::no_fire;
  clear({gen_1_fail, gen_2_fail, green_circuit_fail, typical_events_1, typical_events_2});
  s.hyd_green_leak = 0;
  state.fail_events_2_latch = 0;
  *cancel_all = off;
}

void apply_failures(double now) {
  const double airspeed = services::token(airspeed_token);
  HostEngineFailure engine_1{key_engine_1_failure, services::token(engine_1_failed_token)};
  HostEngineFailure engine_2{key_engine_2_failure, services::token(engine_2_failed_token)};
  const OverheatAcknowledged acknowledged;

  if (is_active(engine_1_fail) && due(engine_1_fail_timing, now, airspeed)) engine_1.fail();
  if (is_active(engine_2_fail) && due(engine_2_fail_timing, now, airspeed)) engine_2.fail();
  if (is_active(engine_1_fire) && due(engine_1_fire_timing, now, airspeed)) start_engine_1_fire();
  generator_failure(gen_1_fail_timing, s.gen1_overheat_fault, now);
  generator_failure(gen_2_fail_timing, s.gen2_overheat_fault, now);
  if (is_active(green_circuit_fail)) {
    *hyd_air_auto = off;
    if (due(green_circuit_fail_timing, now, airspeed)) s.hyd_green_low_level_failure = 1;
  } else {
    s.hyd_green_low_level_failure = 0;
  }
  random_failure(now, engine_1, engine_2);
  if (is_active(typical_events_2)) typical_events_2_failures(airspeed);
  if (is_active(typical_events_1)) s.hyd_green_leak = 1;
  if (is_active(cancel_all)) cancel_all_failures();
  acknowledged.keep();
}

void frame() {
  show_lines();
  const uint8_t sum = item_sum();
  state.fail_item_sum = sum;
  watch_selection(sum);
  if (is_active(easy_start)) run_easy_start();
  if (is_active(cold_start)) run_cold_start();
  if (is_active(engines_autostart)) run_engines_autostart();
  if (is_active(elec_auto)) run_elec_auto();
  if (is_active(hyd_air_auto)) run_hyd_air_auto();
  const double now = services::token(time_token);
  count_down_minutes(now);
  apply_failures(now);
  if (sum == state.fail_item_snapshot) state.fail_valid_pending = 0;
}

}  // namespace

constinit GAUGEHDR gauge_header_failures_vx = kit::header(GaugeId::failures_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
