/*
 * Works out the air at an altitude and converts between true and calibrated airspeed, keeping no
 * state. The flight model gets its air from air_at and hands it to the conversions. Each
 * conversion turns a speed into impact pressure in one air and reads that pressure back as a speed
 * in the other.
 */
#include "host/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace host::atmosphere {

namespace {

constexpr double tropopause_standard_temperature = sea_level_temperature - lapse_rate * tropopause_m;  // 216.65 K
constexpr double sea_level_speed_of_sound = 340.293988026089;  // sqrt(1.4 R 288.15)

// The impact pressure of a flow at Mach `mach` in air of static pressure `pressure`, and the Mach
// number that gives an impact pressure (isentropic, subsonic).
double impact_pressure(double mach, double pressure) {
  return pressure * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
}
double mach_of(double impact, double pressure) {
  // Inverts impact_pressure: 2/7 undoes the power 3.5, and 5 undoes 0.2. The floor keeps a
  // negative impact from reaching the square root.
  return std::sqrt(std::max(0.0, 5.0 * (std::pow(impact / pressure + 1.0, 2.0 / 7.0) - 1.0)));
}

}  // namespace

double standard_temperature(double altitude_m) {
  return altitude_m < tropopause_m ? sea_level_temperature - lapse_rate * altitude_m : tropopause_standard_temperature;
}

Air air_at(double altitude_m, const Day& day) {
  const double base = sea_level_temperature + day.temperature_deviation;  // at mean sea level
  Air air{};
  if (altitude_m < tropopause_m) {
    air.temperature = base - lapse_rate * altitude_m;
    air.pressure = day.sea_level_pressure * std::pow(air.temperature / base, pressure_exponent);
  } else {
    // The layer begins at 11 km whatever the deviation: a day 10 K warm holds 226.65 K from there
    // up.
    air.temperature = base - lapse_rate * tropopause_m;
    const double at_tropopause = day.sea_level_pressure * std::pow(air.temperature / base, pressure_exponent);
    // Decaying from the pressure at 11 km makes both branches meet there without a jump.
    air.pressure = at_tropopause * std::exp(-gravity * (altitude_m - tropopause_m) / (gas_constant * air.temperature));
  }
  air.density = air.pressure / (gas_constant * air.temperature);
  air.speed_of_sound = std::sqrt(heat_ratio * gas_constant * air.temperature);
  return air;
}

double calibrated_from_true(double true_airspeed, const Air& air) {
  const double impact = impact_pressure(true_airspeed / air.speed_of_sound, air.pressure);
  return sea_level_speed_of_sound * mach_of(impact, sea_level_pressure);
}

double true_from_calibrated(double calibrated_airspeed, const Air& air) {
  const double impact = impact_pressure(calibrated_airspeed / sea_level_speed_of_sound, sea_level_pressure);
  return air.speed_of_sound * mach_of(impact, air.pressure);
}

// At Mach 0.8 the factor is 1.128, so 216.65 K reads about 244.4 K.
double total_temperature(double temperature, double mach) { return temperature * (1.0 + 0.2 * mach * mach); }

}  // namespace host::atmosphere
