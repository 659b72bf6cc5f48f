// The host's clock of the day: hours (token 0x3) and minutes (token 0x4), running with the
// frames from a start time, set by the clock's setting events. A scenario sets the time by
// setting the hours and minutes tokens (the clock goes on from there, at 0 seconds) or the
// seconds of the day (host-only token 0x10c2).
#pragma once

#include <cstdint>

#include "host/token_store.h"

namespace host {

class HostClock {
 public:
  static constexpr uint32_t hours_token = 0x3;
  static constexpr uint32_t minutes_token = 0x4;
  static constexpr uint32_t seconds_of_day_token = 0x10c2;
  static constexpr double start_seconds_of_day = 8.0 * 3600.0;  // parked at 08:00

  void park(TokenStore& tokens);
  // The setting events: 0x10079 / 0x1007a an hour back / on, 0x1007b / 0x1007c a minute.
  bool apply(uint32_t event, TokenStore& tokens);
  // One frame: 1/18 s on, the hours and minutes published.
  void step(TokenStore& tokens);

 private:
  void adopt_set_time(TokenStore& tokens);
  void publish(TokenStore& tokens);

  double published_hours_ = -1.0;
  double published_minutes_ = -1.0;
};

}  // namespace host
