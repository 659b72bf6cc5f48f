// The host's own aircraft, as far as the cockpit needs it: it answers the key events the module
// sends by moving its tokens (switches follow their events, later engines spool and surfaces
// move), and it starts parked on the ground, cold and dark.
//
// The answers are a table: key event -> token effect. Dynamic models (engine spool, gear
// travel, ...) step once a frame after the events have been applied.
#pragma once

#include <cstdint>
#include <span>

#include "host/token_store.h"

namespace host {

enum class Effect : uint8_t {
  toggle,     // the token flips between 0.0 and 1.0
  on,         // the token becomes 1.0
  off,        // the token becomes 0.0
  set_value,  // the token takes the event's value
  step,       // the token moves by `amount`, within [low, high]
};

struct KeyEffect {
  uint32_t event;
  uint32_t token;
  Effect effect;
  double amount = 0.0;
  double low = 0.0;
  double high = 0.0;
};

// Where a token starts when the aircraft is parked, cold and dark.
struct TokenStart {
  uint32_t token;
  double value;
};

class AircraftModel {
 public:
  AircraftModel();
  AircraftModel(std::span<const KeyEffect> effects, std::span<const TokenStart> start);

  // Puts the aircraft in its starting state: parked on the ground, cold and dark.
  void park(TokenStore& tokens) const;
  // Applies one key event; events the model does not know leave the aircraft as it is.
  // Returns whether the event had an effect.
  bool apply(uint32_t event, int32_t value, TokenStore& tokens) const;
  // Steps the aircraft's own dynamics by one frame (1/18 s).
  void step(TokenStore& tokens) const;

  std::span<const KeyEffect> effects() const { return effects_; }
  static std::span<const KeyEffect> default_effects();
  static std::span<const TokenStart> default_start();

 private:
  std::span<const KeyEffect> effects_;
  std::span<const TokenStart> start_;
};

}  // namespace host
