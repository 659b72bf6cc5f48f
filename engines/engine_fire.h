// Engine fire protection: the two fire lamps of the warning panel, warn_lhengfire_vx (FEU MOT.
// G., engine 1) and warn_rhengfire_vx (FEU MOT. D., engine 2), and the two invisible push areas
// of the extinguishers, eng1_extinct_vx and eng2_extinct_vx.
//
// A fire is started by the failures panel. The lamp lights on PP.11 and asks for the fire bell
// (fire_bell_active; the warning panel's dispatcher rings "SONNERIE" while it is 1). The crew
// puts the fire out by shutting both cocks of the engine and discharging its extinguisher, in
// either order: a bottle discharged with a cock still open is remembered until both are shut.
// The extinguishers need their own supply, live once PP.11 has been live.
//
// Engine 1: no fire (0) -> burning (1, from the failures panel) -> put out (3, here). While it
// burns, the host's engine 1 value (token 0x80) is held within 2 of 35 % of the reference value
// (token 0xa3); once it is out, the extinguished engine is kept failed in the host. With no fire
// and no discharge, an engine 1 failure that the failures panel does not hold is undone. Only the
// failures panel brings the state back to 0.
// Engine 2: burning (engine_2_fire_active 1) -> put out (0), and its bottle is ready again. It
// has no host rule, and its lamp never stops the bell: the engine 1 lamp does that for both.
//
// A lamp twin's unit is its data:
//
//   constinit auto chain = engines::fire_lamp_chain(engines::lamp_1);
//   void frame() { engines::light_fire_lamp<engines::lamp_1, chain>(); ... }
//
// and an extinguisher twin's:
//
//   constinit auto chain = engines::extinguisher_chain();
//   constinit auto boxes = engines::extinguisher_boxes<engines::extinguisher_1>();
//   ... kit::on_update<engines::put_out_fire<engines::extinguisher_1>>
#pragma once

#include <cmath>
#include <cstdint>

#include "engines/engine_panel.h"

// fire_lamp_1_lit: the engine 1 lamp is lit. engine_1_fire_target: the value V that token 0x80
// is held near during an engine 1 fire (35 % of token 0xa3, truncated).
#define FIRE_LAMP_1_STATE(X)     \
  X(uint8_t, fire_lamp_1_lit, 0) \
  X(int32_t, engine_1_fire_target, 0)
// fire_lamp_2_lit: the engine 2 lamp is lit.
#define FIRE_LAMP_2_STATE(X) X(uint8_t, fire_lamp_2_lit, 0)

namespace tarnopel::engines {

// Each lamp's record is named by its own gauge; the engine 1 lamp also reads the engine 2 one.
TARNOPEL_INSTRUMENT_STATE(FireLamp1, fire_lamp_1, FIRE_LAMP_1_STATE)
TARNOPEL_INSTRUMENT_STATE(FireLamp2, fire_lamp_2, FIRE_LAMP_2_STATE)

using Flag = uint8_t AircraftState::*;

// --- Host interface of the engine 1 fire ----------------------------------------------------

inline constexpr uint32_t engine_1_failed_token = 0x234;  // 1.0 failed, 0.0 running
inline constexpr uint32_t engine_1_fire_value_token = 0x80;
inline constexpr uint32_t engine_1_fire_reference_token = 0xa3;
inline constexpr uint32_t key_engine_1_failure = 0x10309;  // toggles the host's engine 1 failure
inline constexpr uint32_t key_engine_1_fire_value = 0x1011c;

inline constexpr double fire_value_share = 0.35;  // of the reference value
inline constexpr double fire_value_band = 2.0;    // either way

// engine_1_fire_state
inline constexpr uint8_t no_fire = 0;
inline constexpr uint8_t burning = 1;
inline constexpr uint8_t put_out = 3;

// The value the engine 1 fire holds token 0x80 near. An out-of-range or NaN reference
// saturates the 32-bit target instead of being undefined.
inline int32_t fire_target(double reference) {
  return kit::saturate<int32_t>(std::trunc(reference * fire_value_share));
}

// Token 0x80 is outside the band around the target. The band is taken in doubles, so a
// saturated target does not overflow.
inline bool outside_fire_band(double value, int32_t target) {
  return value < static_cast<double>(target) - fire_value_band || value > static_cast<double>(target) + fire_value_band;
}

// --- The lamps --------------------------------------------------------------------------------

struct FireLampSide {
  uint32_t bitmap;
  Flag fire_active;
  uint8_t* lit;  // the lamp's record
};

inline constexpr FireLampSide lamp_1{
    .bitmap = 25360, .fire_active = &AircraftState::engine_1_fire_active, .lit = &fire_lamp_1.fire_lamp_1_lit};
inline constexpr FireLampSide lamp_2{
    .bitmap = 25376, .fire_active = &AircraftState::engine_2_fire_active, .lit = &fire_lamp_2.fire_lamp_2_lit};

// The lit lamp, dark at load.
constexpr auto fire_lamp_chain(const FireLampSide& side) {
  return kit::Chain{kit::StaticImage{.bitmap = side.bitmap, .at = {0, 0}, .flags = lamp}};
}

// Steps 1 and 2 of the engine 1 lamp: the fire state gives the warning, and the host's engine 1
// is kept in line with it.
inline void keep_host_engine_1() {
  AircraftState& s = aircraft_state;
  const double failed = services::token(engine_1_failed_token);
  const double value = services::token(engine_1_fire_value_token);
  const double reference = services::token(engine_1_fire_reference_token);

  if (s.engine_1_fire_state == burning) {
    s.engine_1_fire_active = 1;
    int32_t& target = fire_lamp_1.engine_1_fire_target;
    target = fire_target(reference);
    if (outside_fire_band(value, target)) services::key_event(key_engine_1_fire_value, static_cast<uint32_t>(target));
    return;
  }
  s.engine_1_fire_active = 0;
  if (on(s.extinguisher_1_fired)) {
    // The extinguished engine stays failed.
    if (failed == 0.0) services::key_event(key_engine_1_failure, 0);
  } else if (failed == 1.0 && s.fail_sel_engine_1_fail == 0) {
    // A failure that the failures panel does not hold is undone.
    services::key_event(key_engine_1_failure, 0);
  }
}

// Step 3: the lamp is lit while its engine burns and PP.11 is live, and asks for the bell.
template <const FireLampSide& Side, auto& Chain>
void light_fire_lamp() {
  AircraftState& s = aircraft_state;
  const bool lit = on(s.*Side.fire_active) && on(s.bus_pp11_powered);
  *Side.lit = kit::flag(lit);
  if (lit && s.fire_bell_active == 0) s.fire_bell_active = 1;
  Chain.set_shown(0, lit);
}

// Step 4 of the engine 1 lamp: with both lamps dark the bell stops.
inline void stop_bell_when_dark() {
  if (!on(fire_lamp_1.fire_lamp_1_lit) && !on(fire_lamp_2.fire_lamp_2_lit)) aircraft_state.fire_bell_active = 0;
}

// --- The extinguishers ------------------------------------------------------------------------

struct ExtinguisherSide {
  Flag fire_active;  // the warning: a discharge counts only while it is on
  Flag fired;
  Flag hp_cock_open, lp_cock_open;
  Flag fire;             // what the bottle puts out: burning at 1 ...
  uint8_t fire_put_out;  // ... and this once out
  bool rearms;           // the bottle is ready again whenever the warning is off
};

inline constexpr ExtinguisherSide extinguisher_1{.fire_active = &AircraftState::engine_1_fire_active,
                                                 .fired = &AircraftState::extinguisher_1_fired,
                                                 .hp_cock_open = &AircraftState::hp_cock_open_1,
                                                 .lp_cock_open = &AircraftState::lp_cock_open_1,
                                                 .fire = &AircraftState::engine_1_fire_state,
                                                 .fire_put_out = put_out,
                                                 .rearms = false};
inline constexpr ExtinguisherSide extinguisher_2{.fire_active = &AircraftState::engine_2_fire_active,
                                                 .fired = &AircraftState::extinguisher_2_fired,
                                                 .hp_cock_open = &AircraftState::hp_cock_open_2,
                                                 .lp_cock_open = &AircraftState::lp_cock_open_2,
                                                 .fire = &AircraftState::engine_2_fire_active,
                                                 .fire_put_out = 0,
                                                 .rearms = true};

// The push area has an image only for the host's sake: it is never shown.
constexpr auto extinguisher_chain() {
  return kit::Chain{kit::StaticImage{.bitmap = 28672, .at = {0, 0}, .flags = IMAGE_HIDDEN | IMAGE_USE_TRANSPARENCY}};
}

// The crew discharges the bottle: only into a fire, and only with the extinguisher supply. No
// sound.
template <const ExtinguisherSide& Side>
void discharge() {
  AircraftState& s = aircraft_state;
  if (on(s.*Side.fire_active) && on(s.extinguisher_supply_powered)) s.*Side.fired = 1;
}

template <const ExtinguisherSide& Side>
constexpr auto extinguisher_boxes() {
  return kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                      .size = {47, 45},
                                      .cursor = CURSOR_HAND,
                                      .flags = MOUSE_LEFTSINGLE,
                                      .function = kit::mouse<discharge<Side>>});
}

// Every frame: with both cocks shut and the bottle discharged, the fire goes out.
template <const ExtinguisherSide& Side>
void put_out_fire() {
  AircraftState& s = aircraft_state;
  if (s.*Side.fire == burning && s.*Side.hp_cock_open == 0 && s.*Side.lp_cock_open == 0 && on(s.*Side.fired))
    s.*Side.fire = Side.fire_put_out;
  if (Side.rearms && s.*Side.fire_active == 0) s.*Side.fired = 0;
}

}  // namespace tarnopel::engines
