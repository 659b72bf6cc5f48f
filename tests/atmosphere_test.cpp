// The air the host's aircraft flies in: the standard atmosphere against the standard's own
// table, the day's deviation and sea-level pressure, and the air-data relations.

#include "host/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace atm = host::atmosphere;

// The international standard atmosphere, by geopotential altitude.
TEST(Atmosphere, StandardDayMatchesTheStandardTable) {
  struct Row {
    double altitude_m;
    double temperature_k;
    double pressure_pa;
    double density;
  };
  const Row table[] = {
      {0.0, 288.150, 101325.0, 1.22500},     {1000.0, 281.650, 89874.6, 1.11164},
      {5000.0, 255.650, 54019.9, 0.736116},  {11000.0, 216.650, 22632.1, 0.363918},
      {15000.0, 216.650, 12044.6, 0.193674},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.altitude_m);
    const atm::Air air = atm::air_at(r.altitude_m);
    EXPECT_NEAR(air.temperature, r.temperature_k, 0.005);
    EXPECT_NEAR(air.pressure / r.pressure_pa, 1.0, 5e-5);
    EXPECT_NEAR(air.density / r.density, 1.0, 5e-5);
    EXPECT_NEAR(air.speed_of_sound, std::sqrt(1.4 * 287.05287 * r.temperature_k), 1e-6);
    EXPECT_EQ(atm::standard_temperature(r.altitude_m), air.temperature);
  }
  EXPECT_NEAR(atm::air_at(0.0).speed_of_sound, 340.294, 1e-3);
}

// On any day the air stands in hydrostatic balance (dp/dh = -rho g) in both layers, its
// temperature is the standard one plus the deviation, and its pressure at sea level is the QNH.
TEST(Atmosphere, ADayIsTheStandardShiftedAndInBalance) {
  const atm::Day days[] = {{0.0, 101325.0}, {15.0, 101325.0}, {-20.0, 99000.0}, {10.0, 103500.0}};
  for (const atm::Day& day : days) {
    SCOPED_TRACE(::testing::Message() << day.temperature_deviation << " K, " << day.sea_level_pressure << " Pa");
    EXPECT_DOUBLE_EQ(atm::air_at(0.0, day).pressure, day.sea_level_pressure);
    for (double h : {0.0, 2500.0, 10990.0, 11010.0, 14000.0}) {
      SCOPED_TRACE(h);
      const atm::Air air = atm::air_at(h, day);
      EXPECT_NEAR(air.temperature, atm::standard_temperature(h) + day.temperature_deviation, 1e-9);
      EXPECT_NEAR(air.density, air.pressure / (287.05287 * air.temperature), 1e-12);
      const double dp_dh = (atm::air_at(h + 1.0, day).pressure - atm::air_at(h - 1.0, day).pressure) / 2.0;
      EXPECT_NEAR(dp_dh / (-air.density * 9.80665), 1.0, 1e-6);
    }
  }
  // A warm column is thicker: at height the pressure stands above the standard day's.
  EXPECT_GT(atm::air_at(3000.0, {15.0, 101325.0}).pressure, atm::air_at(3000.0).pressure);
}

TEST(Atmosphere, CalibratedAirspeed) {
  // At sea level on the standard day calibrated and true airspeed are one.
  const atm::Air sea = atm::air_at(0.0);
  for (double v : {10.0, 100.0, 250.0}) EXPECT_NEAR(atm::calibrated_from_true(v, sea), v, 1e-9);
  // Slow, the pitot reads the dynamic pressure: calibrated = true x sqrt(density ratio).
  const atm::Air high = atm::air_at(6000.0, {10.0, 100500.0});
  const double slow = 30.0;
  EXPECT_NEAR(atm::calibrated_from_true(slow, high) / (slow * std::sqrt(high.density / 1.225)), 1.0, 2e-3);
  // Fast and high, compression makes the pitot read more than the dynamic pressure.
  const double fast = 0.8 * high.speed_of_sound;
  EXPECT_GT(atm::calibrated_from_true(fast, high), fast * std::sqrt(high.density / 1.225) * 1.03);
  // The two ways round agree.
  for (double v : {0.0, 50.0, 150.0, 240.0}) {
    EXPECT_NEAR(atm::true_from_calibrated(atm::calibrated_from_true(v, high), high), v, 1e-9);
  }
  // Total temperature: the stagnation rise at Mach 0.8 is 12.8 %.
  EXPECT_DOUBLE_EQ(atm::total_temperature(220.0, 0.8), 220.0 * 1.128);
}

}  // namespace
