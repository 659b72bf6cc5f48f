// The moving parts of the host's airframe, as the simulator answers the cockpit's key events:
// the landing gear and its lever, the flaps and their handle, the speed brakes, the wheel brakes
// and the parking brake, and the flight-control positions.
//
// The host moves them whatever the cockpit's hydraulics say: the cockpit holds a surface where it
// is by the events it sends (or does not send). All state is kept in the tokens, so a scenario
// that sets one of them sets the airframe: a gear leg set to 8000 goes on travelling from there.
#pragma once

#include <array>
#include <cstdint>

#include "host/token_store.h"

namespace host {

// The figures of the airframe; travel times are seconds for the whole travel.
struct AirframeFigures {
  double nose_gear_travel_s;
  double left_gear_travel_s;
  double right_gear_travel_s;
  double flap_rate_deg_s;                 // flap extension and retraction rate
  std::array<double, 6> flap_detents;     // handle positions, 0..16384
  std::array<double, 6> flap_angles_deg;  // the flap angle at each detent
  double speed_brake_travel_s;
  double trim_step;  // one elevator trim step event
};

class Airframe {
 public:
  static const AirframeFigures& figures();

  // Parked: gear down, flaps and speed brakes in, parking brake set, controls at neutral, pedals
  // released.
  static void park(TokenStore& tokens);
  // Applies one key event; returns whether it is one of the airframe's.
  static bool apply(uint32_t event, int32_t value, TokenStore& tokens);
  // One frame (1/18 s): the gear, flaps and speed brakes travel.
  static void step(TokenStore& tokens);

  // The flap handle's detent above (+1) or below (-1) a handle position.
  static double next_flap_detent(double handle, int direction);
  // The flap angle the handle asks for, between detents by straight lines.
  static double flap_angle_for(double handle);
};

}  // namespace host
