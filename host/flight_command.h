// What the simulator's own autopilot asks of the flight model each frame. With a hold engaged
// the flight model flies that attitude (within its own roll and pitch rates) instead of the one
// the pilot's controls give; with none engaged the controls fly the aircraft. The autopilot
// drives the throttles itself, through the throttle tokens, as the pilot would.
#pragma once

namespace host {

struct FlightCommand {
  bool bank_hold = false;
  double bank_deg = 0.0;  // positive: right wing down
  bool pitch_hold = false;
  double pitch_deg = 0.0;  // positive: nose up
  bool yaw_damper = false;  // sideslip damped out: the turn stays coordinated whatever the rudder
};

}  // namespace host
