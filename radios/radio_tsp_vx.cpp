// radio_tsp_vx: the transponder panel. Four pairs of buttons step the host's transponder code,
// one digit each; the code windows show, on four rolling drums of the octal digits 0 to 7, the
// code the host reports (four octal digits a nibble each: 0x7700 is code 7700). The panel keeps
// no code of its own: the buttons send the host's digit events at once, one a click and one a
// repeat while held, with or without power; the carries and the wrap of a digit are the host's.
//
// The identification button lights the reply lamp for eleven frames, and for as long as it is
// held, while PP.11 is live and the mode knob stands at 2 or more. The mode knob and the three
// switches are only drawn.

#include "radios/digit_drum.h"
#include "radios/radio_panel.h"

namespace tarnopel {

#define TSP_STATE(X)                                                            \
  X(uint8_t, transponder_mode_selector, 2) /* 0 ... 3 */                        \
  X(uint8_t, transponder_switch_1, 1)      /* 1 up, 0 down */                   \
  X(uint8_t, transponder_switch_2, 1)                                           \
  X(uint8_t, transponder_switch_3, 1)                                           \
  X(uint8_t, ident_counter, 0)          /* frames the reply lamp still shows */ \
  X(uint32_t, transponder_code_word, 0) /* the host's code as last read */      \
  TARNOPEL_DIGIT_DRUM_STATE(X, code_thousands)                                  \
  TARNOPEL_DIGIT_DRUM_STATE(X, code_hundreds)                                   \
  TARNOPEL_DIGIT_DRUM_STATE(X, code_tens)                                       \
  TARNOPEL_DIGIT_DRUM_STATE(X, code_units)
TARNOPEL_GAUGE_STATE(radio_tsp_vx, TSP_STATE)

namespace {

using radios::hidden_part;
using radios::part;

constexpr uint32_t code_token = 0x26;

// The host's digit events, up and down.
constexpr uint32_t key_thousands_up = 0x10073, key_thousands_down = 0x10397;
constexpr uint32_t key_hundreds_up = 0x10074, key_hundreds_down = 0x10398;
constexpr uint32_t key_tens_up = 0x10075, key_tens_down = 0x10399;
constexpr uint32_t key_units_up = 0x10076, key_units_down = 0x1039a;

constexpr int code_digits = 8;          // the drums' characters: 0 to 7
constexpr uint32_t code_strip = 20576;  // 0 1 2 3 4 5 6 7 0
constexpr uint8_t mode_last = 3;
constexpr uint8_t reply_mode = 2;  // the lamp answers from this mode up

namespace depth {
constexpr size_t switch_1_up = 1, switch_1_down = 2, switch_2_up = 3, switch_2_down = 4, switch_3_up = 5,
                 switch_3_down = 6, reply_lamp = 7;
}  // namespace depth

constexpr NONLINEARITY mode_dial[] = {{{17, 70}, 0.0}, {{25, 58}, 1.0}, {{41, 52}, 2.0}, {{59, 56}, 3.0}};

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 20512, .at = {0, 0}, .flags = radios::face},
    kit::Icon{.bitmap = 20560, .at = {27, 3}, .flags = part},           // 1 switch 1 up
    kit::Icon{.bitmap = 20544, .at = {27, 18}, .flags = hidden_part},   // 2 switch 1 down
    kit::Icon{.bitmap = 20560, .at = {54, 3}, .flags = part},           // 3 switch 2 up
    kit::Icon{.bitmap = 20544, .at = {54, 18}, .flags = hidden_part},   // 4 switch 2 down
    kit::Icon{.bitmap = 20560, .at = {76, 66}, .flags = part},          // 5 switch 3 up
    kit::Icon{.bitmap = 20544, .at = {76, 81}, .flags = hidden_part},   // 6 switch 3 down
    kit::Icon{.bitmap = 20592, .at = {205, 75}, .flags = hidden_part},  // 7 reply lamp
    kit::Needle{.bitmap = 20528,
                .at = {43, 78},
                .flags = part,
                .value = radios::state_value<state, &State::transponder_mode_selector>,
                .pivot = {15, 11},
                .calibration = mode_dial},
    TARNOPEL_DIGIT_DRUM(state, code_thousands, code_digits, code_strip, 127, 26, 8.0),
    TARNOPEL_DIGIT_DRUM(state, code_hundreds, code_digits, code_strip, 139, 26, 8.0),
    TARNOPEL_DIGIT_DRUM(state, code_tens, code_digits, code_strip, 151, 26, 8.0),
    TARNOPEL_DIGIT_DRUM(state, code_units, code_digits, code_strip, 163, 26, 8.0),
};

// --- The frame ------------------------------------------------------------------------------

void count_down_ident() {
  if (state.ident_counter > 0) --state.ident_counter;
}

void show_reply_lamp() {
  const bool replying = kit::on(aircraft_state.bus_pp11_powered) && state.transponder_mode_selector >= reply_mode &&
                        state.ident_counter > 0;
  chain.set_shown(depth::reply_lamp, replying);
}

void show_switches() {
  radios::show_switch(chain, state.transponder_switch_1, depth::switch_1_up, depth::switch_1_down);
  radios::show_switch(chain, state.transponder_switch_2, depth::switch_2_up, depth::switch_2_down);
  radios::show_switch(chain, state.transponder_switch_3, depth::switch_3_up, depth::switch_3_down);
}

// The host's code word, one octal digit a nibble, on the drums. A host value outside the word's
// range saturates.
void read_code() {
  const uint32_t word = kit::saturate<uint32_t>(services::token(code_token));
  state.transponder_code_word = word;
  state.code_thousands_target = word / 0x1000;
  state.code_hundreds_target = word % 0x1000 / 0x100;
  state.code_tens_target = word % 0x100 / 0x10;
  state.code_units_target = word % 0x10;
}

void update() {
  count_down_ident();
  show_reply_lamp();
  show_switches();
  read_code();
}

// --- The boxes ------------------------------------------------------------------------------

// Pressed or held, the button keeps the lamp's counter between 10 and 12.
void press_ident() { kit::hold_press(state.ident_counter); }

template <int Direction>
constexpr auto turn_mode = radios::turn_knob<state, &State::transponder_mode_selector, Direction, 0, mode_last>;

constexpr PIXPOINT button{29, 24}, switch_half{25, 20};

constinit auto boxes =
    kit::boxes(nullptr,  //
               radios::tuning_box<key_thousands_up>({76, 10}, button, CURSOR_UPARROW),
               radios::tuning_box<key_thousands_down>({76, 34}, button, CURSOR_DOWNARROW),
               radios::tuning_box<key_hundreds_up>({105, 10}, button, CURSOR_UPARROW),
               radios::tuning_box<key_hundreds_down>({105, 34}, button, CURSOR_DOWNARROW),
               radios::tuning_box<key_tens_up>({166, 10}, button, CURSOR_UPARROW),
               radios::tuning_box<key_tens_down>({166, 34}, button, CURSOR_DOWNARROW),
               radios::tuning_box<key_units_up>({195, 10}, button, CURSOR_UPARROW),
               radios::tuning_box<key_units_down>({195, 34}, button, CURSOR_DOWNARROW),
               radios::box({14, 58}, {29, 41}, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_mode<-1>>),
               radios::box({43, 58}, {29, 41}, CURSOR_UPARROW, MOUSE_LEFTSINGLE, kit::mouse<turn_mode<+1>>),
               radios::box({167, 69}, {27, 27}, CURSOR_HAND, MOUSE_LEFT_REPEAT, kit::mouse<press_ident>),
               radios::switch_box<state, &State::transponder_switch_1, 1>({19, 0}, switch_half),
               radios::switch_box<state, &State::transponder_switch_1, 0>({19, 20}, switch_half),
               radios::switch_box<state, &State::transponder_switch_2, 1>({45, 0}, switch_half),
               radios::switch_box<state, &State::transponder_switch_2, 0>({45, 20}, switch_half),
               radios::switch_box<state, &State::transponder_switch_3, 1>({72, 59}, switch_half),
               radios::switch_box<state, &State::transponder_switch_3, 0>({72, 79}, switch_half));

}  // namespace

constinit GAUGEHDR gauge_header_radio_tsp_vx = kit::header(GaugeId::radio_tsp_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
