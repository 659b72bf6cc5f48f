// pressu_cabinctrl_vx: the cabin pressure controller. The crew selects the cabin altitude
// (-1000..10000 ft in steps of 100) and the cabin rate (50..2000 ft/min in steps of 50). A
// dial beside the selector reads the aircraft altitude at which the differential pressure
// reaches its maximum for the selected cabin: 21000 ft for a cabin at sea level, 2000 ft more
// for every 1000 ft of cabin, up to a cabin of 9000 ft. Touching the selector brings the dial's
// window up for 50 ticks (about 2.8 s) after the last touch.

#include "environment/environment_panel.h"

namespace tarnopel {

// dial_value: the aircraft altitude at maximum differential, hundreds of feet; dial_angle_deg:
// the dial's turn, degrees.
#define PRESSU_CABINCTRL_STATE(X)        \
  X(uint8_t, selector_touched, 0)        \
  X(double, dial_window_start_tick, 0.0) \
  X(uint8_t, dial_window_armed, 0)       \
  X(float, dial_value, 0.0f)             \
  X(float, dial_angle_deg, 0.0f)
TARNOPEL_GAUGE_STATE(pressu_cabinctrl_vx, PRESSU_CABINCTRL_STATE)

namespace {

namespace env = environment;
using S = AircraftState;

constexpr int16_t selector_min = -1000, selector_max = 10000, selector_step = 100;
constexpr int16_t rate_min = 50, rate_max = 2000, rate_step = 50;
constexpr double dial_window_ticks = 50.0;
constexpr double dial_low = 170.0, dial_high = 390.0;  // the dial's scale, hundreds of feet
constexpr double dial_sea_level = 210.0;
constexpr double dial_degrees_per_unit = 1.4372;

constexpr NONLINEARITY selector_scale[] = {
    {{79, 139}, -1000}, {{70, 106}, 0},    {{74, 73}, 1000},   {{93, 42}, 2000},
    {{121, 21}, 3000},  {{158, 13}, 4000}, {{194, 20}, 5000},  {{222, 42}, 6000},
    {{238, 66}, 7000},  {{244, 96}, 8000}, {{241, 122}, 9000}, {{230, 146}, 10000},
};
constexpr NONLINEARITY rate_scale[] = {{{22, 188}, 50}, {{43, 138}, 500}, {{63, 188}, 2000}};

double dial_angle(ELEMENT_SPRITE*) { return state.dial_angle_deg; }
double selector(ELEMENT_NEEDLE*) { return aircraft_state.cabin_altitude_selector_ft; }
double rate_selector(ELEMENT_NEEDLE*) { return aircraft_state.cabin_rate_selector_fpm; }

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 22896, .flags = env::face},
    // 1 the dial of the aircraft altitude at maximum differential, thousands of feet
    kit::Sprite{.bitmap = 22912, .at = {128, 138}, .flags = env::moving_part, .texture_centre = {155, 100}, .angle = dial_angle},
    kit::Needle{.bitmap = 22880,
                .at = {155, 100},
                .flags = env::moving_part,
                .value = selector,
                .pivot = {39, 9},
                .calibration = selector_scale},  // 2 cabin altitude selector
    // 3 the dial's window
    kit::Sprite{.bitmap = 24592, .at = {106, 138}, .flags = env::hidden_moving_part, .texture_centre = {155, 80}, .angle = dial_angle},
    kit::Needle{.bitmap = 24624,
                .at = {43, 167},
                .flags = env::moving_part,
                .value = rate_selector,
                .pivot = {17, 7},
                .calibration = rate_scale},  // 4 cabin rate selector
};

namespace depth {
constexpr size_t dial_window = 3;
}

// --- Mouse ---------------------------------------------------------------------------------

// A selector steps only from inside its range, so it stops at its ends.
template <auto Member, int Step, int Low, int High>
void step_selector() {
  int16_t& value = aircraft_state.*Member;
  if (Step < 0 && value > Low) value = static_cast<int16_t>(value + Step);
  if (Step > 0 && value < High) value = static_cast<int16_t>(value + Step);
}

template <int Step>
void turn_altitude_selector() {
  step_selector<&S::cabin_altitude_selector_ft, Step, selector_min, selector_max>();
  state.selector_touched = 1;
}

void touch_selector() { state.selector_touched = 1; }

constexpr uint32_t repeat = MOUSE_LEFT_REPEAT;

constinit auto boxes = kit::boxes(
    nullptr,  //
    env::box({225, 131}, {40, 73}, CURSOR_DOWNARROW, repeat, kit::mouse<turn_altitude_selector<-selector_step>>),
    env::box({265, 131}, {40, 73}, CURSOR_UPARROW, repeat, kit::mouse<turn_altitude_selector<+selector_step>>),
    env::box({3, 131}, {40, 73}, CURSOR_DOWNARROW, repeat,
             kit::mouse<step_selector<&S::cabin_rate_selector_fpm, -rate_step, rate_min, rate_max>>),
    env::box({43, 131}, {40, 73}, CURSOR_UPARROW, repeat,
             kit::mouse<step_selector<&S::cabin_rate_selector_fpm, +rate_step, rate_min, rate_max>>),
    env::box({115, 118}, {80, 80}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<touch_selector>));

// --- Each frame ----------------------------------------------------------------------------

void update() {
  const double tick = services::token(env::tick_token);  // 1.

  // 2. The dial's window.
  switch (env::setting_window(state.selector_touched, state.dial_window_start_tick, state.dial_window_armed, tick,
                              dial_window_ticks)) {
    case env::SettingWindow::show: chain.show(depth::dial_window); break;
    case env::SettingWindow::hide: chain.hide(depth::dial_window); break;
    case env::SettingWindow::unchanged: break;
  }

  // 3. The dial; past the end of its scale it stays where it stopped.
  const double x = aircraft_state.cabin_altitude_selector_ft * 0.01 * 2.0 + dial_sea_level;
  state.dial_value = static_cast<float>(x);
  if (x >= dial_low && x <= dial_high)
    state.dial_angle_deg = static_cast<float>((x - dial_sea_level) * dial_degrees_per_unit);
}

}  // namespace

constinit GAUGEHDR gauge_header_pressu_cabinctrl_vx =
    kit::header(GaugeId::pressu_cabinctrl_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
