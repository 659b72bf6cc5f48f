// The air the host's aircraft flies in: the international standard atmosphere (a troposphere
// whose temperature falls 6.5 K a kilometre, then the isothermal layer above 11 km), shifted by
// the day's temperature deviation and standing on the day's sea-level pressure (QNH), and the
// air-data relations the instruments are built on (calibrated airspeed from the pitot's impact
// pressure, total air temperature).
//
// Altitudes are metres above mean sea level, taken as geopotential (constant gravity): the
// difference is under 0.25 % up to 15 km. Temperatures are kelvin, pressures pascals, speeds
// metres a second.
#pragma once

namespace host::atmosphere {

constexpr double gravity = 9.80665;         // m/s^2
constexpr double gas_constant = 287.05287;  // J/(kg K), dry air
constexpr double heat_ratio = 1.4;          // cp / cv of air
constexpr double lapse_rate = 0.0065;       // K/m, troposphere
constexpr double tropopause_m = 11000.0;    // where the isothermal layer begins
constexpr double sea_level_temperature = 288.15;
constexpr double sea_level_pressure = 101325.0;
constexpr double sea_level_density = 1.225;                                  // kg/m^3
constexpr double pressure_exponent = gravity / (gas_constant * lapse_rate);  // 5.25588

// The day: how much warmer than standard the air is at every level, and the pressure at mean
// sea level. The standard day has 0 and 101325 Pa.
struct Day {
  double temperature_deviation = 0.0;  // kelvin
  double sea_level_pressure = atmosphere::sea_level_pressure;
};

struct Air {
  double temperature;  // K
  double pressure;     // Pa
  double density;      // kg/m^3
  double speed_of_sound;
};

// The standard temperature at an altitude, without the day's deviation.
double standard_temperature(double altitude_m);
// The air at an altitude on a day: the temperature is the standard one plus the deviation, the
// pressure follows from the sea-level pressure by the hydrostatic balance in that temperature.
Air air_at(double altitude_m, const Day& day = {});

// Calibrated airspeed from true airspeed in the air given (subsonic pitot: the impact pressure of
// isentropic compression, read against the standard sea-level air), and back.
double calibrated_from_true(double true_airspeed, const Air& air);
double true_from_calibrated(double calibrated_airspeed, const Air& air);
// The temperature a probe stopping the flow reads (full recovery).
double total_temperature(double temperature, double mach);

}  // namespace host::atmosphere
