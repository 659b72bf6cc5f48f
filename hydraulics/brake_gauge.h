// The two brake pressure gauges: hydrau_brakes_norm_vx on the green system and
// hydrau_brakes_stby_vx on the red (standby) system. Each shows the left and the right brake
// pressure and its system's accumulator pressure on one dial.
//
// Every frame the accumulator reads the system's pressure, and the brake values come from the
// host's pedals or its parking brake (a brake value is the host's position divided by 20), or
// fall to 0, as the gauge's own rule says; in flight, or once the brakes have lost their
// pressure, both read 0. A rule may also keep the values where they were (no supply to the
// gauge). The normal gauge also plays the squeal of the brakes applied hard at speed.
//
// The needles hold the brake values to 0..2000 and the accumulator to 0..3000, in place.
//
// A twin's unit is its data:
//
//   constexpr hydraulics::BrakeGauge gauge{...};
//   constinit auto chain = hydraulics::brake_chain<gauge>();
//   ... kit::on_update<hydraulics::run_brake_gauge<gauge>>
#pragma once

#include <cstdint>

#include "hydraulics/levers.h"
#include "sound/looping_sound.h"

namespace tarnopel::hydraulics {

// What the host reports of its brakes this frame.
struct BrakeReadings {
  double on_ground;    // token 0x3c: 1.0 on the ground, 0.0 airborne
  double airspeed_kt;  // token 0x3d, indicated
  double left;         // token 0x140, 0 .. 16383
  double right;        // token 0x141
  double parking;      // token 0x143, 0.0 released
};

// Where the two brake values come from this frame.
enum class BrakeSource { zero, pedals, parking_brake, unchanged };

inline constexpr double parking_brake_applied = 0.1;  // the parking brake position above which it holds

// The green brakes, on PP.11: pedals or parking brake with green above 1400 psi.
inline BrakeSource normal_brake_source(const BrakeReadings& r) {
  const AircraftState& s = aircraft_state;
  if (r.on_ground != 1.0 || !on(s.bus_pp11_powered)) return BrakeSource::unchanged;
  if (s.hyd_press_green <= green_brakes_psi) return BrakeSource::zero;
  return r.parking > parking_brake_applied ? BrakeSource::parking_brake : BrakeSource::pedals;
}

// The red brakes, on the safety-battery bus. The pedals work them with red above 1400 psi when
// the parking brake lever is out of its released position, or when green no longer works the
// normal brakes. The parking brake shows on them even at 50 psi or less.
inline BrakeSource standby_brake_source(const BrakeReadings& r) {
  const AircraftState& s = aircraft_state;
  if (r.on_ground != 1.0 || !on(s.bus_bat_secu_powered)) return BrakeSource::unchanged;
  const bool parking = r.parking > parking_brake_applied;
  if (s.hyd_press_red > 50) {
    if (parking) return BrakeSource::parking_brake;
    if (s.parking_brake_lever >= 1 && s.hyd_press_red > green_brakes_psi) return BrakeSource::pedals;
    if (s.hyd_press_green < green_brakes_psi && s.hyd_press_red > green_brakes_psi) return BrakeSource::pedals;
    return BrakeSource::zero;
  }
  return parking ? BrakeSource::parking_brake : BrakeSource::zero;
}

struct BrakeGauge {
  uint16_t* left;
  uint16_t* right;
  uint16_t* accumulator;
  uint16_t AircraftState::*supply;  // the system that feeds these brakes and their accumulator
  BrakeSource (*source)(const BrakeReadings&);
  sound::Loop* squeal;  // none: these brakes do not squeal
};

inline constexpr uint32_t airspeed_token = 0x3d;
inline constexpr uint32_t brake_left_token = 0x140;
inline constexpr uint32_t brake_right_token = 0x141;

inline constexpr uint16_t brake_scale_max = 2000;
inline constexpr uint16_t accumulator_scale_max = 3000;

// A host brake position as a brake value: divided by 20 and truncated; out of the field's
// range it saturates.
inline uint16_t brake_value(double position) { return kit::saturate<uint16_t>(position / 20.0); }

inline BrakeReadings read_brakes() {
  return BrakeReadings{.on_ground = services::token(on_ground_token),
                       .airspeed_kt = services::token(airspeed_token),
                       .left = services::token(brake_left_token),
                       .right = services::token(brake_right_token),
                       .parking = services::token(parking_brake_token)};
}

template <const BrakeGauge& G>
void set_brake_values(BrakeSource source, const BrakeReadings& r) {
  switch (source) {
    case BrakeSource::zero: *G.left = *G.right = 0; break;
    case BrakeSource::pedals:
      *G.left = brake_value(r.left);
      *G.right = brake_value(r.right);
      break;
    case BrakeSource::parking_brake: *G.left = *G.right = brake_value(r.parking); break;
    case BrakeSource::unchanged: break;
  }
}

// The tyres squeal under either brake pressed past 1000 on the ground at 30 kt or more, with
// the parking brake off.
inline bool brakes_squeal(const BrakeReadings& r) {
  return r.on_ground == 1.0 && r.parking == 0.0 && r.airspeed_kt >= 30.0 && (r.left > 1000.0 || r.right > 1000.0);
}

template <const BrakeGauge& G>
void run_brake_gauge() {
  const AircraftState& s = aircraft_state;
  const BrakeReadings r = read_brakes();
  *G.accumulator = s.*G.supply;
  const bool airborne = r.on_ground == 0.0;
  set_brake_values<G>(airborne || on(s.brake_pressure_lost) ? BrakeSource::zero : G.source(r), r);
  if constexpr (G.squeal != nullptr) G.squeal->keep(s.sound_brakessnd, brakes_squeal(r));
}

template <const BrakeGauge& G>
double left_brake_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<uint16_t>(*G.left, 0, brake_scale_max);
}

template <const BrakeGauge& G>
double right_brake_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<uint16_t>(*G.right, 0, brake_scale_max);
}

template <const BrakeGauge& G>
double accumulator_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<uint16_t>(*G.accumulator, 0, accumulator_scale_max);
}

inline constexpr uint32_t needle_flags = IMAGE_NO_STATIC_BLENDING | part;  // 0x00004003

// The dial: where each needle points for its values.
inline constexpr NONLINEARITY left_brake_dial[] = {
    {{63, 171}, 0}, {{36, 153}, 500}, {{20, 124}, 1000}, {{24, 90}, 1500}, {{43, 63}, 2000},
};
inline constexpr NONLINEARITY right_brake_dial[] = {
    {{134, 70}, 2000}, {{148, 101}, 1500}, {{146, 134}, 1000}, {{127, 161}, 500}, {{96, 173}, 0},
};
inline constexpr NONLINEARITY accumulator_dial[] = {
    {{149, 45}, 3000},
    {{113, 76}, 2000},
    {{64, 73}, 1000},
    {{32, 35}, 0},
};

constexpr kit::Needle brake_needle(PIXPOINT at, NEEDLE_UPDATE_CALLBACK value, std::span<const NONLINEARITY> dial) {
  return kit::Needle{.bitmap = 1568,
                     .at = at,
                     .flags = needle_flags,
                     .value = value,
                     .pivot = {8, 8},
                     .calibration = dial,
                     .max_degrees_per_update = 6.0};
}

// Depths: 1 left brake, 2 right brake, 3 accumulator.
template <const BrakeGauge& G>
constexpr auto brake_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = 1584, .at = {0, 0}, .flags = face},
      brake_needle({85, 112}, left_brake_needle<G>, left_brake_dial),
      brake_needle({85, 112}, right_brake_needle<G>, right_brake_dial),
      brake_needle({93, 16}, accumulator_needle<G>, accumulator_dial),
  };
}

}  // namespace tarnopel::hydraulics
