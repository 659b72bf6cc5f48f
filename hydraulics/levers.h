// What the crew's levers for the hydraulically worked surfaces share: the pressures each of
// them needs before it drives the host's aircraft, the host's on-ground flag, the image flags
// of their art and the night lighting test.
//
// Every lever moves on the panel whatever the pressure; it sends its key event to the host only
// while the system that works its surface has pressure, so that without pressure the host's
// surface stays where it is.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

namespace tarnopel::hydraulics {

using kit::on;

// A lever face drawn with its transparent colour.
inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;  // 0x00000001
// A lever, needle or marker drawn over a face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A lamp or a lit night image, out at load.
inline constexpr uint32_t lamp =
    IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000007

// The green system works the speed brakes, the flaps and the gear above this pressure.
inline constexpr uint16_t green_working_psi = 1750;
// The red (emergency) system works the emergency gear extension and flap lever above this.
inline constexpr uint16_t red_working_psi = 950;
// The brakes, and the parking brake, need this much green pressure.
inline constexpr uint16_t green_brakes_psi = 1400;

inline bool green_works_surfaces() { return aircraft_state.hyd_press_green > green_working_psi; }
inline bool red_works_emergency() { return aircraft_state.hyd_press_red > red_working_psi; }

// Host tokens several levers read.
inline constexpr uint32_t on_ground_token = 0x3c;       // 1.0 on the ground, 0.0 airborne
inline constexpr uint32_t parking_brake_token = 0x143;  // 0.0 released
inline constexpr uint32_t flap_handle_token = 0x148;    // 0 .. 16384
inline constexpr uint32_t flap_angle_token = 0x38b;     // degrees

// The host's flap handle and gear lever.
inline constexpr uint32_t key_flap_handle_extend = 0x100DE;   // one detent toward extension
inline constexpr uint32_t key_flap_handle_retract = 0x100DF;  // one detent toward retraction
inline constexpr uint32_t key_gear_up = 0x1021F;
inline constexpr uint32_t key_gear_down = 0x10220;

// On the ground only when the host says exactly 1.0.
inline bool on_ground() { return services::token(on_ground_token) == 1.0; }

// The panel lights are on: the levers show their night images.
inline bool night() { return aircraft_state.panel_night_lighting_on == 1; }

// A key event to the host, only while `pressure` holds.
inline void send_if(bool pressure, uint32_t event) {
  if (pressure) services::key_event(event, 0);
}

}  // namespace tarnopel::hydraulics
