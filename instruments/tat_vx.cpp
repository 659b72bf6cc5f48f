// tat_vx: the total air temperature indicator, whose dial it shares with a flap indicator. A
// click swaps the two faces; the flap face comes up by itself once in each flap travel and goes
// back to the temperature once the flaps are up again. The gauge also keeps the flap angles that
// the flap indicator (flapsind_vx) shows.
//
// The temperature needle is driven from the onboard-battery bus and creeps, 0.05 degree a
// frame, toward the air's temperature (or toward 0 without the bus), settling on it within a
// degree.

#include <cmath>

#include "instruments/flap_indication.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

#define TAT_STATE(X)                  \
  X(double, tat_display_c, 0.0)       \
  X(uint8_t, tat_flaps_shown, 0)      \
  X(uint8_t, tat_flaps_auto_latch, 0) \
  X(uint8_t, tat_flaps_zero_done, 0)
TARNOPEL_GAUGE_STATE(tat_vx, TAT_STATE)

namespace {

constexpr uint32_t total_air_temperature = 0x15e;  // x 256: degrees Celsius

constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;
constexpr uint32_t night_part = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

constexpr NONLINEARITY temperature_dial[] = {
    {{36, 146}, -70}, {{19, 121}, -60}, {{19, 61}, -40},  {{60, 18}, -20},
    {{120, 17}, 0},   {{163, 59}, 20},  {{163, 120}, 40}, {{147, 145}, 50},
};

double temperature_shown(ELEMENT_NEEDLE*) { return kit::clamp_in_place(state.tat_display_c, -70.0, 50.0); }

constexpr kit::Needle temperature_needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {90, 90},
                     .flags = flags,
                     .value = temperature_shown,
                     .pivot = {-11, 5},
                     .calibration = temperature_dial};
}

using instruments::flap_needle;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 10496, .at = {0, 0}, .flags = part},  // temperature face, -60 to 40
    temperature_needle(10352, part),                                 // 1
    kit::Icon{.bitmap = 10512, .at = {0, 0}, .flags = night_part},   // 2 night temperature face
    temperature_needle(10368, night_part),                           // 3
    kit::Icon{.bitmap = 9584, .at = {0, 0}, .flags = hidden_part},   // 4 flap face, 0 to 35
    flap_needle(9552, hidden_part, instruments::right_flap_shown),   // 5
    flap_needle(9520, hidden_part, instruments::left_flap_shown),    // 6
    kit::Icon{.bitmap = 9600, .at = {0, 0}, .flags = night_part},    // 7 night flap face
    flap_needle(9568, night_part, instruments::right_flap_shown),    // 8
    flap_needle(9536, night_part, instruments::left_flap_shown),     // 9
};

void swap_faces() { state.tat_flaps_shown = state.tat_flaps_shown == 1 ? 0 : 1; }

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                                    .size = {181, 181},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<swap_faces>});

// 1. The temperature needle creeps toward its target and settles within a degree of it.
void follow_temperature() {
  const double target = aircraft_state.bus_bat_bord_powered == 1 ? services::token(total_air_temperature) * 256.0 : 0.0;
  double& shown = state.tat_display_c;
  if (shown > target + 1.0)
    shown -= 0.05;
  else if (shown < target - 1.0)
    shown += 0.05;
  else
    shown = target;
}

// The flaps travel between the detents at 0, 5, 10, 20 and 35 degrees; within a tenth of a
// degree of one (or beyond 35) they stand.
bool travelling(double f) {
  return f <= 4.9 || (f >= 5.1 && f <= 9.9) || (f >= 10.1 && f <= 19.9) || (f >= 20.1 && f <= 34.9);
}

// 3. The flap face comes up once a travel, and the temperature face once back at 0.
void automatic_face() {
  const double f = services::token(instruments::flap_angle_left_token);
  if (f != 0.0) {
    state.tat_flaps_zero_done = 0;
    if (travelling(f)) {
      if (state.tat_flaps_auto_latch == 0) {
        state.tat_flaps_shown = 1;
        state.tat_flaps_auto_latch = 1;
      }
    } else {
      state.tat_flaps_auto_latch = 0;
    }
  } else if (state.tat_flaps_zero_done == 0) {
    state.tat_flaps_shown = 0;
    state.tat_flaps_auto_latch = 0;
    state.tat_flaps_zero_done = 1;
  }
}

// 4. The faces, by day and by night.
void show_faces() {
  const bool at_night = aircraft_state.panel_night_lighting_on == 1;
  if (state.tat_flaps_shown == 1) {
    if (at_night) {
      for (size_t d : {7, 8, 9}) chain.show(d);
    } else {
      for (size_t d : {4, 5, 6}) chain.show(d);
      for (size_t d : {7, 8, 9}) chain.hide(d);
    }
  } else {
    for (size_t d = 4; d <= 9; ++d) chain.hide(d);
  }
  chain.set_shown(2, at_night);
  chain.set_shown(3, at_night);
}

void update() {
  follow_temperature();
  instruments::follow_flap_angles();  // 2.
  automatic_face();
  show_faces();
}

}  // namespace

constinit GAUGEHDR gauge_header_tat_vx = kit::header(GaugeId::tat_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
