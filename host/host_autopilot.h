// The simulator's own autopilot, as the host gives it to the cockpit. The cockpit's autopilot
// panel flies the aircraft only through it: it switches the host autopilot's holds with key
// events, sets its heading bug, altitude and vertical-speed references, and reads the holds back
// from the tokens.
//
// Two halves:
// - `apply` answers the autopilot's key events (a table: event -> what it does to a hold or a
//   target), keeping the holds and their targets in tokens, so a scenario can read and set them;
// - `step`, once a frame, turns the engaged holds, the air data and the NAV 1 receiver into the
//   attitude the flight model is to fly (a FlightCommand), and moves the throttles for a speed
//   hold. Its only own state is what smooths the commands (the attitude it is commanding, the
//   pitch integrator, the needle and speed trends): no allocation, no clock, no randomness.
//
// The aircraft model owns one; it forwards the key events it does not answer itself, and each
// frame takes the command just before the flight model's step:
//   const FlightCommand command = autopilot_.step(tokens);
#pragma once

#include <cstdint>
#include <span>

#include "host/flight_command.h"
#include "host/token_store.h"

namespace host {

// The autopilot's tokens: the module's own ids where the cockpit reads them, host-only ids
// (0x1080..0x10BF) for the targets and sub-modes no gauge reads.
namespace ap_token {
inline constexpr uint32_t master = 0x67;                   // 1.0 engaged
inline constexpr uint32_t wing_leveler = 0x68;             // 1.0 on
inline constexpr uint32_t nav_hold = 0x69;                 // 1.0 on (VOR/localizer, or GPS with gps_hold)
inline constexpr uint32_t heading_hold = 0x6a;             // 1.0 on
inline constexpr uint32_t altitude_hold = 0x6c;            // 1.0 on
inline constexpr uint32_t approach_hold = 0x6f;            // 1.0 on: localizer armed or captured
inline constexpr uint32_t glideslope_hold = 0x70;          // 1.0 once the glide slope is captured
inline constexpr uint32_t speed_hold = 0x73;               // 1.0 while a speed hold moves the throttles
inline constexpr uint32_t heading_bug = 0x1080;            // degrees magnetic, 0..360
inline constexpr uint32_t altitude_target = 0x1081;        // feet
inline constexpr uint32_t vertical_speed_target = 0x1082;  // feet per minute, positive up
inline constexpr uint32_t airspeed_target = 0x1083;        // knots indicated
inline constexpr uint32_t mach_target = 0x1084;            // Mach
inline constexpr uint32_t attitude_hold = 0x1085;          // 1.0 on
inline constexpr uint32_t pitch_target = 0x1086;           // degrees, positive nose up
inline constexpr uint32_t bank_target = 0x1087;            // degrees, positive right wing down
inline constexpr uint32_t vertical_speed_hold = 0x1088;    // 1.0 on
inline constexpr uint32_t altitude_captured = 0x1089;      // 1.0 once the altitude hold has captured
inline constexpr uint32_t gps_hold = 0x108a;               // 1.0: the nav hold follows the GPS
inline constexpr uint32_t localizer_captured = 0x108b;     // 1.0 once the approach has captured
inline constexpr uint32_t glideslope_armed = 0x108c;       // 1.0 while the approach waits for the slope
inline constexpr uint32_t back_course = 0x108d;            // 1.0: the approach flies the back course
inline constexpr uint32_t mach_hold = 0x108e;              // 1.0: the speed hold holds Mach, not airspeed
inline constexpr uint32_t yaw_damper = 0x108f;             // 1.0 on
}  // namespace ap_token

// What an autopilot key event does.
enum class ApAction : uint8_t {
  engage,           // the hold `token` comes on (releasing the holds it excludes)
  release,          // the hold `token` goes off
  toggle,           // engage when off, release when on
  by_value,         // engage with a non-zero value, release with 0
  set_target,       // the target `token` takes the event's value
  set_thousandths,  // the target `token` takes the event's value / 1000
};

struct ApKey {
  uint32_t event;
  ApAction action;
  uint32_t token;
};

class HostAutopilot {
 public:
  static std::span<const ApKey> keys();  // the event table

  // Applies one key event. Returns whether it is one of the autopilot's events. With the master
  // off the holds stay off (their events are taken and do nothing); targets can always be set.
  bool apply(uint32_t event, int32_t value, TokenStore& tokens);
  // One frame (1/18 s): the command for the flight model. Moves the throttle tokens 0x22e and
  // 0x238 while a speed hold is on. Allocates nothing.
  FlightCommand step(TokenStore& tokens);
  // Forgets the smoothing state (the aircraft parked anew).
  void reset();

 private:
  void engage(uint32_t hold, TokenStore& tokens);
  void release(uint32_t hold, TokenStore& tokens);

  // The channels' own state: whether each held last frame and what it commanded.
  bool bank_active_ = false;
  double bank_cmd_ = 0.0;  // degrees, positive right
  bool pitch_active_ = false;
  double pitch_cmd_ = 0.0;       // degrees, positive nose up
  double pitch_integral_ = 0.0;  // the pitch the flight-path law has found to trim
  // Trends, as first-order filtered differences between frames.
  bool course_seen_ = false;
  double course_previous_ = 0.0;
  double course_rate_ = 0.0;  // needle fraction a second
  bool speed_seen_ = false;
  double speed_previous_ = 0.0;
  double speed_rate_ = 0.0;  // knots a second
  double altitude_target_seen_ = 0.0;
};

}  // namespace host
