// The cockpit of the air-conditioning and pressurization tests: the shared fixture
// (tests/cockpit.h) with held clicks, sound play counts and the cabin's air supply.
#pragma once

#include <cstdint>
#include <string_view>

#include "tests/cockpit.h"

namespace environment_test {

// The host tokens the air-conditioning and pressurization panels read.
constexpr uint32_t ticks = 0x1;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t altitude = 0x4a;
constexpr uint32_t outside_air = 0x155;
constexpr uint32_t throttle_1 = 0x22e;
constexpr uint32_t throttle_2 = 0x238;
constexpr uint32_t turbine_1 = 0x271;
constexpr uint32_t turbine_2 = 0x284;
constexpr uint32_t main_exit = 0x364;

struct Cockpit : tarnopel_test::Cockpit {
  using tarnopel_test::Cockpit::Cockpit;

  void hold(std::string_view gauge, PIXPOINT at, int frames) { host().hold(index(gauge), at, frames); }
  unsigned plays(std::string_view sound) const { return host().sound(sound).buffer.plays; }
  // A single-float field as the float it holds.
  float get_float(std::string_view name) const { return static_cast<float>(get(name)); }

  // Air from the left side: both its valves fully open and engine 1's bleed.
  void air_supply() {
    set("left_aircond_valve_pos", 255);
    set("left_main_air_valve_pos", 100);
    set("engine_1_bleed_available", 1);
  }
  // In the air (the host's tokens at 0 but the altitude) with the exit shut, air coming in and
  // PP.11 live.
  void pressurized_flight(double altitude_ft) {
    air_supply();
    set("bus_pp11_powered", 1);
    token(altitude, altitude_ft);
  }
};

}  // namespace environment_test
