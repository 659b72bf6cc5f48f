// th_val_vx: the throttle readout of the pedestal, three digits per engine (hundreds, tens and
// units of the throttle in percent). The digits come up while a throttle moves and go out two
// seconds after it has stopped. A click on the readout switches it off (the "TH. VAL OFF" label
// shows for two seconds) or on again (the digits show for two seconds).
//
// During an engine 1 fire the engine 1 digits repeat the engine 2 throttle; once the engine 1
// extinguisher has been fired and the fire is out they read 000.

#include <cmath>

#include "engines/engine_panel.h"

namespace tarnopel {

// th_val_mode: 0 on, 2 just switched off (the label shows), 1 off.
// th_val_show_request: 0 none, 1 the digits are asked to show, 2 asked again while showing.
// th_val_timer_armed, th_val_timer_end_tick: the two seconds of the digits.
// th_val_label_armed, th_val_label_end_tick: the two seconds of the "TH. VAL OFF" label.
// th_val_stored: 1 while th_val_stored_pct_1/2 hold the throttle percentages that the next
// frame compares with.
// th_val_hundreds_1 .. th_val_units_2: the digits of engines 1 and 2.
#define TH_VAL_STATE(X)                 \
  X(uint8_t, th_val_mode, 0)            \
  X(uint8_t, th_val_show_request, 0)    \
  X(uint8_t, th_val_timer_armed, 0)     \
  X(uint32_t, th_val_timer_end_tick, 0) \
  X(uint8_t, th_val_label_armed, 0)     \
  X(uint32_t, th_val_label_end_tick, 0) \
  X(uint8_t, th_val_stored, 0)          \
  X(int32_t, th_val_stored_pct_1, 0)    \
  X(int32_t, th_val_stored_pct_2, 0)    \
  X(uint8_t, th_val_hundreds_1, 0)      \
  X(uint8_t, th_val_tens_1, 0)          \
  X(uint8_t, th_val_units_1, 0)         \
  X(uint8_t, th_val_hundreds_2, 0)      \
  X(uint8_t, th_val_tens_2, 0)          \
  X(uint8_t, th_val_units_2, 0)
TARNOPEL_GAUGE_STATE(th_val_vx, TH_VAL_STATE)

namespace {

using engines::on;

constexpr uint32_t token_ticks = 0x1;
constexpr uint32_t token_throttle_1 = 0x22e;
constexpr uint32_t token_throttle_2 = 0x238;
constexpr double display_ticks = 36.0;  // 2 seconds

constexpr uint8_t mode_on = 0;
constexpr uint8_t mode_off = 1;
constexpr uint8_t mode_switching_off = 2;

// Depths: 3, 2, 1 are the hundreds, tens and units of engine 1; 6, 5, 4 those of engine 2.
constexpr size_t digit_depths[] = {1, 2, 3, 4, 5, 6};
constexpr size_t off_label = 7;

template <uint8_t State::*Digit>
double digit(ELEMENT_MOVING_IMAGE*) {
  return static_cast<double>(state.*Digit);
}

// A digit strip: 0 to 9 and 0 again, up and down only.
template <uint8_t State::*Digit>
constexpr kit::MovingImage digit_strip(PIXPOINT at) {
  return kit::MovingImage{.bitmap = 25712,
                          .at = at,
                          .flags = engines::hidden_part,
                          .x = engines::no_horizontal_travel,
                          .range_x = {0.0, 0.0},
                          .y = digit<Digit>,
                          .range_y = {0.0, 10.0}};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 25680, .at = {0, 0}, .flags = engines::blended_face},
    digit_strip<&State::th_val_units_1>({24, 0}),
    digit_strip<&State::th_val_tens_1>({12, 0}),
    digit_strip<&State::th_val_hundreds_1>({0, 0}),
    digit_strip<&State::th_val_units_2>({111, 0}),
    digit_strip<&State::th_val_tens_2>({99, 0}),
    digit_strip<&State::th_val_hundreds_2>({87, 0}),
    kit::Icon{.bitmap = 25696, .at = {36, 0}, .flags = engines::hidden_part},  // "TH. VAL OFF"
};

// The three digits of a throttle setting; reverse reads as its magnitude. The digits are kept
// in bytes: a host value far outside the throttle's travel saturates instead of wrapping.
void set_digits(double throttle, uint8_t& hundreds, uint8_t& tens, uint8_t& units) {
  const double t = throttle < 0.0 ? -throttle : throttle;
  const double h = std::trunc(t);
  const double d = std::trunc(10.0 * t - 10.0 * h);
  const double u = std::trunc(100.0 * t - 10.0 * d - 100.0 * h);
  hundreds = kit::saturate<uint8_t>(h);
  tens = kit::saturate<uint8_t>(d);
  units = kit::saturate<uint8_t>(u);
}

void show_digits(bool shown) {
  for (size_t d : digit_depths) chain.set_shown(d, shown);
}

void frame() {
  const AircraftState& s = aircraft_state;

  // 1. The host's throttles and clock.
  const double throttle_1 = services::token(token_throttle_1);
  const double throttle_2 = services::token(token_throttle_2);
  const double tick = services::token(token_ticks);

  // 2. The digits.
  const bool fire_1 = on(s.engine_1_fire_active);
  if (!fire_1 && on(s.extinguisher_1_fired)) {
    state.th_val_hundreds_1 = state.th_val_tens_1 = state.th_val_units_1 = 0;
  } else {
    set_digits(fire_1 ? throttle_2 : throttle_1, state.th_val_hundreds_1, state.th_val_tens_1, state.th_val_units_1);
  }
  set_digits(throttle_2, state.th_val_hundreds_2, state.th_val_tens_2, state.th_val_units_2);

  // 3. Movement: the whole percentages are stored, then compared with the next frame's until
  // one differs; then they are stored afresh.
  const int32_t pct_1 = kit::saturate<int32_t>(100.0 * throttle_1);
  const int32_t pct_2 = kit::saturate<int32_t>(100.0 * throttle_2);
  if (state.th_val_stored == 0) {
    state.th_val_stored_pct_1 = pct_1;
    state.th_val_stored_pct_2 = pct_2;
    state.th_val_stored = 1;
  } else if (pct_1 != state.th_val_stored_pct_1 || pct_2 != state.th_val_stored_pct_2) {
    state.th_val_show_request = state.th_val_show_request != 0 ? 2 : 1;
    state.th_val_stored = 0;
  }

  // 4. and 5. The display.
  if (state.th_val_mode == mode_on) {
    chain.hide(off_label);  // the display was switched on again while the label still showed
    state.th_val_label_armed = 0;
    if (state.th_val_show_request == 1 && state.th_val_timer_armed == 0) {
      state.th_val_timer_end_tick = kit::saturate<uint32_t>(tick + display_ticks);
      state.th_val_timer_armed = 1;
    } else if (state.th_val_show_request == 2 && state.th_val_timer_armed == 1) {
      // Moved again while showing: two seconds more, counted from now. The request is taken,
      // so that the digits do go out two seconds after the throttles stop.
      state.th_val_timer_end_tick = kit::saturate<uint32_t>(tick + display_ticks);
      state.th_val_show_request = 1;
    }
    if (state.th_val_timer_armed == 1 && tick >= static_cast<double>(state.th_val_timer_end_tick)) {
      state.th_val_show_request = 0;
      state.th_val_timer_armed = 0;
    }
    show_digits(state.th_val_timer_armed == 1);
  } else if (state.th_val_mode == mode_switching_off) {
    show_digits(false);
    state.th_val_show_request = 0;
    state.th_val_timer_armed = 0;  // switched on again, the digits get their full two seconds
    if (state.th_val_label_armed == 0) {
      state.th_val_label_end_tick = kit::saturate<uint32_t>(tick + display_ticks);
      state.th_val_label_armed = 1;
    }
    if (tick >= static_cast<double>(state.th_val_label_end_tick)) {
      chain.hide(off_label);
      state.th_val_label_armed = 0;
      state.th_val_mode = mode_off;
    } else {
      chain.show(off_label);
    }
  } else {
    show_digits(false);
  }
}

void toggle_display() {
  if (state.th_val_mode == mode_on) {
    state.th_val_mode = mode_switching_off;
    state.th_val_label_armed = 0;  // the label's two seconds start with the next frame
  } else {
    state.th_val_mode = mode_on;
    state.th_val_show_request = 1;
  }
}

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                                    .size = {123, 16},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<toggle_display>});

}  // namespace

constinit GAUGEHDR gauge_header_th_val_vx = kit::header(GaugeId::th_val_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
