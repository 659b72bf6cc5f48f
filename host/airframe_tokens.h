// The tokens and key events of the host's airframe (host/airframe.h).
#pragma once

#include <cstdint>

namespace host::airframe {

// Tokens.
inline constexpr uint32_t on_ground = 0x3c;
inline constexpr uint32_t aileron = 0x139;        // -16383 .. 16383, positive: roll right
inline constexpr uint32_t rudder = 0x13c;         // positive: yaw right
inline constexpr uint32_t elevator = 0x13d;       // positive: yoke back, nose up
inline constexpr uint32_t elevator_trim = 0x13e;  // positive: nose up
inline constexpr uint32_t brake_left = 0x140;     // pedal, 0 .. 16383
inline constexpr uint32_t brake_right = 0x141;
inline constexpr uint32_t parking_brake = 0x143;       // 0 released, 16383 set
inline constexpr uint32_t speed_brake_handle = 0x145;  // 0 .. 16383, above 0 out
inline constexpr uint32_t speed_brake_left = 0x146;
inline constexpr uint32_t speed_brake_right = 0x147;
inline constexpr uint32_t flap_handle = 0x148;  // 0 .. 16384
inline constexpr uint32_t gear_handle = 0x14b;  // 1.0 down, 0.0 up
inline constexpr uint32_t gear_nose = 0x14c;    // 0 retracted .. 16383 down
inline constexpr uint32_t gear_left = 0x14d;
inline constexpr uint32_t gear_right = 0x14e;
inline constexpr uint32_t throttle_1 = 0x22e;
inline constexpr uint32_t throttle_2 = 0x238;
inline constexpr uint32_t detent_lever = 0x338;  // 0 .. 1
inline constexpr uint32_t flap_left = 0x38b;     // degrees
inline constexpr uint32_t flap_right = 0x38c;
// The stand-in's own tokens, which no gauge reads.
inline constexpr uint32_t brakes_failed = 0x10C0;  // 1.0 while the wheel brakes are declared lost
inline constexpr uint32_t detent_toggle = 0x10C1;  // flipped by the flap lever's detent event

// Key events the cockpit sends.
inline constexpr uint32_t key_gear_up = 0x1021F;
inline constexpr uint32_t key_gear_down = 0x10220;
inline constexpr uint32_t key_flaps_incr = 0x100DE;  // one detent toward extension
inline constexpr uint32_t key_flaps_decr = 0x100DF;  // one detent toward retraction
inline constexpr uint32_t key_flaps_up = 0x1003B;
inline constexpr uint32_t key_flaps_down = 0x10043;
inline constexpr uint32_t key_speed_brakes_out = 0x10210;
inline constexpr uint32_t key_speed_brakes_in = 0x10211;
inline constexpr uint32_t key_speed_brakes_set = 0x100FA;  // value: the position
inline constexpr uint32_t key_parking_brake = 0x100D8;     // toggle
inline constexpr uint32_t key_brakes_failure = 0x10306;    // toggles the loss of the wheel brakes
inline constexpr uint32_t key_aileron_centre = 0x1004C;
inline constexpr uint32_t key_nose_wheel_centre = 0x10099;  // the rudder and nose wheel to neutral
inline constexpr uint32_t key_aileron_set = 0x1009F;        // value: the position
inline constexpr uint32_t key_rudder_set = 0x100A0;         // value: the position
inline constexpr uint32_t key_elevator_trim_set = 0x1009E;  // value: the position
inline constexpr uint32_t key_elevator_trim_down = 0x10048;
inline constexpr uint32_t key_elevator_trim_up = 0x10050;
inline constexpr uint32_t key_detent = 0x10305;
// The stand-in's pilot inputs, which no gauge sends: the brake pedals (the value is the pedal
// position, 0 released .. 16383 fully pressed, held until the next brake event) and the elevator.
inline constexpr uint32_t key_brakes = 0x11000;
inline constexpr uint32_t key_brake_left = 0x11001;
inline constexpr uint32_t key_brake_right = 0x11002;
inline constexpr uint32_t key_elevator_set = 0x11010;  // value: the position

}  // namespace host::airframe
