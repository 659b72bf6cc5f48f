// What the radio-navigation instruments of the pilots' panel share: the host's receiver tokens,
// the power of the NAV 1 receiver, the setting knobs and the heading steps they make, the
// pointers of the radio magnetic indicators, the marker receiver and the image flags of their art.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::instruments::nav {

// ---------------------------------------------------------------------------------------------
// The host's receivers

inline constexpr uint32_t token_ticks = 0x1;
inline constexpr uint32_t token_dme1_distance = 0x1f;  // nautical miles, negative: none
inline constexpr uint32_t token_dme2_distance = 0x23;
inline constexpr uint32_t token_adf1_bearing = 0x27;
inline constexpr uint32_t token_nav1_deviation = 0x28;
inline constexpr uint32_t token_nav1_glideslope_deviation = 0x29;
inline constexpr uint32_t token_nav1_to_from = 0x2b;  // 1 to, 2 from
inline constexpr uint32_t token_nav1_glideslope_valid = 0x2c;
inline constexpr uint32_t token_nav1_course = 0x2d;
inline constexpr uint32_t token_nav1_code = 0x2e;
inline constexpr uint32_t token_nav1_signal = 0x31;
inline constexpr uint32_t token_nav2_code = 0x37;
inline constexpr uint32_t token_nav2_bearing = 0x3b;
inline constexpr uint32_t token_heading = 0x54;
inline constexpr uint32_t token_electrical_failed = 0x117;
inline constexpr uint32_t token_heading_failed = 0x11a;
inline constexpr uint32_t token_marker_beacon = 0x162;  // 1.0 outer, 2.0 middle, 3.0 inner
inline constexpr uint32_t token_nav1_bearing = 0x226;
inline constexpr const char* adf2_radial_expression = "(A:ADF Radial:2,radians)";

// Bits of a station code.
inline constexpr int32_t code_glideslope = 0x40;
inline constexpr int32_t code_localizer = 0x80;

// Key event that sets the host's NAV 1 selected course, degrees.
inline constexpr uint32_t key_nav1_course = 0x100b4;

inline bool host_failed(uint32_t token) { return services::token_int(token) == 1; }

// The NAV 1 receiver works: AC phase A, its radio bus PP.23, its on/off selector on and the
// flight-instrument supply.
inline bool nav1_powered() {
  const AircraftState& s = aircraft_state;
  return kit::on(s.ac_phase_a_powered) && kit::on(s.bus_pp23_powered) && s.nav1_receiver_selector >= 1 &&
         kit::on(s.tadg_supply_on);
}

// The flight-instrument side of the dials: AC phase A and the flight-instrument supply.
inline bool instruments_powered() {
  return kit::on(aircraft_state.ac_phase_a_powered) && kit::on(aircraft_state.tadg_supply_on);
}

inline constexpr double outer_marker = 1.0, middle_marker = 2.0, inner_marker = 3.0;

// The beacon the marker receiver hears (1.0 outer, 2.0 middle, 3.0 inner), 0 while it has no
// power on PP.11 or the marker switch is off.
inline double marker_heard() {
  const AircraftState& s = aircraft_state;
  if (!kit::on(s.bus_pp11_powered) || s.marker_audio_selector == 0) return 0.0;
  return services::token(token_marker_beacon);
}

// ---------------------------------------------------------------------------------------------
// Setting knobs: the course knob and the heading-bug knobs. Each has a fine and a coarse ring,
// turned down or up with a box that repeats while held.

enum class Turn : uint8_t { fine_down, fine_up, coarse_down, coarse_up };

// The knob's own image turns 5 degrees a fine step and 50 a coarse one.
constexpr uint16_t knob_after(uint16_t angle, Turn turn) {
  switch (turn) {
    case Turn::fine_down: return angle <= 5 ? 360 : static_cast<uint16_t>(angle - 5);
    case Turn::fine_up: return angle >= 355 ? 0 : static_cast<uint16_t>(angle + 5);
    case Turn::coarse_down: return angle <= 50 ? 360 : static_cast<uint16_t>(angle - 50);
    case Turn::coarse_up: return angle >= 300 ? 0 : static_cast<uint16_t>(angle + 50);
  }
  return angle;
}

// A heading of 0..359 whole degrees one step on: 1 degree fine, 10 coarse, round through north.
// Ten up from 350 is north, 0 (never 360).
constexpr uint32_t heading_after(uint32_t deg, Turn turn) {
  switch (turn) {
    case Turn::fine_down: return deg == 0 ? 359 : deg - 1;
    case Turn::fine_up: return deg == 359 ? 0 : deg + 1;
    case Turn::coarse_down: return deg < 10 ? deg + 350 : deg - 10;
    case Turn::coarse_up: return deg >= 350 ? deg - 350 : deg + 10;
  }
  return deg;
}

// Where a knob's four boxes lie: fine down and up side by side on the row `fine_y`, coarse down
// and up below on `coarse_y`, each box `size` wide and high, from the gauge's left edge.
struct KnobLayout {
  int32_t fine_y;
  int32_t coarse_y;
  PIXPOINT size;
};

struct KnobFunctions {
  MOUSE_FUNCTION fine_down, fine_up, coarse_down, coarse_up;
};

// The knob's boxes, then the boxes a gauge adds. No tooltip, no sound.
template <typename... More>
constexpr auto knob_boxes(const KnobLayout& at, const KnobFunctions& turn, More... more) {
  auto box = [&at](int32_t x, int32_t y, uint32_t cursor, MOUSE_FUNCTION f) {
    return kit::Box{.at = {x, y}, .size = at.size, .cursor = cursor, .flags = MOUSE_LEFT_REPEAT, .function = f};
  };
  return kit::boxes(nullptr, box(0, at.fine_y, CURSOR_DOWNARROW, turn.fine_down),
                    box(at.size.x, at.fine_y, CURSOR_UPARROW, turn.fine_up),
                    box(0, at.coarse_y, CURSOR_DOWNARROW, turn.coarse_down),
                    box(at.size.x, at.coarse_y, CURSOR_UPARROW, turn.coarse_up), more...);
}

// ---------------------------------------------------------------------------------------------
// Pointers of the radio magnetic indicators: the pointer bitmaps point to the right, so a
// bearing b is drawn with the value b - 90.

constexpr double pointer_value(double bearing_deg) { return bearing_deg - 90.0; }

// ---------------------------------------------------------------------------------------------
// Image flags of the instruments' art. Bit 0x80 is one more bit the needles and sprites of the
// flight instruments are declared with; the module never changes it.

inline constexpr uint32_t art = 0x00000080;
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;                     // 0x3
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                                   // 0x40000003
inline constexpr uint32_t bright_part = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;                // 0x40000007
inline constexpr uint32_t unblended_face = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;  // 0x4001
inline constexpr uint32_t unblended_part = IMAGE_NO_STATIC_BLENDING | part;                    // 0x4003
inline constexpr uint32_t hidden_unblended_part = IMAGE_HIDDEN | unblended_part;               // 0x40004003
inline constexpr uint32_t unblended_art = IMAGE_NO_STATIC_BLENDING | art | part;               // 0x4083
inline constexpr uint32_t hidden_unblended_art = IMAGE_HIDDEN | unblended_art;                 // 0x40004083
inline constexpr uint32_t knob_art = art | part;                                               // 0x83
inline constexpr uint32_t night_knob_art = IMAGE_HIDDEN | art | IMAGE_USE_BRIGHT | part;       // 0x40000087

inline bool night() { return kit::on(aircraft_state.panel_night_lighting_on); }

// A drum digit slides up and down only: its horizontal value is the constant 1 on a range of 0
// to 0.
inline double no_horizontal_travel(ELEMENT_MOVING_IMAGE*) { return 1.0; }

// A drum window of a digit strip: bitmap 6176 holds 0 to 9 and 0 again (0 to 10), bitmap 6160
// 0 to 3 and 0 again (0 to 4).
constexpr kit::MovingImage drum(uint32_t bitmap, PIXPOINT at, uint32_t flags, MOVING_IMAGE_UPDATE_CALLBACK digit,
                                double top) {
  return kit::MovingImage{.bitmap = bitmap,
                          .at = at,
                          .flags = flags,
                          .x = no_horizontal_travel,
                          .range_x = {0.0, 0.0},
                          .y = digit,
                          .range_y = {0.0, top}};
}

inline constexpr uint32_t ten_digit_strip = 6176;
inline constexpr uint32_t four_digit_strip = 6160;

}  // namespace tarnopel::instruments::nav
