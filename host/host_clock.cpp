#include "host/host_clock.h"

#include <cmath>

namespace host {

namespace {

constexpr double day_s = 86400.0;

double wrapped(double seconds) {
  const double s = std::fmod(seconds, day_s);
  return s < 0.0 ? s + day_s : s;
}

}  // namespace

void HostClock::park(TokenStore& tokens) {
  tokens.set(seconds_of_day_token, start_seconds_of_day);
  publish(tokens);
}

// Hours and minutes that differ from what the clock last published were set by somebody else: the
// clock takes them as its time.
void HostClock::adopt_set_time(TokenStore& tokens) {
  const double h = tokens.get(hours_token), m = tokens.get(minutes_token);
  if (h != published_hours_ || m != published_minutes_)
    tokens.set(seconds_of_day_token, wrapped(std::trunc(h) * 3600.0 + std::trunc(m) * 60.0));
}

bool HostClock::apply(uint32_t event, TokenStore& tokens) {
  double step = 0.0;
  switch (event) {
    case 0x10079: step = -3600.0; break;
    case 0x1007a: step = 3600.0; break;
    case 0x1007b: step = -60.0; break;
    case 0x1007c: step = 60.0; break;
    default: return false;
  }
  adopt_set_time(tokens);
  tokens.set(seconds_of_day_token, wrapped(tokens.get(seconds_of_day_token) + step));
  publish(tokens);
  return true;
}

void HostClock::step(TokenStore& tokens) {
  adopt_set_time(tokens);
  // Counted in whole ticks, so that a minute of frames is a minute to the last bit.
  const double ticks = std::round(tokens.get(seconds_of_day_token) * 18.0) + 1.0;
  tokens.set(seconds_of_day_token, wrapped(ticks / 18.0));
  publish(tokens);
}

void HostClock::publish(TokenStore& tokens) {
  const double s = tokens.get(seconds_of_day_token);
  published_hours_ = std::floor(s / 3600.0);
  published_minutes_ = std::floor(std::fmod(s, 3600.0) / 60.0);
  tokens.set(hours_token, published_hours_);
  tokens.set(minutes_token, published_minutes_);
}

}  // namespace host
