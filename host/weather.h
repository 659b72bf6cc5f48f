// The weather the host's aircraft flies in, as a scenario sets it, and the ice it builds: a cloud
// layer (visible moisture between its base and its top) and precipitation give moisture; in
// moisture and at 2 degrees C or colder, ice builds on the airframe, the pitot probes and the
// engine intakes unless their protection is on, and it sheds with the protection or above
// freezing. A pitot probe iced over fails the airspeed instruments (token 0x112).
//
// The icing detector of the cockpit reads the height above the terrain in feet on token 0x49,
// which the weather publishes every frame.
//
// Everything is a token: a scenario sets the weather with `set token` and reads the ice.
#pragma once

#include <cstdint>

#include "host/token_store.h"

namespace host {

struct IceFigures {
  double freezing_c;            // moisture freezes at this outside temperature or colder ...
  double too_cold_c;            // ... down to this: colder, the air holds too little water to ice
  double build_per_s;           // ice built a second, as a fraction of a full coat
  double protected_shed_per_s;  // shed a second with the protection on
  double warm_shed_per_s;       // shed a second above freezing, unprotected
};

class Weather {
 public:
  // Host-only tokens.
  static constexpr uint32_t cloud_base_ft = 0x10d0;  // MSL; base and top equal: no cloud
  static constexpr uint32_t cloud_top_ft = 0x10d1;
  static constexpr uint32_t precipitation = 0x10d2;   // 1.0 raining (or snowing, when cold)
  static constexpr uint32_t in_moisture = 0x10d3;     // published: in cloud or precipitation
  static constexpr uint32_t structural_ice = 0x10d4;  // 0 .. 1, a full coat at 1
  static constexpr uint32_t pitot_ice = 0x10d5;
  static constexpr uint32_t engine1_intake_ice = 0x10d6;
  static constexpr uint32_t engine2_intake_ice = 0x10d7;

  static const IceFigures& figures();

  // Clear skies, no ice.
  static void park(TokenStore& tokens);
  // One frame: the moisture, the ice building or shedding, the pitot's failure, token 0x49.
  static void step(TokenStore& tokens);
};

}  // namespace host
