// What the gauges of the hydraulic panel share: the image flags of their art, the flag
// convention of the shared record, the pressure below which the green system counts as lost,
// and the host tokens they read.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::hydraulics {

// A panel face or caption plate, drawn without static blending.
inline constexpr uint32_t background = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;  // 0x00004001
// A switch, a guard or a needle cap drawn over the face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A needle, or a flow indicator drawn like one, without static blending.
inline constexpr uint32_t needle_art = IMAGE_NO_STATIC_BLENDING | part;  // 0x00004003
// A lamp, out at load.
inline constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

// Green below this pressure no longer holds the yellow pumps' pressure, and the red
// accumulator then pays for every brake application.
inline constexpr uint16_t green_lost_below = 1750;

// A reservoir at or below this level starves its pumps.
inline constexpr uint16_t starving_level = 20;

namespace token {
inline constexpr uint32_t ticks = 0x1;             // 18 a second
inline constexpr uint32_t on_ground = 0x3c;        // 1.0 on the ground
inline constexpr uint32_t brake = 0x140;           // brake pedal, 0..16383
inline constexpr uint32_t parking_brake = 0x143;   // 0.0 released
inline constexpr uint32_t speed_brake = 0x146;     // 0..16383
inline constexpr uint32_t gear = 0x14d;            // left main gear: 0 up, above 16100 down
inline constexpr uint32_t engine_1_speed = 0x271;  // percent
inline constexpr uint32_t engine_2_speed = 0x284;  // percent
inline constexpr uint32_t flap_angle = 0x38b;      // degrees
}  // namespace token

using kit::flag;
using kit::on;

constexpr kit::Icon icon(uint32_t bitmap, int32_t x, int32_t y, uint32_t flags) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = flags};
}

constexpr kit::StaticImage face(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = background};
}

// A pressure that drops by `step` a frame and stops at 0 instead of wrapping.
constexpr uint16_t lowered(uint16_t pressure, uint16_t step) {
  return pressure > step ? static_cast<uint16_t>(pressure - step) : 0;
}

}  // namespace tarnopel::hydraulics
