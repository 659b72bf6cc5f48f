// air_mainvalves_vx: the two main air valves, which let the engines' bleed air into the
// air-conditioning, each with its guarded switch and its position flag; and the bleed air
// itself, which an engine gives from 30 % turbine speed.
//
// The first click on a closed guard only lifts it; with the guard lifted the switch can be shut.
// Clicking open on a switch already open closes the guard over it ("CACHEMETAL"). On PP.11 a
// valve shuts 2 a frame and opens 1 a frame (about 5.6 s); without PP.11 it stays where it is
// and its flag shows the striped picture, as it does between its ends.

#include "environment/environment_panel.h"

namespace tarnopel {

// The guards: 0 closed over the switch, 1 lifted.
#define AIR_MAINVALVES_STATE(X)            \
  X(uint8_t, main_air_valve_guard_left, 0) \
  X(uint8_t, main_air_valve_guard_right, 0)
TARNOPEL_GAUGE_STATE(air_mainvalves_vx, AIR_MAINVALVES_STATE)

namespace {

namespace env = environment;

constexpr double bleed_speed_pct = 30.0;
constexpr int shut_step = 2, open_step = 1;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 21584, .flags = env::face},
    kit::Icon{.bitmap = 21632, .at = {22, 153}, .flags = env::hidden_part},   // 1 left guard lifted
    kit::Icon{.bitmap = 20784, .at = {30, 124}, .flags = env::hidden_part},   // 2 left switch shut
    kit::Icon{.bitmap = 20736, .at = {30, 139}, .flags = env::part},          // 3 left switch open
    kit::Icon{.bitmap = 21600, .at = {19, 91}, .flags = env::part},           // 4 left guard closed
    kit::Icon{.bitmap = 21632, .at = {99, 153}, .flags = env::hidden_part},   // 5 right guard lifted
    kit::Icon{.bitmap = 20784, .at = {107, 124}, .flags = env::hidden_part},  // 6 right switch shut
    kit::Icon{.bitmap = 20736, .at = {107, 139}, .flags = env::part},         // 7 right switch open
    kit::Icon{.bitmap = 21616, .at = {96, 91}, .flags = env::part},           // 8 right guard closed
    kit::Icon{.bitmap = 22288, .at = {23, 194}, .flags = env::hidden_part},   // 9 left flag black (shut)
    kit::Icon{.bitmap = 22272, .at = {23, 194}, .flags = env::hidden_part},   // 10 left flag white (open)
    kit::Icon{.bitmap = 22320, .at = {99, 194}, .flags = env::hidden_part},   // 11 right flag black
    kit::Icon{.bitmap = 22304, .at = {99, 194}, .flags = env::hidden_part},   // 12 right flag white
    kit::Icon{.bitmap = 512, .at = {66, 84}, .flags = env::lamp},             // 13 red light, never lit
};

struct Valve {
  uint8_t& valve_switch;
  uint8_t& guard;
  uint8_t& position;  // 0 shut .. 100 open
  size_t guard_lifted_image, shut_image, open_image, guard_closed_image, black_flag, white_flag;
};

enum SideId : uint8_t { left, right };

template <SideId Id>
Valve valve() {
  AircraftState& s = aircraft_state;
  if constexpr (Id == left)
    return Valve{.valve_switch = s.main_air_valve_switch_left,
                 .guard = state.main_air_valve_guard_left,
                 .position = s.left_main_air_valve_pos,
                 .guard_lifted_image = 1,
                 .shut_image = 2,
                 .open_image = 3,
                 .guard_closed_image = 4,
                 .black_flag = 9,
                 .white_flag = 10};
  else
    return Valve{.valve_switch = s.main_air_valve_switch_right,
                 .guard = state.main_air_valve_guard_right,
                 .position = s.right_main_air_valve_pos,
                 .guard_lifted_image = 5,
                 .shut_image = 6,
                 .open_image = 7,
                 .guard_closed_image = 8,
                 .black_flag = 11,
                 .white_flag = 12};
}

// --- Mouse ---------------------------------------------------------------------------------

template <SideId Id>
void shut_half() {
  const Valve v = valve<Id>();
  if (v.guard == 1)
    kit::select_position(v.valve_switch, 0);
  else
    v.guard = 1;
}

template <SideId Id>
void open_half() {
  const Valve v = valve<Id>();
  if (v.valve_switch != 1) {
    kit::select_position(v.valve_switch, 1);
  } else if (v.guard == 1) {
    sound::play(aircraft_state.sound_cachemetal);
    v.guard = 0;
  }
}

void nothing() {}

template <SideId Id>
constexpr kit::Box switch_box(int32_t y, uint32_t cursor, MOUSE_FUNCTION function) {
  return env::box({Id == left ? 18 : 94, y}, {37, 29}, cursor, MOUSE_LEFTSINGLE, function);
}

constinit auto boxes = kit::boxes(nullptr,  //
                                  switch_box<left>(112, CURSOR_DOWNARROW, kit::mouse<shut_half<left>>),
                                  switch_box<left>(141, CURSOR_UPARROW, kit::mouse<open_half<left>>),
                                  switch_box<right>(112, CURSOR_DOWNARROW, kit::mouse<shut_half<right>>),
                                  switch_box<right>(141, CURSOR_UPARROW, kit::mouse<open_half<right>>),
                                  env::box({64, 144}, {24, 24}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<nothing>));

// --- Each frame ----------------------------------------------------------------------------

// 2., 3. A valve follows its switch while PP.11 is live.
void run_valve(const Valve& v) {
  if (v.valve_switch == 0) {
    chain.show_only({v.shut_image, v.open_image}, v.shut_image);
    if (env::pp11()) v.position = env::closed_by(v.position, shut_step);
  } else if (v.valve_switch == 1) {
    chain.show_only({v.shut_image, v.open_image}, v.open_image);
    if (env::pp11()) v.position = env::opened_by(v.position, open_step, env::main_air_valve_open);
  }
  const bool lifted = v.guard == 1;
  chain.set_shown(v.guard_closed_image, !lifted);
  chain.set_shown(v.guard_lifted_image, lifted);
}

// 4. Black shut, white open, striped (neither) between its ends or without PP.11.
void position_flag(const Valve& v) {
  chain.set_shown(v.black_flag, env::pp11() && v.position == 0);
  chain.set_shown(v.white_flag, env::pp11() && v.position == env::main_air_valve_open);
}

void update() {
  AircraftState& s = aircraft_state;
  s.engine_1_bleed_available = kit::flag(services::token(env::turbine_1_token) >= bleed_speed_pct);
  s.engine_2_bleed_available = kit::flag(services::token(env::turbine_2_token) >= bleed_speed_pct);
  const Valve l = valve<left>();
  const Valve r = valve<right>();
  run_valve(l);
  run_valve(r);
  position_flag(l);
  position_flag(r);
}

}  // namespace

constinit GAUGEHDR gauge_header_air_mainvalves_vx =
    kit::header(GaugeId::air_mainvalves_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
