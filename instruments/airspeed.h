// The captain's airspeed indicator ias_vx and its copy on another window, iasmini_vx: what the
// two dials share.
//
// The dial has two needles: the long one turns once per 100 knots over the outer scale (tens of
// knots), the short one shows the hundreds on the inner half-scale 0 to 500. Two speed bugs ride
// the outer scale; the crew moves them with the four small knobs along the top edge, or has them
// set to the take-off or landing speeds with the two buttons along the bottom. ias_vx keeps the
// airspeed state below (needle values, bugs, reference speeds, button and callout flags) and does
// all the work; iasmini_vx draws the same values, and its knobs and buttons change the same bugs
// and raise the same requests, which ias_vx serves.
//
// The bugs' scale is the tens scale: a bug at b marks 100 + b knots. Moved by the knobs they
// never come closer than 3 to each other, the first stays within 0 to 87 and the second within
// 3 to 90.
//
// Both dials show their night images while the panel night lighting is on. Neither needs
// electrical power.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

// X(type, name, value at load). Written only by ias_vx and the boxes of the two dials.
#define TARNOPEL_AIRSPEED_STATE(X)                                                             \
  X(double, ias_hundreds_needle_kt, 40.0)   /* short needle: the airspeed with a rise limit */ \
  X(double, ias_tens_needle_kt, 40.0)       /* long needle: airspeed less whole hundreds */    \
  X(int32_t, ias_hundreds, 0)               /* whole hundreds of the short needle */           \
  X(uint32_t, speed_bug_low, 45)            /* first bug, on the tens scale */                 \
  X(uint32_t, speed_bug_high, 90)           /* second bug, on the tens scale */                \
  X(double, vrf_kt, 131.0)                  /* reference speed from the weight */              \
  X(double, vr_kt, 136.0)                   /* rotation speed */                               \
  X(int32_t, vr_kt_whole, 134)              /* vr_kt truncated toward zero */                  \
  X(double, v1_kt, 122.0)                   /* decision speed */                               \
  X(double, vapp_kt, 125.0)                 /* approach speed */                               \
  X(uint8_t, takeoff_speeds_request, 0)     /* the take-off speeds button was pressed */       \
  X(uint8_t, landing_speeds_request, 0)     /* the landing speeds button was pressed */        \
  X(uint8_t, takeoff_speeds_armed, 0)       /* bugs set for this press, caption burning */     \
  X(uint8_t, landing_speeds_armed, 0)       /* bugs set for this press, caption burning */     \
  X(uint32_t, takeoff_speeds_until_tick, 0) /* tick at which the caption goes out */           \
  X(uint32_t, landing_speeds_until_tick, 0) /* tick at which the caption goes out */           \
  X(uint8_t, callout_80kt_done, 0)          /* played in this take-off run */                  \
  X(uint8_t, callout_v1_done, 0)            /* played in this take-off run */                  \
  X(uint8_t, callout_vr_done, 0)            /* played in this take-off run */                  \
  X(uint8_t, speed_card_on, 0)              /* the speed card is shown */                      \
  X(uint8_t, card_upper_tens, 0)            /* speed card digits */                            \
  X(uint8_t, card_upper_units, 0)                                                              \
  X(uint8_t, card_lower_tens, 0)                                                               \
  X(uint8_t, card_lower_units, 0)                                                              \
  X(double, total_weight_kg, 0.0) /* the host's total weight, refreshed every frame */

namespace tarnopel::instruments {

// Kept by ias_vx (its unit names its fields), read by both dials.
TARNOPEL_INSTRUMENT_STATE(AirspeedState, airspeed_state, TARNOPEL_AIRSPEED_STATE)

// Image flags of the dial's art. Bit 0x80 is one more bit the needles' and sprites' art of the
// flight instruments is declared with; the module never changes it.
inline constexpr uint32_t dial_face = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;      // 0x3
inline constexpr uint32_t night_face = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | dial_face;  // 0x40000007
inline constexpr uint32_t needle_art = 0x00000080;
inline constexpr uint32_t day_needle = needle_art | dial_face;                                      // 0x83
inline constexpr uint32_t night_needle = IMAGE_HIDDEN | needle_art | IMAGE_USE_BRIGHT | dial_face;  // 0x40000087
inline constexpr uint32_t hidden_card = IMAGE_HIDDEN | IMAGE_NO_STATIC_BLENDING | dial_face;        // 0x40004003

inline bool night() { return kit::on(aircraft_state.panel_night_lighting_on); }

// ---------------------------------------------------------------------------------------------
// The needles

// Knots -> the point of the face the needle aims at.
inline constexpr NONLINEARITY hundreds_scale[] = {
    {{103, 47}, 0}, {{136, 58}, 100}, {{155, 85}, 200}, {{154, 119}, 300}, {{135, 145}, 400}, {{103, 156}, 500},
};
inline constexpr NONLINEARITY tens_scale[] = {
    {{103, 13}, 0},   {{154, 32}, 10}, {{185, 76}, 20}, {{186, 129}, 30}, {{154, 173}, 40},
    {{109, 191}, 50}, {{53, 173}, 60}, {{18, 130}, 70}, {{18, 75}, 80},   {{50, 30}, 90},
};

inline constexpr PIXPOINT dial_centre{103, 101};

inline double hundreds_value(ELEMENT_NEEDLE*) { return airspeed_state.ias_hundreds_needle_kt; }
inline double tens_value(ELEMENT_NEEDLE*) { return airspeed_state.ias_tens_needle_kt; }

template <uint32_t AirspeedState::*Bug>
double bug_value(ELEMENT_NEEDLE*) {
  return static_cast<double>(airspeed_state.*Bug);
}

// The night needles of ias_vx keep the short needle on its 0 to 500 scale and the bugs at most
// at 90, and write the limited value back.
inline double hundreds_value_limited(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(airspeed_state.ias_hundreds_needle_kt, 0.0, 500.0);
}

template <uint32_t AirspeedState::*Bug>
double bug_value_limited(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<uint32_t>(airspeed_state.*Bug, 0, 90);
}

constexpr kit::Needle dial_needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value, PIXPOINT centre,
                                  std::span<const NONLINEARITY> scale) {
  return kit::Needle{
      .bitmap = bitmap, .at = dial_centre, .flags = flags, .value = value, .pivot = centre, .calibration = scale};
}

inline constexpr PIXPOINT short_centre{19, 7}, long_centre{30, 10}, bug_centre{-70, 4};

// The night needles of a dial: those of ias_vx limit their values, those of iasmini_vx do not.
struct NightValues {
  NEEDLE_UPDATE_CALLBACK hundreds, low_bug, high_bug;
};
inline constexpr NightValues limited_night_values{hundreds_value_limited,
                                                  bug_value_limited<&AirspeedState::speed_bug_low>,
                                                  bug_value_limited<&AirspeedState::speed_bug_high>};
inline constexpr NightValues plain_night_values{hundreds_value, bug_value<&AirspeedState::speed_bug_low>,
                                                bug_value<&AirspeedState::speed_bug_high>};

namespace airspeed_depth {
constexpr size_t night_first = 5, night_last = 9;
constexpr size_t takeoff_caption = 10, landing_caption = 11;
}  // namespace airspeed_depth

// The dial, depths 0 to 11, then the elements a dial adds below it.
template <typename... Below>
constexpr auto airspeed_chain(const NightValues& night_values, Below... below) {
  return kit::Chain{
      kit::StaticImage{.bitmap = 5392, .at = {0, 0}, .flags = dial_face},                                // 0
      dial_needle(5408, day_needle, hundreds_value, short_centre, hundreds_scale),                       // 1
      dial_needle(5424, day_needle, tens_value, long_centre, tens_scale),                                // 2
      dial_needle(5440, day_needle, bug_value<&AirspeedState::speed_bug_low>, bug_centre, tens_scale),   // 3
      dial_needle(5440, day_needle, bug_value<&AirspeedState::speed_bug_high>, bug_centre, tens_scale),  // 4
      kit::Icon{.bitmap = 28784, .at = {0, 0}, .flags = night_face},                                     // 5
      dial_needle(28800, night_needle, night_values.hundreds, short_centre, hundreds_scale),             // 6
      dial_needle(28928, night_needle, tens_value, long_centre, tens_scale),                             // 7
      dial_needle(28944, night_needle, night_values.low_bug, bug_centre, tens_scale),                    // 8
      dial_needle(28944, night_needle, night_values.high_bug, bug_centre, tens_scale),                   // 9
      kit::Icon{.bitmap = 5472, .at = {0, 164}, .flags = hidden_card},    // 10 "TAKE OFF SPEEDS"
      kit::Icon{.bitmap = 5456, .at = {102, 164}, .flags = hidden_card},  // 11 "LANDING SPEEDS"
      below...,
  };
}

template <auto& Chain>
void show_night_images() {
  const bool at_night = night();
  for (size_t d = airspeed_depth::night_first; d <= airspeed_depth::night_last; ++d) Chain.set_shown(d, at_night);
}

// ---------------------------------------------------------------------------------------------
// The knobs and buttons. The comparisons are those of the unsigned bug values.

inline constexpr uint32_t low_bug_top = 87;
inline constexpr uint32_t high_bug_bottom = 3;
inline constexpr uint32_t high_bug_top = 90;
inline constexpr uint32_t bugs_apart = 3;

inline void low_bug_down() {
  uint32_t& low = airspeed_state.speed_bug_low;
  low = low > 0 ? low - 1 : 0;
}

// Raising the first bug to within 3 of the second pushes the second up with it.
inline void low_bug_up() {
  uint32_t& low = airspeed_state.speed_bug_low;
  uint32_t& high = airspeed_state.speed_bug_high;
  if (low < low_bug_top && high > low + bugs_apart) {
    ++low;
  } else if (low < low_bug_top) {
    ++low;
    ++high;
  } else {
    low = low_bug_top;
  }
}

// Lowering the second bug to within 3 of the first pushes the first down with it.
inline void high_bug_down() {
  uint32_t& low = airspeed_state.speed_bug_low;
  uint32_t& high = airspeed_state.speed_bug_high;
  if (high > high_bug_bottom && low < high - bugs_apart) {
    --high;
  } else if (high > high_bug_bottom) {
    --high;
    --low;  // at least 1 here: the first bug is within 3 of a second bug above 3
  } else {
    high = high_bug_bottom;
  }
}

inline void high_bug_up() {
  uint32_t& high = airspeed_state.speed_bug_high;
  high = high < high_bug_top ? high + 1 : high_bug_top;
}

inline void request_landing_speeds() { airspeed_state.landing_speeds_request = 1; }
inline void request_takeoff_speeds() { airspeed_state.takeoff_speeds_request = 1; }

constexpr kit::Box knob(int32_t x, uint32_t cursor, MOUSE_FUNCTION function) {
  return kit::Box{.at = {x, 0}, .size = {25, 43}, .cursor = cursor, .flags = MOUSE_LEFT_REPEAT, .function = function};
}

constexpr kit::Box button(PIXPOINT at, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = {70, 70}, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = function};
}

// The knobs and the two speeds buttons, then the boxes a dial adds.
template <typename... More>
constexpr auto airspeed_boxes(More... more) {
  return kit::boxes(
      nullptr,  //
      knob(0, CURSOR_DOWNARROW, kit::mouse<low_bug_down>), knob(25, CURSOR_UPARROW, kit::mouse<low_bug_up>),
      knob(156, CURSOR_DOWNARROW, kit::mouse<high_bug_down>), knob(181, CURSOR_UPARROW, kit::mouse<high_bug_up>),
      button({136, 136}, kit::mouse<request_landing_speeds>), button({0, 136}, kit::mouse<request_takeoff_speeds>),
      more...);
}

}  // namespace tarnopel::instruments
