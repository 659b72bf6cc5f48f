// What the gauges of the engine start panel and of the pedestal levers share: the image flags
// of their art, the flag convention of the shared record and the night lighting test.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::engines {

// A panel face drawn with its transparent colour.
inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;  // 0x00000001
// A panel face drawn without static blending.
inline constexpr uint32_t blended_face = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;  // 0x00004001
// A switch, lever, needle or marker drawn over a face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A lamp, out at load.
inline constexpr uint32_t lamp =
    IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000007

using kit::on;

// The panel lights are on: the levers and dials show their night images.
inline bool night() { return aircraft_state.panel_night_lighting_on == 1; }

// Value of the horizontal source of an image that only slides up and down (its horizontal
// range is 0 to 0, so the constant puts it nowhere else).
inline double no_horizontal_travel(ELEMENT_MOVING_IMAGE*) { return 1.0; }

}  // namespace tarnopel::engines
