// The two NAV/COM radio panels of the pedestal, radio_navcom1_vx and radio_navcom2_vx: each
// works one VHF communication receiver of the host (upper row) and one VOR/ILS receiver (lower
// row).
//
// The panel keeps no frequency of its own. Its knobs send the host's tuning events at once,
// one a click and one a repeat while the button is held, whatever the power switch and the bus
// say; band limits, carries and wrap-around are the host's. Its windows show, on rolling digit
// drums, the active frequencies the host reports: four BCD digits without the leading 1
// (0x0850 is 108.50 MHz, 0x1802 is 118.025 MHz; the COM hundredths digit 2 stands for 25 kHz,
// 7 for 75 kHz).
//
// The power switch gives the host's NAV audio while the radio set's supply bus is powered. The
// NAV selector is what the navigation indicators read as the receiver switched on (any value
// but 0); the COM selector is the audio selection of the COM receiver, which the second panel
// turns, for both panels, into the host's transmit and receive selection.
//
// A twin's unit:
//
//   #define NAVCOM1_STATE(X) TARNOPEL_NAVCOM_PANEL_STATE(X)
//   TARNOPEL_GAUGE_STATE(radio_navcom1_vx, NAVCOM1_STATE)
//   constexpr radios::NavComSide side{...};
//   constinit auto chain = radios::navcom_chain<side, state>();
//   constinit auto boxes = radios::navcom_boxes<side, state>();
//   ... kit::on_update<radios::navcom_update<side, state, chain>>
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "radios/digit_drum.h"
#include "radios/radio_panel.h"

// The private state of a panel: the power switch, the host's frequency words as last read, and
// the ten drums (target and position), COM and NAV, hundreds of megahertz to hundredths.
#define TARNOPEL_NAVCOM_ROW_STATE_(X, row)     \
  TARNOPEL_DIGIT_DRUM_STATE(X, row##_hundreds) \
  TARNOPEL_DIGIT_DRUM_STATE(X, row##_tens)     \
  TARNOPEL_DIGIT_DRUM_STATE(X, row##_units)    \
  TARNOPEL_DIGIT_DRUM_STATE(X, row##_tenths)   \
  TARNOPEL_DIGIT_DRUM_STATE(X, row##_hundredths)
#define TARNOPEL_NAVCOM_PANEL_STATE(X) \
  X(uint8_t, navcom_power_switch, 0)   \
  X(uint32_t, nav_frequency_word, 0)   \
  X(uint32_t, com_frequency_word, 0)   \
  TARNOPEL_NAVCOM_ROW_STATE_(X, com)   \
  TARNOPEL_NAVCOM_ROW_STATE_(X, nav)

namespace tarnopel::radios {

using Selector = uint8_t AircraftState::*;

// The four tuning events of a receiver: whole megahertz and the fractional part, down and up.
struct Tuning {
  uint32_t whole_down, whole_up;
  uint32_t fraction_down, fraction_up;
};

struct NavComSide {
  uint32_t nav_frequency_token;
  uint32_t com_frequency_token;
  uint32_t nav_audio_token;  // 1.0 while the host's NAV audio is on
  Selector radio_supply;     // the radio set's supply bus
  Selector nav_receiver_selector;
  Selector com_audio_selector;
  Tuning com, nav;
  uint32_t nav_audio_on, nav_audio_off;
  bool selects_com_audio;  // the second panel sets the host's COM transmit and receive selection
};

// The host's COM selection, for both panels.
inline constexpr uint32_t com_receive_all_token = 0x36c;
inline constexpr uint32_t com1_transmit_token = 0x36a;
inline constexpr uint32_t com2_transmit_token = 0x36b;
inline constexpr uint32_t key_com_receive_all_toggle = 0x103a1;
inline constexpr uint32_t key_com1_transmit_select = 0x1039f;
inline constexpr uint32_t key_com2_transmit_select = 0x103a0;

namespace navcom_depth {
constexpr size_t power_off = 3, power_on = 4;
}  // namespace navcom_depth

// Drum strips: the ten digits and the 0 again; the COM hundredths 0 2 5 7 0; the NAV
// hundredths 0 5 0.
inline constexpr uint32_t digits_strip = 29200;
inline constexpr uint32_t com_hundredths_strip = 29232;
inline constexpr uint32_t nav_hundredths_strip = 29264;

// The knob pointers. The NAV selector stands at 3 at load, beyond the two positions the mouse
// gives it (0 off, 2 on); 3 is on, and the pointer shows it at the on position.
inline constexpr NONLINEARITY nav_selector_dial[] = {{{90, 104}, 0.0}, {{69, 132}, 2.0}, {{69, 132}, 3.0}};
inline constexpr NONLINEARITY com_selector_dial[] = {{{90, 40}, 0.0}, {{69, 69}, 1.0}};

// Depths: 0 face, 1 NAV knob, 2 COM knob, 3 and 4 the power switch off and on, 5 and 6 fixed
// switch images; 7 to 11 the NAV drums and 12 to 16 the COM drums, each row hundredths first.
template <const NavComSide& Side, auto& St>
constexpr auto navcom_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 18752, .at = {0, 0}, .flags = face},
      knob({68, 104}, selector_value<Side.nav_receiver_selector>, nav_selector_dial),
      knob({68, 40}, selector_value<Side.com_audio_selector>, com_selector_dial),
      kit::Icon{.bitmap = 20784, .at = {25, 22}, .flags = part},         // 3 power off
      kit::Icon{.bitmap = 20736, .at = {25, 38}, .flags = hidden_part},  // 4 power on
      kit::Icon{.bitmap = 20784, .at = {204, 87}, .flags = part},        // 5 fixed
      kit::Icon{.bitmap = 20784, .at = {204, 22}, .flags = part},        // 6 fixed
      TARNOPEL_DIGIT_DRUM(St, nav_hundredths, 2, nav_hundredths_strip, 143, 95, 2.0),
      TARNOPEL_DIGIT_DRUM(St, nav_tenths, 10, digits_strip, 131, 95, 10.0),
      TARNOPEL_DIGIT_DRUM(St, nav_units, 10, digits_strip, 116, 95, 10.0),
      TARNOPEL_DIGIT_DRUM(St, nav_tens, 10, digits_strip, 104, 95, 10.0),
      TARNOPEL_DIGIT_DRUM(St, nav_hundreds, 4, digits_strip, 92, 95, 10.0),
      TARNOPEL_DIGIT_DRUM(St, com_hundredths, 4, com_hundredths_strip, 143, 31, 4.0),
      TARNOPEL_DIGIT_DRUM(St, com_tenths, 10, digits_strip, 131, 31, 10.0),
      TARNOPEL_DIGIT_DRUM(St, com_units, 10, digits_strip, 116, 31, 10.0),
      TARNOPEL_DIGIT_DRUM(St, com_tens, 10, digits_strip, 104, 31, 10.0),
      TARNOPEL_DIGIT_DRUM(St, com_hundreds, 4, digits_strip, 92, 31, 10.0),
  };
}

// --- The boxes. The panel makes no sound. ---------------------------------------------------

template <Selector Member, uint8_t Position>
void set_selector() {
  aircraft_state.*Member = Position;
}

template <auto& St, uint8_t Position>
void set_power_switch() {
  St.navcom_power_switch = Position;
}

template <const NavComSide& Side, auto& St>
constexpr auto navcom_boxes() {
  constexpr Tuning com = Side.com, nav = Side.nav;
  constexpr PIXPOINT button{29, 28}, knob_half{22, 38}, switch_half{26, 29};
  return kit::boxes(
      nullptr,  //
      tuning_box<com.whole_up>({150, 13}, button, CURSOR_UPARROW),
      tuning_box<com.whole_down>({150, 41}, button, CURSOR_DOWNARROW),
      tuning_box<com.fraction_up>({179, 13}, button, CURSOR_UPARROW),
      tuning_box<com.fraction_down>({179, 41}, button, CURSOR_DOWNARROW),
      tuning_box<nav.whole_up>({150, 77}, button, CURSOR_UPARROW),
      tuning_box<nav.whole_down>({150, 105}, button, CURSOR_DOWNARROW),
      tuning_box<nav.fraction_up>({179, 77}, button, CURSOR_UPARROW),
      tuning_box<nav.fraction_down>({179, 105}, button, CURSOR_DOWNARROW),
      box({47, 86}, knob_half, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE,
          kit::mouse<set_selector<Side.nav_receiver_selector, 0>>),
      box({69, 86}, knob_half, CURSOR_UPARROW, MOUSE_LEFTSINGLE,
          kit::mouse<set_selector<Side.nav_receiver_selector, 2>>),
      box({47, 22}, knob_half, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE,
          kit::mouse<set_selector<Side.com_audio_selector, 0>>),
      box({69, 22}, knob_half, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<set_selector<Side.com_audio_selector, 1>>),
      box({18, 12}, switch_half, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<set_power_switch<St, 0>>),
      box({18, 41}, switch_half, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<set_power_switch<St, 1>>));
}

// --- The frame ------------------------------------------------------------------------------

// The host's frequency word: four BCD digits in its low 16 bits. A host value outside the
// word's range saturates.
inline uint32_t frequency_word(uint32_t token_id) { return kit::saturate<uint32_t>(services::token(token_id)); }

constexpr double bcd_digit(uint32_t word, int shift) { return static_cast<double>((word >> shift) & 0xF); }

// The drums of the whole megahertz and the tenths: the leading 1 the word leaves out, then its
// tens, units and tenths digits.
inline void set_digit_targets(uint32_t word, double& hundreds, double& tens, double& units, double& tenths) {
  hundreds = 1.0;
  tens = bcd_digit(word, 12);
  units = bcd_digit(word, 8);
  tenths = bcd_digit(word, 4);
}

// The drum index of the hundredths digits: the COM strip reads 0 2 5 7, the NAV strip 0 5.
constexpr double com_hundredths_index(uint32_t digit) {
  return digit == 2 ? 1.0 : digit == 5 ? 2.0 : digit == 7 ? 3.0 : 0.0;
}
constexpr double nav_hundredths_index(uint32_t digit) { return digit == 5 ? 1.0 : 0.0; }

// Both COM selectors: listen to both receivers. COM 2 alone: transmit on COM 2 while radio
// set 2 is powered. Anything else falls back to COM 1. The power switches play no part.
inline void select_com_audio() {
  const AircraftState& s = aircraft_state;
  const double receive_all = services::token(com_receive_all_token);
  if (s.com1_audio_selector >= 1 && s.com2_audio_selector >= 1) {
    if (receive_all != 1.0) services::key_event(key_com_receive_all_toggle, 0);
  } else if (s.com1_audio_selector == 0 && s.com2_audio_selector >= 1 && s.bus_pp24_powered == 1) {
    const double com2_transmit = services::token(com2_transmit_token);
    if (receive_all == 1.0) services::key_event(key_com_receive_all_toggle, 0);
    if (com2_transmit != 1.0) services::key_event(key_com2_transmit_select, 0);
  } else {
    const double com1_transmit = services::token(com1_transmit_token);
    if (receive_all == 1.0) services::key_event(key_com_receive_all_toggle, 0);
    if (com1_transmit != 1.0) services::key_event(key_com1_transmit_select, 0);
  }
}

template <const NavComSide& Side, auto& St, auto& Chain>
void navcom_update() {
  namespace d = navcom_depth;

  // 1. The NAV frequency and its drums.
  St.nav_frequency_word = frequency_word(Side.nav_frequency_token);
  const uint32_t nav = St.nav_frequency_word;
  set_digit_targets(nav, St.nav_hundreds_target, St.nav_tens_target, St.nav_units_target, St.nav_tenths_target);
  St.nav_hundredths_target = nav_hundredths_index(nav & 0xF);

  // 2. The COM frequency and its drums.
  St.com_frequency_word = frequency_word(Side.com_frequency_token);
  const uint32_t com = St.com_frequency_word;
  set_digit_targets(com, St.com_hundreds_target, St.com_tens_target, St.com_units_target, St.com_tenths_target);
  St.com_hundredths_target = com_hundredths_index(com & 0xF);

  // 3. to 5. The power switch and the NAV audio.
  const double audio = services::token(Side.nav_audio_token);
  const bool supplied = aircraft_state.*Side.radio_supply == 1;
  if (St.navcom_power_switch == 1) {
    Chain.hide(d::power_off);
    Chain.show(d::power_on);
    if (supplied && audio != 1.0) services::key_event(Side.nav_audio_on, 0);
    if (!supplied && audio == 1.0) services::key_event(Side.nav_audio_off, 0);
  }
  if (St.navcom_power_switch == 0) {
    Chain.show(d::power_off);
    Chain.hide(d::power_on);
    if (audio == 1.0) services::key_event(Side.nav_audio_off, 0);
  }

  // 6. The COM transmit and receive selection.
  if (Side.selects_com_audio) select_com_audio();
}

}  // namespace tarnopel::radios
