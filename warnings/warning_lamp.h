// The lamps of the central warning panel. Each lamp gauge is one image, the lit lamp with its
// caption, hidden at load and without a mouse area; it lights while its condition holds and its
// supply bus is live.
//
// Most lamps also ask for the master gong with the same latch: a condition that arises marks
// the warning new (if it was clear); once the gong has been rung for it, the warning is cleared
// and the gong freed only when the condition has gone. A condition that goes while the warning
// is still new leaves it new: the gong is rung later all the same, and the warning clears in
// the frame after. A lamp whose bus dies counts as clear.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "warnings/master_gong.h"

namespace tarnopel::warnings {

using Flag = uint8_t AircraftState::*;
using kit::on;

inline constexpr uint32_t lamp_image = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;
inline constexpr uint32_t plain_lamp_image = IMAGE_HIDDEN | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;
static_assert(lamp_image == 0x40000007 && plain_lamp_image == 0x40000003);

using LampChain = kit::Chain<kit::StaticImage>;

// The lit lamp at (0,0), dark at load.
constexpr LampChain lamp_chain(uint32_t bitmap, uint32_t flags = lamp_image) {
  return LampChain{kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = flags}};
}

// A warning that asks for the gong: its gong state and the code it holds the gong under.
struct Warning {
  Flag state;
  uint8_t code;
};

// A warning that arises is new, unless it already waits or has been rung.
inline void raise(uint8_t& state) {
  if (state == gong_clear) state = gong_new;
}

// A warning whose gong has been rung is clear again once its cause has gone; one that still
// waits stays new.
inline void clear_rung(uint8_t& state) {
  if (state == gong_rung) state = gong_clear;
}

// The latch, once the lamp's condition (its bus included) has been taken. A warning that is
// also raised from elsewhere, bus or not, stands until its cause has gone (`stands`).
inline void latch(LampChain& chain, bool condition, bool stands, const Warning& w) {
  uint8_t& state = aircraft_state.*w.state;
  if (condition) raise(state);
  chain.set_shown(0, condition);
  if (!stands && state == gong_rung) {
    clear_rung(state);
    free_gong(w.code);
  }
}

inline void latch(LampChain& chain, bool condition, const Warning& w) { latch(chain, condition, condition, w); }

}  // namespace tarnopel::warnings
