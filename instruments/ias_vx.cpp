// ias_vx: the captain's airspeed indicator. Besides its needles it works out the aircraft's
// reference speeds from the host's total weight and the flap angle, shows them on a small speed
// card (VRF over Vr on the ground, VRF over Vapp in the air), sets the bugs to the take-off or
// landing speeds when the crew presses a speeds button, and calls out 80 knots, V1 and VR during
// the take-off run. It keeps the airspeed state that iasmini_vx draws as well.

#include <cmath>
#include <iterator>

#include "instruments/airspeed.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(ias_vx, instruments::airspeed_state, TARNOPEL_AIRSPEED_STATE)

namespace {

using instruments::airspeed_state;
using instruments::AirspeedState;
using kit::on;

constexpr uint32_t token_ticks = 0x1;
constexpr uint32_t token_on_ground = 0x3c;
constexpr uint32_t token_airspeed = 0x3d;
constexpr uint32_t token_heading = 0x54;
constexpr uint32_t token_flaps = 0x38b;
constexpr uint32_t token_airbrake = 0x146;
constexpr uint32_t token_throttle_1 = 0x22e;
constexpr uint32_t token_throttle_2 = 0x238;
constexpr const char* weight_expression = "(A:TOTAL WEIGHT,kilogram)";

constexpr double caption_ticks = 36.0;  // 2 seconds
constexpr double takeoff_thrust = 0.8;  // throttle lever from which the run counts as a take-off
constexpr double callout_80kt = 80.0;

namespace depth {
constexpr size_t vr_card = 12, vapp_card = 13;
constexpr size_t card_first = 12, card_last = 19;
constexpr size_t digits_first = 14, digits_last = 19;
}  // namespace depth

// The speed card's digit windows: a strip of 0 to 9 and 0 again behind a window, moving up and
// down only (its horizontal range is 0 to 0).
double no_horizontal_travel(ELEMENT_MOVING_IMAGE*) { return 1.0; }
double hundred(ELEMENT_MOVING_IMAGE*) { return 1.0; }  // the card is made for 100 to 199 knots

template <uint8_t AirspeedState::*Digit>
double digit(ELEMENT_MOVING_IMAGE*) {
  return static_cast<double>(airspeed_state.*Digit);
}

constexpr kit::MovingImage digit_window(PIXPOINT at, MOVING_IMAGE_UPDATE_CALLBACK value) {
  return kit::MovingImage{.bitmap = 6176,
                          .at = at,
                          .flags = instruments::hidden_card,
                          .x = no_horizontal_travel,
                          .range_x = {0.0, 0.0},
                          .y = value,
                          .range_y = {0.0, 10.0}};
}

constinit auto chain = instruments::airspeed_chain(
    instruments::limited_night_values,
    kit::Icon{.bitmap = 29792, .at = {0, 0}, .flags = instruments::hidden_card},  // 12 card VRF / Vr
    kit::Icon{.bitmap = 29808, .at = {0, 0}, .flags = instruments::hidden_card},  // 13 card VRF / Vapp
    digit_window({137, 43}, digit<&AirspeedState::card_lower_units>),             // 14
    digit_window({119, 43}, digit<&AirspeedState::card_lower_tens>),              // 15
    digit_window({101, 43}, hundred),                                             // 16
    digit_window({137, 11}, digit<&AirspeedState::card_upper_units>),             // 17
    digit_window({119, 11}, digit<&AirspeedState::card_upper_tens>),              // 18
    digit_window({101, 11}, hundred));                                            // 19

void toggle_speed_card() {
  uint8_t& card = airspeed_state.speed_card_on;
  card = on(card) ? 0 : 1;
}

constinit auto boxes = instruments::airspeed_boxes(kit::Box{.at = {69, 46},
                                                            .size = {70, 70},
                                                            .cursor = CURSOR_HAND,
                                                            .flags = MOUSE_LEFTSINGLE,
                                                            .function = kit::mouse<toggle_speed_card>});

// 1. The needles. Below about 40 knots the dial rests where it was. The short needle rises at
// most 10 knots a frame and falls at once; the long one shows the airspeed less the short
// needle's whole hundreds, so while the short needle lags it reads past 100.
void move_needles() {
  AirspeedState& a = airspeed_state;
  const double airspeed = services::token(token_airspeed);
  const double heading = services::token(token_heading);
  if (!(38.5 + heading / 100.0 < airspeed)) return;
  a.ias_hundreds_needle_kt = airspeed - 10.0 > a.ias_hundreds_needle_kt ? a.ias_hundreds_needle_kt + 10.0 : airspeed;
  a.ias_hundreds = kit::saturate<int32_t>(std::trunc(a.ias_hundreds_needle_kt / 100.0));
  a.ias_tens_needle_kt = airspeed - 100.0 * a.ias_hundreds;
}

// 2. The reference speeds: VRF from the weight, then Vr and Vapp by flap setting. With the
// landing flaps the approach is flown 5 knots faster while the speed brakes are out.
struct Increments {
  double vr, vapp;
};

Increments flap_increments(double flaps_deg) {
  if (flaps_deg <= 4.0) return {15.0, 15.0};
  if (flaps_deg <= 9.0) return {9.0, 15.0};
  if (flaps_deg <= 19.0) return {5.0, 10.0};
  if (flaps_deg <= 29.0) return {5.0, 4.0};
  if (flaps_deg <= 34.0) return {5.0, 2.0};
  if (flaps_deg <= 39.0) {
    const bool airbrakes_out = aircraft_state.airbrake_threshold_low < services::token(token_airbrake);
    return {5.0, airbrakes_out ? 5.0 : 0.0};
  }
  return {5.0, -5.0};
}

void reference_speeds() {
  AirspeedState& a = airspeed_state;
  a.total_weight_kg = services::calculator(weight_expression);
  const double flaps_deg = services::token(token_flaps);
  a.vrf_kt = (a.total_weight_kg / 1000.0 - 40.0) * 1.4375 + 116.5 + 3.0;
  const Increments add = flap_increments(flaps_deg);
  a.vr_kt = a.vrf_kt + add.vr;
  a.vapp_kt = a.vrf_kt + add.vapp;
  a.v1_kt = a.vr_kt - 10.0;
  a.vr_kt_whole = kit::saturate<int32_t>(std::trunc(a.vr_kt));
}

// 4. and 5. A speeds button: the press sets the bugs once, then its caption burns for two
// seconds; the knobs may move the bugs meanwhile. The bugs are unsigned: speeds below 100 knots
// put a bug at 0 instead of wrapping round.
struct SpeedsButton {
  uint8_t AirspeedState::*request;
  uint8_t AirspeedState::*armed;
  uint32_t AirspeedState::*until_tick;
  size_t caption;
};

constexpr SpeedsButton takeoff_button{&AirspeedState::takeoff_speeds_request, &AirspeedState::takeoff_speeds_armed,
                                      &AirspeedState::takeoff_speeds_until_tick,
                                      instruments::airspeed_depth::takeoff_caption};
constexpr SpeedsButton landing_button{&AirspeedState::landing_speeds_request, &AirspeedState::landing_speeds_armed,
                                      &AirspeedState::landing_speeds_until_tick,
                                      instruments::airspeed_depth::landing_caption};

void serve_speeds_button(const SpeedsButton& b, double tick, double low_bug, double high_bug) {
  AirspeedState& a = airspeed_state;
  if (on(a.*b.request) && a.*b.armed == 0) {
    a.speed_bug_low = kit::saturate<uint32_t>(std::trunc(low_bug));
    a.speed_bug_high = kit::saturate<uint32_t>(std::trunc(high_bug));
    a.*b.until_tick = kit::saturate<uint32_t>(std::trunc(tick + caption_ticks));
    a.*b.armed = 1;
  }
  if (on(a.*b.request) && on(a.*b.armed)) {
    if (static_cast<double>(a.*b.until_tick) > tick) {
      chain.show(b.caption);
    } else {
      chain.hide(b.caption);
      a.*b.request = 0;
      a.*b.armed = 0;
    }
  }
}

// 6. The speed card. Its digits are bytes: a speed outside the card's 100 to 199 knots saturates
// them instead of wrapping round.
void speed_card() {
  AirspeedState& a = airspeed_state;
  const bool on_ground = services::token(token_on_ground) == 1.0;
  if (!on(a.speed_card_on)) {
    for (size_t d = depth::card_first; d <= depth::card_last; ++d) chain.hide(d);
    return;
  }
  a.card_upper_tens = kit::saturate<uint8_t>(std::trunc(a.vrf_kt / 10.0 - 10.0));
  a.card_upper_units = kit::saturate<uint8_t>(std::trunc(a.vrf_kt - (a.card_upper_tens * 10.0 + 100.0)));
  if (on_ground) {
    // Whole knots, divided as whole numbers; a negative speed reads as none.
    const int64_t vr = a.vr_kt_whole < 0 ? 0 : a.vr_kt_whole;
    a.card_lower_tens = kit::saturate<uint8_t>(static_cast<double>(vr / 10 - 10));
    a.card_lower_units = kit::saturate<uint8_t>(static_cast<double>(vr - (a.card_lower_tens * 10 + 100)));
  } else {
    a.card_lower_tens = kit::saturate<uint8_t>(std::trunc(a.vapp_kt / 10.0 - 10.0));
    a.card_lower_units = kit::saturate<uint8_t>(std::trunc(a.vapp_kt - (a.card_lower_tens * 10.0 + 100.0)));
  }
  chain.set_shown(depth::vr_card, on_ground);
  chain.set_shown(depth::vapp_card, !on_ground);
  for (size_t d = depth::digits_first; d <= depth::digits_last; ++d) chain.show(d);
}

// 7. The take-off callouts: each once per run on the ground with take-off thrust on either
// engine; pulling both throttles back or lifting off re-arms them.
void callout(bool reached, uint8_t& done, SoundHandle sound) {
  if (reached && done == 0) {
    sound::play(sound);
    done = 1;
  }
}

void takeoff_callouts() {
  AirspeedState& a = airspeed_state;
  const AircraftState& s = aircraft_state;
  const bool on_ground = services::token(token_on_ground) == 1.0;
  const double airspeed = services::token(token_airspeed);
  const double throttle_1 = services::token(token_throttle_1);
  const double throttle_2 = services::token(token_throttle_2);
  if (on_ground && (throttle_1 >= takeoff_thrust || throttle_2 >= takeoff_thrust)) {
    callout(airspeed >= callout_80kt, a.callout_80kt_done, s.sound_v80kts);
    callout(airspeed >= a.v1_kt, a.callout_v1_done, s.sound_v1kts);
    callout(airspeed >= a.vr_kt_whole, a.callout_vr_done, s.sound_vrkts);
  } else {
    a.callout_80kt_done = a.callout_v1_done = a.callout_vr_done = 0;
  }
}

void frame() {
  const AirspeedState& a = airspeed_state;
  move_needles();                                                                        // 1
  reference_speeds();                                                                    // 2
  const double tick = services::token(token_ticks);                                      // 3
  serve_speeds_button(takeoff_button, tick, a.vr_kt - 100.0, 50.0);                      // 4
  serve_speeds_button(landing_button, tick, a.vrf_kt - 100.0, a.vrf_kt - 100.0 + 25.0);  // 5
  speed_card();                                                                          // 6
  takeoff_callouts();                                                                    // 7
  instruments::show_night_images<chain>();                                               // 8
}

}  // namespace

constinit GAUGEHDR gauge_header_ias_vx = kit::header(GaugeId::ias_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
