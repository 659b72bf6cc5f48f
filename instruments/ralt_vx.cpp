// ralt_vx: the radio altimeter, on main AC. Its callback runs the set: the switch lever, the
// self-test, the pointer and the flag; raltmini_vx shows the same set on another window.

#include <cmath>

#include "instruments/radio_altimeter.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(ralt_vx, instruments::radio_altimeter, RADIO_ALTIMETER_STATE)

namespace {

constexpr uint32_t token_radio_height = 0x266;  // metres
constexpr double feet_per_metre = 3.281;
constexpr double self_test_ticks = 180.0;  // 10 seconds

instruments::RadioAltimeter& ralt = instruments::radio_altimeter;

constinit auto chain = instruments::radio_altimeter_chain(instruments::ralt_night_needle);
constinit auto boxes = instruments::radio_altimeter_boxes();

// The pointer winds down to 0: fast above 500 ft, then slowly.
void wind_down(double& p) {
  if (p > 500.0)
    p -= 50.0;
  else if (p > 0.0)
    p -= 10.0;
  else
    p = 0.0;
}

// 4. The pointer moves toward the radio height h by 50 ft a frame, by 10 in its last 500 ft
// down; at 5000 ft or more the set switches itself off.
void follow(double& p, double h) {
  if (h >= instruments::ralt_full_scale_ft) {
    aircraft_state.ralt_switch_on = 0;
    ralt.ralt_test_timer_on = 0;
  } else if (h + 500.0 < p) {
    p -= 50.0;
  } else if (h + 10.0 < p) {
    p -= 10.0;
  } else if (p < h - 10.0) {
    p += 50.0;
  } else {
    p = h;
  }
}

void frame() {
  AircraftState& s = aircraft_state;
  const double h = services::token(token_radio_height) * feet_per_metre;
  const double tick = services::token(instruments::token_ticks);
  const bool main_ac = kit::on(s.ac_main_powered);
  double& p = ralt.ralt_display_ft;

  // 1. The switch lever.
  ralt.ralt_switch_angle = kit::on(s.ralt_switch_on) ? 90 : 0;

  // 2. Switched on with main AC: the self-test starts.
  const bool working = main_ac && kit::on(s.ralt_switch_on);
  if (working && !kit::on(ralt.ralt_test_timer_on)) {
    ralt.ralt_test_until_tick = kit::saturate<int32_t>(std::trunc(tick + self_test_ticks));
    ralt.ralt_test_timer_on = 1;
  }

  // 3. and 4. During the test the pointer winds down and the flag stays as it is; after it the
  // flag stows and the pointer follows the radio height.
  if (working && kit::on(ralt.ralt_test_timer_on)) {
    if (static_cast<double>(ralt.ralt_test_until_tick) > tick) {
      wind_down(p);
    } else {
      ralt.ralt_flag_shown = 0;
      follow(p, h);
    }
  }

  // 5. Off, or without main AC (which throws the switch off): flag in view, pointer to 0.
  if (!kit::on(s.ralt_switch_on) || !main_ac) {
    s.ralt_switch_on = 0;
    ralt.ralt_test_timer_on = 0;
    wind_down(p);
    ralt.ralt_flag_shown = 1;
  }

  // 6. The images.
  instruments::ralt_images<chain>();
}

}  // namespace

constinit GAUGEHDR gauge_header_ralt_vx = kit::header(GaugeId::ralt_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
