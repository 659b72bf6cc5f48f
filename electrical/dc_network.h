// What the gauges of the direct-current network share: the image flags of their panel art,
// the flag convention of the shared record and the box of a switch that selects a position.
//
// The network itself is computed in one place, the battery-side synoptic elec_bus_bat_vx; the
// other gauges of the DC panel are its switches and its lamps.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::electrical::dc {

// A panel background, drawn without static blending.
inline constexpr uint32_t background = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY;  // 0x00004001
// A switch lever drawn in one of its positions.
inline constexpr uint32_t lever = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
// A bus lamp of the synoptics, out at load.
inline constexpr uint32_t bus_lamp =
    IMAGE_HIDDEN | IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40004003
// A bright warning or indicator lamp, out at load.
inline constexpr uint32_t bright_lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;

using kit::flag;
using kit::on;

}  // namespace tarnopel::electrical::dc
