// The master-gong dispatcher and the fire bell, run by the marker lamps' frame.

#include "warnings/master_gong.h"

#include "module/kit.h"
#include "sound/looping_sound.h"
#include "sound/sound_bank.h"

namespace tarnopel::warnings {
namespace {

using S = AircraftState;
using GongState = uint8_t S::*;

// A warning that may ask for the gong. The fuel temperature warning asks from either side and
// rings once for both.
struct GongRequest {
  uint8_t code;
  GongState state;
  GongState other_side = nullptr;
};

// Highest priority first.
constexpr GongRequest requests[] = {
    {gong::servo, &S::warn_state_servo},
    {gong::generators, &S::warn_state_elec},
    {gong::fuel_temperature, &S::warn_state_fuel_temp_left, &S::warn_state_fuel_temp_right},
    {gong::oil_pressure_left, &S::warn_state_oil_press_left},
    {gong::oil_pressure_right, &S::warn_state_oil_press_right},
    {gong::red_brake, &S::warn_state_red_brake},
    {gong::icing, &S::warn_state_ice},
    {gong::autopilot, &S::ap_gong_state},
    {gong::hydraulic_level, &S::warn_state_hyd_level},
    {gong::fuel_pressure_left, &S::warn_state_fuel_press_left},
    {gong::fuel_pressure_right, &S::warn_state_fuel_press_right},
    {gong::cabin_altitude, &S::warn_state_cabin_alt},
    {gong::air_conditioning, &S::warn_state_aircond},
};

constinit sound::Loop fire_bell{};

bool is_new(GongState state) { return state != nullptr && aircraft_state.*state == gong_new; }

bool asks(const GongRequest& r) { return is_new(r.state) || is_new(r.other_side); }

// The warning takes the gong: one stroke, its code in gong_owner, and every side of it that
// asked is marked rung.
void ring(const GongRequest& r) {
  AircraftState& s = aircraft_state;
  sound::play(s.sound_gongmono);
  s.gong_owner = r.code;
  if (is_new(r.state)) s.*r.state = gong_rung;
  if (is_new(r.other_side)) s.*r.other_side = gong_rung;
}

}  // namespace

// 1. Only with PP.11, and only while the gong is free; at most one stroke a frame.
void dispatch_master_gong() {
  const AircraftState& s = aircraft_state;
  if (!kit::on(s.bus_pp11_powered) || s.gong_owner != gong::free) return;
  for (const GongRequest& r : requests) {
    if (asks(r)) {
      ring(r);
      return;
    }
  }
}

// 2. With PP.11 the bell rings while a fire lamp asks for it.
// 3. Without PP.11 the request is dropped and the bell is silent. The bell is stopped even when
// the fire lamp dropped the request first: the engine 1 lamp clears it as soon as the lamps go
// dark with PP.11, and may run before this frame does.
void ring_fire_bell() {
  AircraftState& s = aircraft_state;
  if (kit::on(s.bus_pp11_powered)) {
    fire_bell.keep(s.sound_sonnerie, kit::on(s.fire_bell_active));
    return;
  }
  if (kit::on(s.fire_bell_active)) s.fire_bell_active = 0;
  fire_bell.keep(s.sound_sonnerie, false);
}

}  // namespace tarnopel::warnings
