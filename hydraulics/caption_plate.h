// The five caption plates of the hydraulic panel, hydrau_lum1_vx to hydrau_lum5_vx: a single
// printed plate each, with no callback and no box.
#pragma once

#include <cstdint>

#include "hydraulics/hydraulic_panel.h"

namespace tarnopel::hydraulics {

constexpr auto caption_plate(uint32_t plate) { return kit::Chain{face(plate)}; }

inline constexpr auto no_boxes = kit::boxes(nullptr);

}  // namespace tarnopel::hydraulics
