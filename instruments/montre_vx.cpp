// montre_vx: the pilots' clock. Hour and minute hands show the host's clock; a chronograph runs a
// seconds hand and a 15-minute counter with its start/stop and reset buttons; the bezel turns in
// minute steps; a pull-out knob sets the host's clock. The clock needs no power.
//
// The dial's points go round past the last figure of each scale back to its first (60 minutes,
// 12 hours, 15 chronograph minutes), so that a hand between the last figure and the top keeps
// turning instead of waiting at the last figure.

#include <cmath>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

#define MONTRE_STATE(X)               \
  X(double, clock_hour_value, 0.0)    \
  X(int32_t, clock_bezel_angle, 0)    \
  X(uint32_t, chrono_seconds, 0)      \
  X(uint32_t, chrono_minutes, 0)      \
  X(uint32_t, chrono_reference_s, 0)  \
  X(uint8_t, chrono_running, 0)       \
  X(uint8_t, chrono_reset_request, 0) \
  X(uint8_t, clock_knob_pulled, 0)
TARNOPEL_GAUGE_STATE(montre_vx, MONTRE_STATE)

namespace {

// Host tokens.
constexpr uint32_t clock_hours = 0x3;    // 0..23
constexpr uint32_t clock_minutes = 0x4;  // 0..59
constexpr uint32_t seconds_count = 0x25c;

// The host's clock setting, one unit of its time a step: hours on the upper pair, minutes on
// the lower pair.
constexpr uint32_t hours_down = 0x10079;
constexpr uint32_t hours_up = 0x1007a;
constexpr uint32_t minutes_down = 0x1007b;
constexpr uint32_t minutes_up = 0x1007c;

constexpr uint32_t face = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;  // 0x4001
constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;           // 0x3
constexpr uint32_t hand = IMAGE_NO_STATIC_BLENDING | part;                    // 0x4003

// The twelve points of the main dial from 12 o'clock clockwise, with `per` units between two
// points, and the 12 o'clock point again at the end of the scale.
constexpr std::array<NONLINEARITY, 13> main_dial(double per) {
  constexpr PIXPOINT points[12] = {{128, 11},  {187, 27}, {230, 70}, {246, 128}, {230, 186}, {187, 229},
                                   {128, 243}, {70, 229}, {27, 186}, {10, 128},  {27, 70},   {70, 27}};
  std::array<NONLINEARITY, 13> table{};
  for (size_t i = 0; i < 13; ++i) table[i] = NONLINEARITY{points[i % 12], per * static_cast<double>(i)};
  return table;
}
constexpr auto hour_dial = main_dial(1.0);
constexpr auto minute_dial = main_dial(5.0);
constexpr NONLINEARITY chrono_minute_dial[] = {
    {{128, 141}, 0.0}, {{155, 186}, 5.0}, {{103, 186}, 10.0}, {{128, 141}, 15.0}};

double hour_hand(ELEMENT_NEEDLE*) { return state.clock_hour_value; }
double chrono_minute_hand(ELEMENT_NEEDLE*) { return static_cast<double>(state.chrono_minutes); }
double chrono_second_hand(ELEMENT_NEEDLE*) { return static_cast<double>(state.chrono_seconds); }
double bezel(ELEMENT_SPRITE*) { return static_cast<double>(state.clock_bezel_angle); }

constexpr kit::Needle main_hand(uint32_t bitmap, kit::Source<NEEDLE_UPDATE_CALLBACK> value,
                                std::span<const NONLINEARITY> dial) {
  return kit::Needle{
      .bitmap = bitmap, .at = {128, 128}, .flags = hand, .value = value, .pivot = {-6, 7}, .calibration = dial};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 25728, .at = {0, 0}, .flags = face},              // face, with the 15-minute dial
    kit::Icon{.bitmap = 25856, .at = {94, 243}, .flags = part},                  // 1 start/stop button
    kit::Icon{.bitmap = 25872, .at = {25, 217}, .flags = part},                  // 2 reset button
    kit::Icon{.bitmap = 25888, .at = {207, 193}, .flags = part},                 // 3 setting knob pushed in
    kit::Icon{.bitmap = 25904, .at = {207, 193}, .flags = IMAGE_HIDDEN | part},  // 4 ... pulled out
    // 5 the bezel (0 to 55 minutes), turning about the clock's centre
    kit::Sprite{.bitmap = 25920,
                .at = {12, 12},
                .flags = hand,
                .texture_centre = {128, 128},
                .angle = bezel,
                .scale_angle = -1.0},
    kit::Needle{.bitmap = 25952,
                .at = {128, 171},
                .flags = hand,
                .value = chrono_minute_hand,
                .pivot = {-5, 2},
                .calibration = chrono_minute_dial},                                     // 6 chronograph minutes
    main_hand(25968, hour_hand, hour_dial),                                             // 7 hours
    main_hand(25984, kit::Source<NEEDLE_UPDATE_CALLBACK>(clock_minutes), minute_dial),  // 8 minutes
    main_hand(26112, chrono_second_hand, minute_dial),                                  // 9 chronograph seconds
};

namespace depth {
constexpr size_t knob_in = 3, knob_out = 4;
}

// --- Mouse ---------------------------------------------------------------------------------

void bezel_down() { state.clock_bezel_angle = state.clock_bezel_angle <= 0 ? 354 : state.clock_bezel_angle - 6; }
void bezel_up() { state.clock_bezel_angle = state.clock_bezel_angle >= 354 ? 0 : state.clock_bezel_angle + 6; }
void reset_chrono() { state.chrono_reset_request = 1; }
void start_stop_chrono() { state.chrono_running = state.chrono_running == 1 ? 0 : 1; }
void pull_push_knob() { state.clock_knob_pulled = state.clock_knob_pulled == 1 ? 0 : 1; }

template <uint32_t Event>
void set_clock() {
  if (state.clock_knob_pulled == 1) services::key_event(Event, 0);
}

constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, uint32_t flags, MOUSE_FUNCTION f) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = flags, .function = f};
}

constinit auto boxes =
    kit::boxes(nullptr,  //
               box({0, 49}, {67, 138}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, kit::mouse<bezel_down>),
               box({189, 49}, {67, 138}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<bezel_up>),
               box({22, 199}, {40, 75}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<reset_chrono>),
               box({108, 228}, {40, 75}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<start_stop_chrono>),
               box({196, 201}, {40, 75}, CURSOR_HAND, MOUSE_LEFTSINGLE, kit::mouse<pull_push_knob>),
               box({68, 228}, {40, 38}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, kit::mouse<set_clock<hours_down>>),
               box({148, 228}, {40, 38}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<set_clock<hours_up>>),
               box({68, 266}, {40, 37}, CURSOR_DOWNARROW, MOUSE_LEFT_REPEAT, kit::mouse<set_clock<minutes_down>>),
               box({148, 266}, {40, 37}, CURSOR_UPARROW, MOUSE_LEFT_REPEAT, kit::mouse<set_clock<minutes_up>>));

// --- Each frame ----------------------------------------------------------------------------

// 1. The hour hand: 12-hour dial, with the minutes carried into it.
void hour_hand_value() {
  const double hours = services::token(clock_hours);
  const double minutes = services::token(clock_minutes);
  state.clock_hour_value = (hours >= 12.0 ? hours - 12.0 : hours) + minutes / 60.0;
}

// 2. The chronograph. Stopped, the reference follows the host's seconds so that the seconds
// hand holds and goes on from where it stands when started again.
void chronograph(double s) {
  if (state.chrono_running != 1) {
    state.chrono_reference_s = kit::saturate<uint32_t>(std::trunc(s - static_cast<double>(state.chrono_seconds)));
  } else if (state.chrono_reference_s == 0) {
    state.chrono_reference_s = kit::saturate<uint32_t>(std::trunc(s));
  } else if (state.chrono_seconds < 60) {
    state.chrono_seconds = kit::saturate<uint32_t>(std::trunc(s - static_cast<double>(state.chrono_reference_s)));
  } else {
    state.chrono_minutes = state.chrono_minutes >= 15 ? 0 : state.chrono_minutes + 1;
    state.chrono_reference_s += 60;
    state.chrono_seconds = 0;
  }
}

// 3. Reset, running or stopped.
void reset_if_asked() {
  if (state.chrono_reset_request != 1) return;
  state.chrono_seconds = 0;
  state.chrono_minutes = 0;
  state.chrono_reference_s = 0;
  state.chrono_reset_request = 0;
}

// 4. The setting knob.
void knob_image() {
  chain.show_only({depth::knob_in, depth::knob_out}, state.clock_knob_pulled == 1 ? depth::knob_out : depth::knob_in);
}

void update() {
  hour_hand_value();
  chronograph(services::token(seconds_count));
  reset_if_asked();
  knob_image();
}

}  // namespace

constinit GAUGEHDR gauge_header_montre_vx = kit::header(GaugeId::montre_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
