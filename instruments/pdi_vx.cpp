// pdi_vx: the pictorial deviation indicator, the course display of NAV 1. Its course card turns
// to show the selected course against the aircraft's heading and carries the deviation bar; a
// glide-slope bar runs up the left side, a counter shows the course and two knobs set it. When
// the host's to/from indication changes, or the pilot turns the reversal knob, the course arrow
// swings at 5 degrees a frame to the other side; with an ILS tuned it stays on the course. The
// gauge also keeps the NAV 1 station flags that the flight director and the autopilot read.
//
// Without AC phase A or the flight-instrument supply the card and the counter freeze, both flags
// come into view, the glide-slope bar centres and the deviation bar draws at 0.

#include <cmath>
#include <cstdint>

#include "instruments/navigation.h"

namespace tarnopel {

// pdi_course_hundreds, _tens, _units: the digits of the course the counter drums roll to;
// pdi_drum_hundreds, _tens, _units: where each drum stands.
#define PDI_STATE(X)                  \
  X(uint8_t, pdi_to_from_state, 1)    \
  X(uint16_t, pdi_arrow_swing, 0)     \
  X(int32_t, pdi_course_arrow, 0)     \
  X(int32_t, pdi_course_deg, 0)       \
  X(double, pdi_deviation, 0.0)       \
  X(double, pdi_glideslope_bar, 0.0)  \
  X(uint8_t, pdi_nav_flag, 0)         \
  X(uint8_t, pdi_gs_flag, 0)          \
  X(uint16_t, pdi_knob_angle, 0)      \
  X(double, pdi_course_hundreds, 0.0) \
  X(double, pdi_course_tens, 0.0)     \
  X(double, pdi_course_units, 0.0)    \
  X(double, pdi_drum_hundreds, 0.0)   \
  X(double, pdi_drum_tens, 0.0)       \
  X(double, pdi_drum_units, 0.0)
TARNOPEL_GAUGE_STATE(pdi_vx, PDI_STATE)

namespace {

namespace nav = instruments::nav;
using kit::on;

// pdi_to_from_state
constexpr uint8_t to_settled = 1;
constexpr uint8_t from_settled = 2;
constexpr uint8_t swinging_to_course = 3;
constexpr uint8_t swinging_to_reciprocal = 4;

constexpr uint16_t swinging = 360;  // pdi_arrow_swing while the arrow swings
constexpr double swing_step = 5.0;
constexpr double swing_done_within = 6.0;

namespace depth {
constexpr size_t nav_flag = 2, vor_mark = 3, localizer_mark = 4;
constexpr size_t glideslope_flag = 7;
constexpr size_t knob = 12, reversal_knob = 13, night_knob = 14, night_reversal_knob = 15;
}  // namespace depth

// ---------------------------------------------------------------------------------------------
// Element values

double course_arrow(ELEMENT_SPRITE*) { return static_cast<double>(state.pdi_course_arrow); }
double course_arrow_needle(ELEMENT_NEEDLE*) { return static_cast<double>(state.pdi_course_arrow); }
double deviation_bar(ELEMENT_SPRITE*) { return nav::instruments_powered() ? state.pdi_deviation : 0.0; }
double glideslope_bar(ELEMENT_MOVING_IMAGE*) { return state.pdi_glideslope_bar; }
double knob_angle(ELEMENT_NEEDLE*) { return static_cast<double>(state.pdi_knob_angle); }
double reversal_knob_angle(ELEMENT_NEEDLE*) { return static_cast<double>(state.pdi_arrow_swing); }

// A counter drum rolls to its digit a quarter at a time, each time it is drawn. `top` is the
// last digit of its strip (3 on the hundreds strip, 9 on the others), after which the strip
// repeats its 0: from the top digit to 0 the drum rolls forward through that 0, from 0 to the
// top digit it jumps to the repeated 0 and rolls back.
double roll_drum(double& drum, double digit, double top) {
  const bool at_digit = digit == 0.0 ? drum < 0.2 : std::fabs(drum - digit) < 0.2;
  if (at_digit) {
    drum = digit;
  } else if (drum < digit) {
    drum = digit == top && drum < 0.2 ? top + 0.9 : drum + 0.25;
  } else if (digit == 0.0 && drum > top - 0.1) {
    drum = drum < top + 0.9 ? drum + 0.25 : 0.0;
  } else {
    drum -= 0.25;
  }
  return drum;
}

template <double State::*Drum, double State::*Digit, int Top>
double course_drum(ELEMENT_MOVING_IMAGE*) {
  return roll_drum(state.*Drum, state.*Digit, Top);
}

constexpr PIXPOINT card_centre{111, 115};  // the card and the marks in its window turn about it

constexpr kit::Needle window_mark(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{
      .bitmap = bitmap, .at = card_centre, .flags = flags, .value = course_arrow_needle, .pivot = {22, 35}};
}

constexpr kit::Needle knob_needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{.bitmap = bitmap, .at = {35, 170}, .flags = flags, .value = value, .pivot = {17, 17}};
}

constexpr kit::Needle reversal_needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{
      .bitmap = bitmap, .at = {186, 21}, .flags = flags, .value = reversal_knob_angle, .pivot = {18, 18}};
}

// The card and the deviation bar are textures turning about the card's centre (111,115).
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 5744, .at = {0, 0}, .flags = nav::unblended_face},  // 0 face, glide-slope scale
    kit::Sprite{.bitmap = 5760,
                .at = {44, 46},
                .flags = nav::unblended_art,
                .texture_centre = {111, 115},
                .angle = course_arrow,
                .scale_angle = -1.0},              // 1 course card with the deviation dots
    window_mark(5936, nav::unblended_art),         // 2 NAV flag in the card window
    window_mark(5952, nav::hidden_unblended_art),  // 3 VOR mark
    window_mark(5920, nav::hidden_unblended_art),  // 4 localizer mark
    kit::Sprite{.bitmap = 5888,
                .at = {44, 49},
                .flags = nav::unblended_art,
                .texture_centre = {111, 115},
                .x = deviation_bar,
                .scale_x = -0.35,
                .angle = course_arrow,
                .scale_angle = -1.0},  // 5 deviation bar
    kit::MovingImage{.bitmap = 5968,
                     .at = {44, 56},
                     .flags = nav::unblended_part,
                     .y = glideslope_bar,
                     .range_y = {0.0, 12.0}},                                        // 6 glide-slope bar
    kit::Icon{.bitmap = 5904, .at = {34, 76}, .flags = nav::hidden_unblended_part},  // 7 glide-slope flag
    nav::drum(nav::ten_digit_strip, {125, 15}, nav::unblended_part,
              course_drum<&State::pdi_drum_units, &State::pdi_course_units, 9>, 10.0),  // 8 course units
    nav::drum(nav::ten_digit_strip, {103, 15}, nav::unblended_part,
              course_drum<&State::pdi_drum_tens, &State::pdi_course_tens, 9>, 10.0),  // 9 tens
    nav::drum(nav::four_digit_strip, {80, 15}, nav::unblended_part,
              course_drum<&State::pdi_drum_hundreds, &State::pdi_course_hundreds, 3>, 4.0),  // 10 hundreds
    kit::Icon{.bitmap = 6192, .at = {23, 13}, .flags = nav::bright_part},                    // 11 never shown
    knob_needle(6016, nav::knob_art, knob_angle),                                            // 12 course knob
    reversal_needle(5984, nav::knob_art),                                                    // 13 reversal knob
    knob_needle(6144, nav::night_knob_art, knob_angle),                                      // 14 night course knob
    reversal_needle(6000, nav::night_knob_art),                                              // 15 night reversal knob
};

// ---------------------------------------------------------------------------------------------
// The knobs. The course goes to the host, and the counter and the card follow the host's course.

void send_course(int64_t deg) { services::key_event(nav::key_nav1_course, static_cast<uint32_t>(deg)); }

template <nav::Turn T>
void turn_course_knob() {
  state.pdi_knob_angle = nav::knob_after(state.pdi_knob_angle, T);
  const int64_t course = state.pdi_course_deg;
  const double host_course = services::token(nav::token_nav1_course);
  switch (T) {
    case nav::Turn::fine_down: send_course(host_course == 0.0 ? 359 : course - 1); break;
    case nav::Turn::fine_up: send_course(host_course == 359.0 ? 0 : course + 1); break;
    // Ten up from 350 is north, 0 (never 360), as the heading knobs have it.
    case nav::Turn::coarse_down: send_course(course < 10 ? course + 350 : course - 10); break;
    case nav::Turn::coarse_up: send_course(course >= 350 ? course - 350 : course + 10); break;
  }
}

// The reversal knob sends the reciprocal course and starts the arrow's swing to it.
void reverse_course() {
  state.pdi_arrow_swing = swinging;
  const int64_t course = state.pdi_course_deg;
  send_course(course < 180 ? course + 180 : course - 180);
}

constinit auto boxes = nav::knob_boxes(
    {.fine_y = 141, .coarse_y = 172, .size = {35, 31}},
    {kit::mouse<turn_course_knob<nav::Turn::fine_down>>, kit::mouse<turn_course_knob<nav::Turn::fine_up>>,
     kit::mouse<turn_course_knob<nav::Turn::coarse_down>>, kit::mouse<turn_course_knob<nav::Turn::coarse_up>>},
    kit::Box{.at = {161, 0},
             .size = {51, 51},
             .cursor = CURSOR_HAND,
             .flags = MOUSE_LEFTSINGLE,
             .function = kit::mouse<reverse_course>});

// ---------------------------------------------------------------------------------------------
// The frame

struct Readings {
  double heading, course;
  bool ils_tuned;
};

// 1. The station flags of the tuned NAV 1 station.
void station_flags() {
  const int32_t code = services::token_int(nav::token_nav1_code);
  aircraft_state.nav1_code_glideslope = kit::flag((code & nav::code_glideslope) != 0);
  aircraft_state.nav1_code_localizer = kit::flag((code & nav::code_localizer) != 0);
}

// 2. A new to/from indication starts a swing to its side.
void follow_to_from(bool powered) {
  if (!powered) return;
  const int32_t to_from = services::token_int(nav::token_nav1_to_from);
  uint8_t& s = state.pdi_to_from_state;
  if (to_from == 1 && s != to_settled) s = swinging_to_course;
  if (to_from == 2 && s != from_settled) s = swinging_to_reciprocal;
}

// 3. The reciprocal of the selected course, whole degrees.
double reciprocal(double course) { return course > 180.0 ? std::trunc(course - 180.0) : std::trunc(course + 180.0); }

// 5. The course arrow swings by 5 degrees a frame until within 6 of its side, then stands on it.
// An ILS keeps it on the course. The card freezes without its supply or with a heading failure.
void move_course_arrow(const Readings& h, double recip) {
  const AircraftState& s = aircraft_state;
  if (!on(s.ac_phase_a_powered) || !on(s.tadg_supply_on) || services::token_int(nav::token_heading_failed) != 0) return;
  int32_t& arrow = state.pdi_course_arrow;
  if (state.pdi_arrow_swing == swinging) {
    const bool to_reciprocal = state.pdi_to_from_state == swinging_to_reciprocal && !h.ils_tuned;
    const double target = 360.0 - h.heading + (to_reciprocal ? recip : h.course);
    if (arrow > target + swing_done_within) {
      arrow = kit::saturate<int32_t>(arrow - swing_step);
    } else if (arrow < target - swing_done_within) {
      arrow = kit::saturate<int32_t>(arrow + swing_step);
    } else {
      state.pdi_arrow_swing = 0;
      state.pdi_to_from_state = to_reciprocal ? from_settled : to_settled;
    }
  } else {
    const bool on_reciprocal = state.pdi_to_from_state == from_settled && !h.ils_tuned;
    arrow = kit::saturate<int32_t>(std::trunc(360.0 - h.heading + (on_reciprocal ? recip : h.course)));
  }
}

// 7. The flags are out of view while the receiver works and hears its station.
void set_flags(bool powered) {
  const bool electrical_ok = services::token_int(nav::token_electrical_failed) == 0;
  const bool glideslope_valid = services::token(nav::token_nav1_glideslope_valid) == 1.0;
  const bool signal = services::token(nav::token_nav1_signal) > 0.0;
  state.pdi_gs_flag = kit::flag(!(glideslope_valid && electrical_ok && powered));
  state.pdi_nav_flag = kit::flag(!(signal && electrical_ok && powered));
}

// 8. The glide-slope bar follows the glide slope a unit a frame and comes to rest on it within
// its travel of 0 to 11; a glide slope beyond the travel holds the bar at its end. Without power
// it centres at 6; powered on a station without glide slope it climbs out of view to 13.
void move_glideslope_bar(bool powered) {
  const AircraftState& s = aircraft_state;
  double& bar = state.pdi_glideslope_bar;
  if (on(s.nav1_code_glideslope) && powered) {
    const double target = std::clamp((services::token(nav::token_nav1_glideslope_deviation) + 120.0) / 20.0, 0.0, 11.0);
    if (bar > target + 1.0)
      bar -= 1.0;
    else if (bar < target - 1.0)
      bar += 1.0;
    else
      bar = target;
  } else if (s.ac_phase_a_powered == 0 || s.bus_pp23_powered == 0 || s.nav1_receiver_selector == 0 ||
             s.tadg_supply_on == 0) {
    if (bar > 6.5)
      bar -= 1.0;
    else if (bar < 5.5)
      bar += 1.0;
    else
      bar = 6.0;
  } else if (bar < 13.0) {
    bar = std::min(bar + 1.0, 13.0);
  }
}

// 9. Flying from the station the deviation reads the other way round.
void follow_deviation(bool powered) {
  if (!powered) return;
  const double deviation = services::token(nav::token_nav1_deviation);
  const uint8_t s = state.pdi_to_from_state;
  state.pdi_deviation = s == from_settled || s == swinging_to_reciprocal ? -deviation : deviation;
}

// 10. The digits the counter drums roll to.
void counter_digits(double course) {
  if (!nav::instruments_powered()) return;
  const double h = std::trunc(course / 100.0);
  const double t = std::trunc((course - 100.0 * h) / 10.0);
  state.pdi_course_hundreds = h;
  state.pdi_course_tens = t;
  state.pdi_course_units = course - 100.0 * h - 10.0 * t;
}

// 12. The window shows the NAV flag, else the localizer mark with an ILS tuned, else the VOR
// mark.
void show_window(bool ils_tuned) {
  size_t mark = depth::vor_mark;
  if (on(state.pdi_nav_flag))
    mark = depth::nav_flag;
  else if (ils_tuned)
    mark = depth::localizer_mark;
  chain.show_only({depth::nav_flag, depth::vor_mark, depth::localizer_mark}, mark);
  chain.set_shown(depth::glideslope_flag, on(state.pdi_gs_flag));
  const bool at_night = nav::night();
  chain.set_shown(depth::night_knob, at_night);
  chain.set_shown(depth::night_reversal_knob, at_night);
  chain.set_shown(depth::knob, !at_night);
  chain.set_shown(depth::reversal_knob, !at_night);
}

void frame() {
  station_flags();  // 1
  const Readings h{.heading = services::token(nav::token_heading),
                   .course = services::token(nav::token_nav1_course),
                   .ils_tuned = on(aircraft_state.nav1_code_glideslope) || on(aircraft_state.nav1_code_localizer)};
  const bool powered = nav::nav1_powered();
  follow_to_from(powered);                    // 2
  const double recip = reciprocal(h.course);  // 3
  const uint8_t s = state.pdi_to_from_state;
  if ((s == swinging_to_course || s == swinging_to_reciprocal) && state.pdi_arrow_swing == 0)  // 4
    state.pdi_arrow_swing = swinging;
  move_course_arrow(h, recip);                                          // 5
  state.pdi_course_deg = kit::saturate<int32_t>(std::trunc(h.course));  // 6
  set_flags(powered);                                                   // 7
  move_glideslope_bar(powered);                                         // 8
  follow_deviation(powered);                                            // 9
  counter_digits(h.course);                                             // 10
  if (!on(aircraft_state.ac_phase_a_powered) || nav::host_failed(nav::token_electrical_failed) ||
      !on(aircraft_state.tadg_supply_on)) {  // 11
    state.pdi_nav_flag = 1;
    state.pdi_gs_flag = 1;
  }
  show_window(h.ils_tuned);  // 12
}

}  // namespace

constinit GAUGEHDR gauge_header_pdi_vx = kit::header(GaugeId::pdi_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
