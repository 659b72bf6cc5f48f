// The two ADF control panels, radio_adf1_vx and radio_adf2_vx: each tunes one of the host's
// two ADF receivers with three knobs and shows the host's active frequency on five rolling
// drums (thousands, hundreds, tens and units of kilohertz, and tenths).
//
// The knobs send the host's tuning events at once, one a click and one a repeat while held;
// the host does the carries between digits and the band limits. The right knob steps whole
// kilohertz, or tenths once the tenths button has been pressed (pressed again, whole kilohertz).
// The function selector (off, then four receiving modes) is what the ADF bearing indicator
// reads. The loop knob is only drawn. Each panel has two two-position switches; on the first
// panel the left one in its lower position gives the host's ADF audio while radio side 1 is
// powered, the upper position none.
//
// A twin's unit:
//
//   #define ADF1_STATE(X) TARNOPEL_ADF_PANEL_STATE(X)
//   TARNOPEL_GAUGE_STATE(radio_adf1_vx, ADF1_STATE)
//   constexpr radios::AdfSide side{...};
//   constinit auto chain = radios::adf_chain<side, state>();
//   constinit auto boxes = radios::adf_boxes<side, state>();
//   ... kit::on_update<radios::adf_update<side, state, chain>>
#pragma once

#include <algorithm>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "radios/digit_drum.h"
#include "radios/radio_panel.h"

// The private state of a panel: the two switches (1 up, 0 down), the tenths mode of the right
// knob, the loop knob, the host's frequency as last read with its whole kilohertz, and the five
// drums (target and position).
#define TARNOPEL_ADF_PANEL_STATE(X)           \
  X(uint8_t, adf_left_switch, 1)              \
  X(uint8_t, adf_right_switch, 1)             \
  X(uint8_t, adf_tenths_mode, 0)              \
  X(int8_t, adf_loop_knob, 0)                 \
  X(double, adf_frequency_khz, 0.0)           \
  X(uint32_t, adf_frequency_whole_khz, 0)     \
  TARNOPEL_DIGIT_DRUM_STATE(X, adf_thousands) \
  TARNOPEL_DIGIT_DRUM_STATE(X, adf_hundreds)  \
  TARNOPEL_DIGIT_DRUM_STATE(X, adf_tens)      \
  TARNOPEL_DIGIT_DRUM_STATE(X, adf_units)     \
  TARNOPEL_DIGIT_DRUM_STATE(X, adf_tenths)

namespace tarnopel::radios {

// The tuning events of a receiver, each pair up then down.
struct AdfTuning {
  uint32_t hundreds_up, hundreds_down;
  uint32_t tens_up, tens_down;
  uint32_t units_up, units_down;
  uint32_t tenths_up, tenths_down;
};

struct AdfSide {
  const char* frequency_expression;  // the host's active frequency, kilohertz
  uint8_t AircraftState::*mode_selector;
  AdfTuning tuning;
  bool switches_audio;  // the left switch gives the host's ADF audio on radio side 1
};

inline constexpr uint32_t adf_audio_token = 0x370;
inline constexpr uint32_t key_adf_audio_off = 0x1012c;
inline constexpr uint32_t key_adf_audio_on = 0x10131;

inline constexpr int8_t loop_knob_stop = 30;
inline constexpr uint8_t mode_selector_last = 4;

namespace adf_depth {
constexpr size_t left_up = 1, left_down = 2, right_up = 3, right_down = 4;
}  // namespace adf_depth

// The thousands strip reads 0 1 0, the others the ten digits and 0 again.
inline constexpr uint32_t thousands_strip = 18720;
inline constexpr uint32_t adf_digits_strip = 18800;

inline constexpr NONLINEARITY loop_knob_dial[] = {{{27, 139}, -30.0}, {{49, 125}, 0.0}, {{70, 139}, 30.0}};
inline constexpr NONLINEARITY mode_selector_dial[] = {
    {{170, 145}, 0.0}, {{175, 135}, 1.0}, {{188, 126}, 2.0}, {{203, 135}, 3.0}, {{208, 143}, 4.0},
};

// Depths: 0 face; 1 and 2 the left switch up and down, 3 and 4 the right switch; 5 loop knob,
// 6 function selector; 7 to 11 the drums, tenths first: tenths, units, tens, hundreds,
// thousands.
template <const AdfSide& Side, auto& St>
constexpr auto adf_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 18560, .at = {0, 0}, .flags = face},
      kit::Icon{.bitmap = 20784, .at = {22, 4}, .flags = part},           // 1 left switch up
      kit::Icon{.bitmap = 20736, .at = {22, 20}, .flags = hidden_part},   // 2 left switch down
      kit::Icon{.bitmap = 20784, .at = {204, 4}, .flags = part},          // 3 right switch up
      kit::Icon{.bitmap = 20736, .at = {204, 20}, .flags = hidden_part},  // 4 right switch down
      kit::Needle{.bitmap = 18688,
                  .at = {49, 148},
                  .flags = part,
                  .value = state_value<St, &StateOf<St>::adf_loop_knob>,
                  .pivot = {27, 11},
                  .calibration = loop_knob_dial},
      kit::Needle{.bitmap = 18704,
                  .at = {188, 148},
                  .flags = part,
                  .value = selector_value<Side.mode_selector>,
                  .pivot = {27, 11},
                  .calibration = mode_selector_dial},
      TARNOPEL_DIGIT_DRUM(St, adf_tenths, 10, adf_digits_strip, 144, 17, 10.0),
      TARNOPEL_DIGIT_DRUM(St, adf_units, 10, adf_digits_strip, 124, 17, 10.0),
      TARNOPEL_DIGIT_DRUM(St, adf_tens, 10, adf_digits_strip, 108, 17, 10.0),
      TARNOPEL_DIGIT_DRUM(St, adf_hundreds, 10, adf_digits_strip, 92, 17, 10.0),
      TARNOPEL_DIGIT_DRUM(St, adf_thousands, 2, thousands_strip, 76, 17, 2.0),
  };
}

// --- The boxes ------------------------------------------------------------------------------

// The right knob steps whole kilohertz, or tenths in the tenths mode.
template <auto& St, uint32_t Units, uint32_t Tenths>
void tune_right() {
  services::key_event(St.adf_tenths_mode == 1 ? Tenths : Units, 0);
}

template <auto& St>
void toggle_tenths_mode() {
  St.adf_tenths_mode = St.adf_tenths_mode == 0 ? 1 : 0;
}

template <auto& St, int Direction>
void turn_loop_knob() {
  const int turned = St.adf_loop_knob + Direction;
  St.adf_loop_knob = static_cast<int8_t>(std::clamp(turned, -int{loop_knob_stop}, int{loop_knob_stop}));
}

template <const AdfSide& Side, int Direction>
void turn_mode_selector() {
  turn_knob<aircraft_state, Side.mode_selector, Direction, 0, mode_selector_last>();
}

template <const AdfSide& Side, auto& St>
constexpr auto adf_boxes() {
  constexpr AdfTuning k = Side.tuning;
  constexpr PIXPOINT knob{29, 47}, switch_half{45, 22};
  return kit::boxes(
      nullptr,  //
      tuning_box<k.hundreds_up>({60, 68}, knob, CURSOR_UPARROW),
      tuning_box<k.hundreds_down>({31, 68}, knob, CURSOR_DOWNARROW),
      tuning_box<k.tens_up>({120, 112}, knob, CURSOR_UPARROW),
      tuning_box<k.tens_down>({91, 112}, knob, CURSOR_DOWNARROW),
      box({181, 68}, knob, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<tune_right<St, k.units_up, k.tenths_up>>),
      box({152, 68}, knob, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT,
          kit::mouse<tune_right<St, k.units_down, k.tenths_down>>),
      box({122, 11}, {42, 37}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<toggle_tenths_mode<St>>),
      box({20, 129}, knob, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, kit::mouse<turn_loop_knob<St, -1>>),
      box({49, 129}, knob, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<turn_loop_knob<St, +1>>),
      box({160, 129}, knob, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_mode_selector<Side, -1>>),
      box({189, 129}, knob, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_mode_selector<Side, +1>>),
      switch_box<St, &StateOf<St>::adf_left_switch, 1>({6, 0}, switch_half),
      switch_box<St, &StateOf<St>::adf_left_switch, 0>({6, 22}, switch_half),
      switch_box<St, &StateOf<St>::adf_right_switch, 1>({187, 0}, switch_half),
      switch_box<St, &StateOf<St>::adf_right_switch, 0>({187, 22}, switch_half));
}

// --- The frame ------------------------------------------------------------------------------

// The drum targets of a frequency in kilohertz. The whole kilohertz are kept unsigned: a host
// value outside their range saturates. The tenths are what is left, and may carry a small
// fraction of the host's arithmetic (the drum then rests within 0.2 of it).
template <auto& St>
void set_frequency_drums(double khz) {
  St.adf_frequency_khz = khz;
  const uint32_t i = kit::saturate<uint32_t>(khz);
  St.adf_frequency_whole_khz = i;
  const uint32_t th = khz >= 1000.0 ? 1 : 0;
  const uint32_t h = i / 100 - 10 * th;
  const uint32_t t = i / 10 - (100 * th + 10 * h);
  const uint32_t u = i - (1000 * th + 100 * h + 10 * t);
  St.adf_thousands_target = th;
  St.adf_hundreds_target = h;
  St.adf_tens_target = t;
  St.adf_units_target = u;
  St.adf_tenths_target = (khz - static_cast<double>(1000 * th + 100 * h + 10 * t + u)) * 10.0;
}

template <const AdfSide& Side, auto& St, auto& Chain>
void adf_update() {
  namespace d = adf_depth;

  // 1. The left switch, and on the first panel the host's ADF audio.
  const double audio = Side.switches_audio ? services::token(adf_audio_token) : 0.0;
  if (St.adf_left_switch == 1) {
    Chain.show(d::left_up);
    Chain.hide(d::left_down);
    if (Side.switches_audio && audio == 1.0) services::key_event(key_adf_audio_off, 0);
  }
  if (St.adf_left_switch == 0) {
    Chain.show(d::left_down);
    Chain.hide(d::left_up);
    if (Side.switches_audio) {
      const bool side_1_powered = aircraft_state.bus_pp23_powered == 1;
      if (side_1_powered && audio != 1.0) services::key_event(key_adf_audio_on, 0);
      if (!side_1_powered && audio == 1.0) services::key_event(key_adf_audio_off, 0);
    }
  }

  // 2. The right switch.
  if (St.adf_right_switch == 1) {
    Chain.show(d::right_up);
    Chain.hide(d::right_down);
  }
  if (St.adf_right_switch == 0) {
    Chain.show(d::right_down);
    Chain.hide(d::right_up);
  }

  // 3. The frequency on the drums.
  set_frequency_drums<St>(services::calculator(Side.frequency_expression));
}

}  // namespace tarnopel::radios
