#include "host/aircraft_model.h"

#include <algorithm>

namespace host {

namespace {

// The host's electrical switches: battery, master (alternator), avionics and the two
// generators. Each event flips its switch.
constexpr KeyEffect default_effect_table[] = {
    {0x102C1, 0x16c, Effect::toggle},  // battery master switch
    {0x102C2, 0x16b, Effect::toggle},  // master alternator switch
    {0x102F5, 0x2e4, Effect::toggle},  // avionics master switch
    {0x1033B, 0x235, Effect::toggle},  // engine 1 generator switch
    {0x1033C, 0x23f, Effect::toggle},  // engine 2 generator switch
};

// Parked on the ground, cold and dark: every switch off, engines stopped.
constexpr TokenStart default_start_table[] = {
    {0x3c, 1.0},  // on the ground
};

}  // namespace

AircraftModel::AircraftModel() : AircraftModel(default_effects(), default_start()) {}

AircraftModel::AircraftModel(std::span<const KeyEffect> effects, std::span<const TokenStart> start)
    : effects_(effects), start_(start) {}

std::span<const KeyEffect> AircraftModel::default_effects() { return default_effect_table; }
std::span<const TokenStart> AircraftModel::default_start() { return default_start_table; }

void AircraftModel::park(TokenStore& tokens) const {
  for (const TokenStart& start : start_) tokens.set(start.token, start.value);
}

bool AircraftModel::apply(uint32_t event, int32_t value, TokenStore& tokens) const {
  bool applied = false;
  for (const KeyEffect& e : effects_) {
    if (e.event != event) continue;
    applied = true;
    const double now = tokens.get(e.token);
    switch (e.effect) {
      case Effect::toggle: tokens.set(e.token, now == 0.0 ? 1.0 : 0.0); break;
      case Effect::on: tokens.set(e.token, 1.0); break;
      case Effect::off: tokens.set(e.token, 0.0); break;
      case Effect::set_value: tokens.set(e.token, static_cast<double>(value)); break;
      case Effect::step: tokens.set(e.token, std::clamp(now + e.amount, e.low, e.high)); break;
    }
  }
  return applied;
}

void AircraftModel::step(TokenStore&) const {
  // No dynamics yet: switches are all the aircraft has so far.
}

}  // namespace host
