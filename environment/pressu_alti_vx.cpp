// pressu_alti_vx: the cabin altimeter, with its own barometric setting (950..1050 mb in steps of
// 0.5). It also moves the cabin altitude every frame.
//
// Pressurized (air supply, PP.11, the main exit shut and the aircraft in the air), the cabin
// moves at the rate the rate indicator commands, toward the selected altitude while the
// differential is within its limits, and with the aircraft's climb or descent while it is being
// limited. Unpressurized, a cabin that was pressurized returns toward the outside altitude at the
// commanded rate; once back, or once the door has been opened, it is at the outside altitude.
// The step is the rate x 0.001 ft a frame, about the rate in feet per minute at 18 frames a
// second.
//
// The short needle turns once per 10000 ft and the long one once per 1000 ft. Touching the
// setting knob brings the setting window up for 100 ticks (about 5.6 s) after the last touch.

#include <cmath>

#include "environment/environment_panel.h"

namespace tarnopel {

// thousands_needle, hundreds_needle: the needle values, in turns of 10 units.
#define PRESSU_ALTI_STATE(X)             \
  X(float, baro_setting_mb, 1013.0f)     \
  X(uint8_t, baro_touched, 0)            \
  X(double, baro_window_start_tick, 0.0) \
  X(uint8_t, baro_window_armed, 0)       \
  X(float, baro_ring_angle_deg, 0.0f)    \
  X(float, thousands_needle, 0.0f)       \
  X(float, hundreds_needle, 0.0f)
TARNOPEL_GAUGE_STATE(pressu_alti_vx, PRESSU_ALTI_STATE)

namespace {

namespace env = environment;

constexpr float setting_min = 950.0f, setting_max = 1050.0f, setting_step = 0.5f;
constexpr double setting_window_ticks = 100.0;

// One turn per 10 units, from -10 to 10: the points of 0 to 9 twice round, and the top again.
constexpr std::array<NONLINEARITY, 21> altimeter_scale() {
  constexpr PIXPOINT points[10] = {{99, 7},   {152, 25}, {185, 70}, {185, 126}, {151, 170},
                                   {99, 189}, {46, 171}, {13, 126}, {13, 70},   {45, 25}};
  std::array<NONLINEARITY, 21> table{};
  for (int i = 0; i < 21; ++i) table[static_cast<size_t>(i)] = NONLINEARITY{points[i % 10], i - 10.0};
  return table;
}
constexpr auto scale = altimeter_scale();

double ring_angle(ELEMENT_SPRITE*) { return state.baro_ring_angle_deg; }
double thousands(ELEMENT_NEEDLE*) { return state.thousands_needle; }
double hundreds(ELEMENT_NEEDLE*) { return state.hundreds_needle; }

constexpr kit::Sprite ring(uint32_t bitmap, uint32_t flags) {
  return kit::Sprite{.bitmap = bitmap, .at = {149, 78}, .flags = flags, .texture_centre = {99, 98}, .angle = ring_angle};
}
constexpr kit::Sprite window_sprite(uint32_t bitmap) {
  return kit::Sprite{.bitmap = bitmap, .at = {133, 67}, .flags = env::hidden_moving_part, .texture_centre = {62, 98}, .angle = ring_angle};
}
constexpr kit::Needle needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{
      .bitmap = bitmap, .at = {99, 95}, .flags = flags, .value = value, .pivot = {11, 11}, .calibration = scale};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 22608, .flags = env::face},
    ring(22640, env::moving_part),                          // 1 setting ring
    needle(22576, env::moving_part, thousands),             // 2 short needle
    needle(22544, env::moving_part, hundreds),              // 3 long needle
    window_sprite(22816),                                   // 4 setting window
    kit::Icon{.bitmap = 22624, .flags = env::hidden_part},  // 5 night face
    ring(22784, env::hidden_moving_part),                   // 6 night ring
    needle(22592, env::hidden_moving_part, thousands),      // 7 night short needle
    needle(22560, env::hidden_moving_part, hundreds),       // 8 night long needle
    window_sprite(22848),                                   // 9 night setting window
};

namespace depth {
constexpr size_t window = 4, night_face = 5, night_ring = 6, night_short = 7, night_long = 8, night_window = 9;
}

// --- Mouse ---------------------------------------------------------------------------------

void setting_down() {
  state.baro_touched = 1;
  if (state.baro_setting_mb > setting_min) state.baro_setting_mb -= setting_step;
}

void setting_up() {
  state.baro_touched = 1;
  if (state.baro_setting_mb < setting_max) state.baro_setting_mb += setting_step;
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               env::box({0, 164}, {19, 34}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, kit::mouse<setting_down>),
               env::box({19, 164}, {19, 34}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<setting_up>));

// --- Each frame ----------------------------------------------------------------------------

// 3. The cabin altitude, A the aircraft's.
void move_cabin(double altitude, double exit, double on_ground) {
  AircraftState& s = aircraft_state;
  float& cabin = s.cabin_altitude_ft;
  const double step = s.cabin_rate_fpm * 0.001;
  if (env::cabin_air_supply() && env::pp11() && exit == 0.0 && on_ground == 0.0) {
    s.cabin_equalizing = 1;
    if (s.cabin_pressure_limit_mode == 0) {
      if (cabin != s.cabin_altitude_selector_ft)
        cabin = static_cast<float>(cabin + step);
      else
        cabin = s.cabin_altitude_selector_ft;
    } else if (s.vertical_speed_fpm != 0.0) {
      cabin = static_cast<float>(cabin + step);
    }
    return;
  }
  if (exit > 0.0) s.cabin_equalizing = 0;
  if (s.cabin_equalizing == 1 && (cabin > altitude + 1.0 || cabin < altitude - 1.0)) {
    cabin = static_cast<float>(cabin + step);
  } else {
    cabin = static_cast<float>(altitude);
    s.cabin_equalizing = 0;
  }
}

// 4. The needles. Above 10000 ft (and below -10000) the short needle goes on round its dial.
void needles() {
  const double cabin = aircraft_state.cabin_altitude_ft;
  state.thousands_needle = static_cast<float>(std::fmod(cabin / 1000.0, 10.0));
  state.hundreds_needle = static_cast<float>(cabin / 100.0 - 10.0 * std::trunc(cabin / 1000.0));
}

void update() {
  env::show_night_images<chain>({depth::night_face, depth::night_ring, depth::night_short, depth::night_long});  // 1.

  const double altitude = services::token(env::altitude_token);  // 2.
  const double exit = services::token(env::main_exit_token);
  const double on_ground = services::token(env::on_ground_token);
  move_cabin(altitude, exit, on_ground);
  needles();

  state.baro_ring_angle_deg = (state.baro_setting_mb - 1013.0f) * 20.0f * 4.25f - 2.0f;  // 5.

  // 6. The setting window, in the lighting of the moment it comes up.
  const double tick = services::token(env::tick_token);
  switch (env::setting_window(state.baro_touched, state.baro_window_start_tick, state.baro_window_armed, tick,
                              setting_window_ticks)) {
    case env::SettingWindow::show:
      chain.set_shown(depth::window, !env::night());
      chain.set_shown(depth::night_window, env::night());
      break;
    case env::SettingWindow::hide:
      chain.hide(depth::window);
      chain.hide(depth::night_window);
      break;
    case env::SettingWindow::unchanged: break;
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_pressu_alti_vx =
    kit::header(GaugeId::pressu_alti_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
