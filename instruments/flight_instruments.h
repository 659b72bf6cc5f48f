// What the flight instruments of the pilots' panel share: the host's attitude variables and
// failures, the night lighting test and the constant source of images that slide one way only.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

namespace tarnopel::instruments {

inline constexpr uint32_t token_ticks = 0x1;   // 18 a second
inline constexpr uint32_t token_bank = 0x50;   // degrees, the host's sign (the sprites turn by -1)
inline constexpr uint32_t token_pitch = 0x4e;  // degrees, negative nose up
inline constexpr uint32_t token_attitude_failed_1 = 0x114;
inline constexpr uint32_t token_attitude_failed_2 = 0x120;

// The host has failed one of its attitude instruments; the flags come into view, the gyros
// keep turning.
inline bool host_attitude_failed() {
  return services::token_int(token_attitude_failed_1) == 1 || services::token_int(token_attitude_failed_2) == 1;
}

// One frame of one axis of a vertical gyro. Without power the gyro topples by its instrument's
// law and counts as erecting; with power it shows the host's attitude, or, while erecting, comes
// back toward it by its instrument's law, which says when it is back.
template <void (*Topple)(double&), bool (*Erect)(double&, double)>
void gyro_axis(double& display, uint8_t& erecting, double host, bool powered) {
  if (!powered) {
    erecting = 1;
    Topple(display);
  } else if (!kit::on(erecting)) {
    display = host;
  } else if (Erect(display, host)) {
    erecting = 0;
  }
}

// The panel lights are on: the instruments show their night images.
inline bool night() { return kit::on(aircraft_state.panel_night_lighting_on); }

// The value of the fixed axis of an image that slides one way only: its range there is 0 to 0,
// so the constant puts it nowhere else.
inline double fixed_axis(ELEMENT_MOVING_IMAGE*) { return 1.0; }

// A moving image that slides up and down behind its mask, over the range given.
constexpr kit::MovingImage vertical_drum(uint32_t bitmap, PIXPOINT at, uint32_t flags,
                                         MOVING_IMAGE_UPDATE_CALLBACK value, double travel) {
  return kit::MovingImage{.bitmap = bitmap,
                          .at = at,
                          .flags = flags,
                          .x = fixed_axis,
                          .range_x = {0.0, 0.0},
                          .y = value,
                          .range_y = {0.0, travel}};
}

}  // namespace tarnopel::instruments
