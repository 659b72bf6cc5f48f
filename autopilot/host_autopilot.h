// The host's own autopilot, as the aircraft's autopilot drives it: the tokens it reports and the
// key events that switch it on and off, set its references, switch its holds and move the
// controls. The aircraft's modes are flown through it: the host's altitude hold with a vertical
// speed and an altitude reference that this cockpit works out, its heading hold on the heading
// this cockpit wants, its navigation, approach and wing-levelling holds switched on and off.
//
// What a key event does (toggle or set) is the host's; the names say the effect the cockpit
// relies on.
#pragma once

#include <cmath>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

namespace tarnopel::autopilot {

namespace token {
inline constexpr uint32_t ticks = 0x1;
inline constexpr uint32_t master = 0x67;  // 1.0 engaged
inline constexpr uint32_t wing_leveller = 0x68;
inline constexpr uint32_t nav_hold = 0x69;
inline constexpr uint32_t heading_hold = 0x6a;
inline constexpr uint32_t altitude_hold = 0x6c;
inline constexpr uint32_t approach_hold = 0x6f;
inline constexpr uint32_t glideslope_hold = 0x70;
inline constexpr uint32_t go_around_block = 0x73;  // must read 0 for a go-around
inline constexpr uint32_t gps_nav_source = 0x350;
inline constexpr uint32_t on_ground = 0x3c;
inline constexpr uint32_t vertical_speed = 0x41;  // raw: / 1.30048 gives ft/min
inline constexpr uint32_t altitude = 0x4a;        // ft
inline constexpr uint32_t pitch = 0x4e;           // deg, negative nose up
inline constexpr uint32_t bank_360 = 0x4f;        // deg, 0..360
inline constexpr uint32_t bank = 0x50;            // deg
inline constexpr uint32_t ball = 0x45;            // turn-coordinator ball deflection
inline constexpr uint32_t radio_height = 0x266;   // m
inline constexpr uint32_t glideslope_deviation = 0x29;
inline constexpr uint32_t nav1_signal = 0x31;
inline constexpr uint32_t glideslope_valid = 0x2c;
inline constexpr uint32_t throttle_1 = 0x22e, throttle_2 = 0x238;        // 0..1
inline constexpr uint32_t engine_value_1 = 0x80, engine_value_2 = 0xa3;  // compared with 12800
inline constexpr uint32_t elevator_trim_value = 0x13d;
}  // namespace token

namespace key {
inline constexpr uint32_t master_on = 0x10100;
inline constexpr uint32_t master_off = 0x100ff;
inline constexpr uint32_t altitude_hold_on = 0x100be;          // the channel the vertical-speed references act through
inline constexpr uint32_t vertical_speed_reference = 0x101f4;  // ft/min
inline constexpr uint32_t altitude_reference = 0x1024c;        // ft
inline constexpr uint32_t heading_bug = 0x101fa;               // deg
inline constexpr uint32_t heading_hold = 0x1010f;              // switches the heading hold
inline constexpr uint32_t wing_leveller_on = 0x10111;
inline constexpr uint32_t gps_hold_on = 0x10113;
inline constexpr uint32_t approach_hold_on = 0x1010d;
inline constexpr uint32_t wing_leveller_off = 0x10119;
inline constexpr uint32_t heading_hold_off = 0x10117;
inline constexpr uint32_t nav_hold_off = 0x1011b;
inline constexpr uint32_t approach_hold_off = 0x10115;
inline constexpr uint32_t glideslope_hold_off = 0x10116;
inline constexpr uint32_t switch_off_sequence_end = 0x1022e;  // last key when the ready switch goes off
inline constexpr uint32_t aileron = 0x1009f;                  // aileron position
inline constexpr uint32_t rudder = 0x100a0;                   // rudder position
inline constexpr uint32_t trim_step_nose_high = 0x10048;      // sent with the nose 1.2 deg up or more
inline constexpr uint32_t trim_step_nose_low = 0x10050;       // sent with the nose less than 0.3 deg up
inline constexpr uint32_t elevator_trim_set = 0x1009e;        // elevator trim setting
inline constexpr uint32_t yaw_damper_on = 0x101a1;
inline constexpr uint32_t yaw_damper_off = 0x101a0;
}  // namespace key

// Green or blue must stand above this for the autopilot; at or below it the servos drop out.
inline constexpr uint16_t servo_pressure_psi = 1400;

// The host's vertical-speed token in feet per minute.
inline constexpr double raw_per_fpm = 1.30048;

// Host values are whole numbers: a key value, a reference, a control position. A value out of
// the 32-bit range saturates instead of wrapping.
inline int32_t whole(double value) { return kit::saturate<int32_t>(std::trunc(value)); }

// Key values travel as 32-bit words; negative positions and rates go as their two's complement.
inline void send(uint32_t key, int32_t value = 0) { services::key_event(key, static_cast<uint32_t>(value)); }

// "AP on": the host autopilot master reads exactly 1.0; it is off when it reads exactly 0.
inline bool host_autopilot_on() { return services::token(token::master) == 1.0; }
inline bool host_autopilot_reads_off() { return services::token(token::master) == 0.0; }

inline bool available() { return kit::on(aircraft_state.ap_available); }

// Releases every host hold: wing leveller, heading, navigation, approach, glide slope.
inline void release_every_hold() {
  send(key::wing_leveller_off);
  send(key::heading_hold_off);
  send(key::nav_hold_off);
  send(key::approach_hold_off);
  send(key::glideslope_hold_off);
}

}  // namespace tarnopel::autopilot
