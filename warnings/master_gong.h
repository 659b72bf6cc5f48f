// The master gong and the fire bell of the central warning panel.
//
// A warning asks for one stroke of the gong through its gong state: 0 clear, 1 new (the gong
// not yet rung), 2 rung. The dispatcher gives the gong to one warning at a time: with the gong
// free (gong_owner 0) and PP.11 live, the first new warning in priority order rings "GONGMONO"
// once, takes the gong (gong_owner holds its code) and its state becomes 2. The warning's own
// lamp sets its state back to 0 and frees the gong once its condition has gone; until then every
// other new warning waits with its state at 1.
//
// The fire bell rings, looping, while an engine fire lamp asks for it (fire_bell_active) and
// PP.11 is live.
//
// Both run in the frame of the marker lamps (omi_vx), after the lamps.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"

namespace tarnopel::warnings {

// A warning's gong state.
inline constexpr uint8_t gong_clear = 0;
inline constexpr uint8_t gong_new = 1;
inline constexpr uint8_t gong_rung = 2;

// The code each warning holds the gong under (gong_owner); 0 is the free gong.
namespace gong {
inline constexpr uint8_t free = 0;
inline constexpr uint8_t servo = 2;
inline constexpr uint8_t generators = 3;
inline constexpr uint8_t fuel_temperature = 4;
inline constexpr uint8_t oil_pressure_left = 5;
inline constexpr uint8_t oil_pressure_right = 6;
inline constexpr uint8_t red_brake = 7;
inline constexpr uint8_t icing = 8;
inline constexpr uint8_t autopilot = 9;
inline constexpr uint8_t hydraulic_level = 10;
inline constexpr uint8_t fuel_pressure_left = 11;
inline constexpr uint8_t fuel_pressure_right = 12;
inline constexpr uint8_t cabin_altitude = 13;
inline constexpr uint8_t air_conditioning = 15;
}  // namespace gong

// A warning whose condition has gone gives the gong back, if it holds it.
inline void free_gong(uint8_t code) {
  if (aircraft_state.gong_owner == code) aircraft_state.gong_owner = gong::free;
}

// Each frame, after the marker lamps: the first new warning gets the gong.
void dispatch_master_gong();

// Each frame, after the gong: the continuous fire bell.
void ring_fire_bell();

}  // namespace tarnopel::warnings
