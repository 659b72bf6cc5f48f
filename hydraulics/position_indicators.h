// What the position indicators of the gear, doors and speed brakes share: their lamps, the
// host's speed-brake positions and its on-ground flag.
#pragma once

#include <cstdint>

#include "module/kit.h"

namespace tarnopel::hydraulics {

// Speed-brake positions, 0 retracted .. 16383 out.
inline constexpr uint32_t speed_brake_left_token = 0x146;
inline constexpr uint32_t speed_brake_right_token = 0x147;

// 1.0 while the aircraft stands on the ground.
inline constexpr uint32_t on_ground_token = 0x3c;

inline bool on_ground() { return services::token(on_ground_token) == 1.0; }

// A lamp or night overlay, out at load.
inline constexpr uint32_t lamp_flags =
    IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000007

constexpr kit::Icon lamp(uint32_t bitmap, int32_t x, int32_t y) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = lamp_flags};
}

}  // namespace tarnopel::hydraulics
