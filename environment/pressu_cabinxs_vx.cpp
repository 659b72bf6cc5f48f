// pressu_cabinxs_vx: the pressurization test panel. The red light warns of a cabin above
// 10500 ft and asks the warning panel for the gong. Two flag indicators: the ground flag turns
// white, over 150 ticks (about 8.3 s) of travel, while the aircraft stands on the ground below
// take-off power, and back to black once it does not; the test flag turns white on the test
// switch's lower, spring-loaded position and black again on its upper position. Everything here
// runs on PP.11.

#include <cmath>

#include "environment/environment_panel.h"

namespace tarnopel {

// pressure_test_switch: 100 upper, 0 centre, 1..10 lower (springing back to the centre).
// ground_flag_state, test_flag_state: 0 black, 1 white, 2 in transit.
#define PRESSU_CABINXS_STATE(X)         \
  X(uint8_t, pressure_test_switch, 100) \
  X(uint8_t, ground_flag_state, 0)      \
  X(uint8_t, test_flag_state, 0)        \
  X(int32_t, ground_flag_end_tick, 0)   \
  X(uint8_t, ground_flag_timer_armed, 0)
TARNOPEL_GAUGE_STATE(pressu_cabinxs_vx, PRESSU_CABINXS_STATE)

namespace {

namespace env = environment;

constexpr uint8_t upper = 100, centre = 0, lower = 10;
constexpr double flag_travel_ticks = 150.0;
constexpr double take_off_power = 0.95;
constexpr float excess_cabin_ft = 10500.0f;
constexpr uint8_t black = 0, white = 1, in_transit = 2;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 22336, .flags = env::face},
    kit::Icon{.bitmap = 512, .at = {129, 152}, .flags = env::lamp},           // 1 excess cabin altitude
    kit::Icon{.bitmap = 20784, .at = {227, 44}, .flags = env::hidden_part},   // 2 switch upper
    kit::Icon{.bitmap = 20608, .at = {227, 54}, .flags = env::part},          // 3 switch centre
    kit::Icon{.bitmap = 20736, .at = {227, 58}, .flags = env::hidden_part},   // 4 switch lower
    kit::Icon{.bitmap = 22288, .at = {28, 113}, .flags = env::hidden_part},   // 5 ground flag black
    kit::Icon{.bitmap = 22272, .at = {28, 113}, .flags = env::hidden_part},   // 6 ground flag white
    kit::Icon{.bitmap = 22320, .at = {220, 113}, .flags = env::hidden_part},  // 7 test flag black
    kit::Icon{.bitmap = 22304, .at = {220, 113}, .flags = env::hidden_part},  // 8 test flag white
};

namespace depth {
constexpr size_t excess_light = 1, switch_upper = 2, switch_centre = 3, switch_lower = 4;
constexpr size_t ground_black = 5, ground_white = 6, test_black = 7, test_white = 8;
}  // namespace depth

// --- Mouse ---------------------------------------------------------------------------------

template <uint8_t Position>
void select() {
  kit::select_position(state.pressure_test_switch, Position);
}

// The lower position takes the switch only from where it rests, not while it springs back.
void press_lower() {
  if (state.pressure_test_switch == upper || state.pressure_test_switch == centre) {
    sound::play(aircraft_state.sound_click);
    state.pressure_test_switch = lower;
  }
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               env::box({214, 30}, {37, 20}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<select<upper>>),
               env::box({214, 50}, {37, 20}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<select<centre>>),
               env::box({214, 70}, {37, 20}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<press_lower>));

// --- Each frame ----------------------------------------------------------------------------

// 1., 2. The test switch and the test flag it sets.
void test_switch() {
  uint8_t& sw = state.pressure_test_switch;
  if (sw != upper && sw != centre && sw <= lower) --sw;
  const std::initializer_list<size_t> images = {depth::switch_upper, depth::switch_centre, depth::switch_lower};
  if (sw == centre) {
    chain.show_only(images, depth::switch_centre);
  } else if (sw >= 1 && sw <= lower) {
    chain.show_only(images, depth::switch_lower);
    if (env::pp11()) state.test_flag_state = white;
  } else if (sw == upper) {
    chain.show_only(images, depth::switch_upper);
    if (env::pp11()) state.test_flag_state = black;
  }
}

// 3.
void show_flag(uint8_t flag, size_t black_image, size_t white_image) {
  chain.set_shown(black_image, env::pp11() && flag == black);
  chain.set_shown(white_image, env::pp11() && flag == white);
}

// 4. The ground flag travels from the state the aircraft has left to the one it is in; if the
// aircraft changes again during the travel, the flag ends in the state it is in at the end.
void ground_flag() {
  const bool on_ground = services::token(env::on_ground_token) == 1.0 &&
                         services::token(env::throttle_1_token) < take_off_power &&
                         services::token(env::throttle_2_token) < take_off_power && env::pp11();
  const uint8_t wanted = on_ground ? white : black;
  const uint8_t left = on_ground ? black : white;
  const double tick = services::token(env::tick_token);
  uint8_t& flag = state.ground_flag_state;
  if (state.ground_flag_timer_armed != 1 && flag == left) {
    state.ground_flag_end_tick = kit::saturate<int32_t>(std::trunc(tick + flag_travel_ticks));
    state.ground_flag_timer_armed = 1;
  }
  if (state.ground_flag_timer_armed != 1) return;
  if (state.ground_flag_end_tick > tick) {
    flag = in_transit;
  } else {
    flag = wanted;
    state.ground_flag_end_tick = 0;
    state.ground_flag_timer_armed = 0;
  }
}

// 5. The excess cabin altitude, its light and its gong request. A request is raised once; it is
// cleared only after the gong has been rung and the cabin is back at 10500 ft or below.
void excess_altitude() {
  AircraftState& s = aircraft_state;
  s.cabin_excess_altitude = kit::flag(env::pp11() && s.cabin_altitude_ft > excess_cabin_ft);
  const bool excess = s.cabin_excess_altitude == 1;
  chain.set_shown(depth::excess_light, excess);
  if (excess && s.warn_state_cabin_alt == 0) s.warn_state_cabin_alt = 1;
  if (!excess && s.warn_state_cabin_alt == 2) s.warn_state_cabin_alt = 0;
}

void update() {
  test_switch();
  show_flag(state.ground_flag_state, depth::ground_black, depth::ground_white);
  show_flag(state.test_flag_state, depth::test_black, depth::test_white);
  ground_flag();
  excess_altitude();
}

}  // namespace

constinit GAUGEHDR gauge_header_pressu_cabinxs_vx =
    kit::header(GaugeId::pressu_cabinxs_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
