// The host's token variables: every id the gauges look up or that the aircraft model keeps.
//
// Most tokens hold a double. A few boolean failure states are reported as 32-bit integers,
// which the gauges compare with 1. Raw host scales (control positions in 0..16383, deviations,
// the Mach and vertical-speed words) carry an empty unit string.
#include "host/token_table.h"

#include <cstddef>

namespace host {
namespace {

constexpr TokenKind F = TokenKind::Float64;
constexpr TokenKind I = TokenKind::Int32;

constexpr TokenInfo kTokens[] = {
    {0x001, "ticks18", "ticks", F},                   // tick counter, 18 counts a second
    {0x003, "clock_hours", "hours", F},               // hour of the host's clock, 0..23
    {0x004, "clock_minutes", "minutes", F},           // minutes of the host's clock
    {0x00a, "panel_lights", "bool", F},               // panel lighting, 1.0 on
    {0x00b, "flash_light", "bool", F},                // flash light of the navigation flasher, 1.0 on
    {0x00d, "pitot_heat", "bool", F},                 // pitot heat, 1.0 on
    {0x00e, "landing_lights", "bool", F},             // landing lights, 1.0 on
    {0x017, "com1_frequency", "BCD", F},              // COM 1 active frequency, four BCD digits without the leading 1
    {0x018, "nav1_frequency", "BCD", F},              // NAV 1 active frequency, four BCD digits without the leading 1
    {0x01b, "nav2_frequency", "BCD", F},              // NAV 2 active frequency, four BCD digits without the leading 1
    {0x01f, "dme1_distance", "nm", F},                // DME 1 distance, negative when there is none
    {0x023, "dme2_distance", "nm", F},                // DME 2 distance, negative when there is none
    {0x026, "transponder_code", "BCO", F},            // transponder code, four octal digits a nibble each
    {0x027, "adf1_bearing", "degrees", F},            // ADF 1 bearing of the station, relative to the nose
    {0x028, "nav1_course_deviation", "", F},          // NAV 1 course deviation
    {0x029, "nav1_glideslope_deviation", "", F},      // NAV 1 glide-slope deviation
    {0x02b, "nav1_to_from", "", F},                   // NAV 1 to/from indication: 1 to, 2 from
    {0x02c, "nav1_glideslope_valid", "bool", F},      // NAV 1 glide slope received, 1.0 valid
    {0x02d, "nav1_course", "degrees", F},             // NAV 1 selected course
    {0x02e, "nav1_station_code", "bits", F},          // NAV 1 station code: 0x40 glide slope, 0x80 localizer
    {0x031, "nav1_signal", "", F},                    // NAV 1 signal strength, above 0 when received
    {0x037, "nav2_station_code", "bits", F},          // NAV 2 station code: 0x40 glide slope, 0x80 localizer
    {0x03b, "nav2_bearing", "degrees", F},            // bearing to the NAV 2 station, relative to the nose
    {0x03c, "on_ground", "bool", F},                  // 1.0 on the ground, 0.0 airborne
    {0x03d, "indicated_airspeed", "knots", F},        // indicated airspeed
    {0x040, "mach_raw", "", F},                       // Mach number in the host's raw scale: Mach x 20480
    {0x041, "vertical_speed_raw", "1/256 m/s", F},    // vertical speed; / 256 * 3.281 * 60 gives feet per minute
    {0x043, "stall_warning", "bool", F},              // 1.0 while stalling
    {0x045, "turn_ball", "", F},                      // turn-coordinator ball: -200 x lateral force in g, within 127
    {0x046, "turn_needle", "", F},                    // turn indicator needle: 400 a degree a second, + right
    {0x049, "icing_height", "", F},                   // height reading the icing detector compares with 500 and 5000
    {0x04a, "altitude", "feet", F},                   // aircraft altitude
    {0x04b, "altimeter_setting_mb", "millibars", F},  // altimeter setting
    {0x04c, "altimeter_setting_inhg", "inHg", F},     // altimeter setting
    {0x04e, "pitch", "degrees", F},                   // pitch attitude, negative nose up
    {0x04f, "bank_360", "degrees", F},                // bank angle as 0..360
    {0x050, "bank", "degrees", F},                    // bank angle, positive left wing down
    {0x054, "heading", "degrees", F},                 // heading, 0..360
    {0x055, "gyro_drift", "", F},                    // gyro value kept within 50 either way while the TADG supply is on
    {0x067, "ap_master", "bool", F},                 // autopilot engaged, 1.0 on
    {0x068, "ap_wing_leveler", "bool", F},           // autopilot wing leveller, 1.0 on
    {0x069, "ap_nav_hold", "bool", F},               // autopilot navigation hold, 1.0 on
    {0x06a, "ap_heading_hold", "bool", F},           // autopilot heading hold, 1.0 on
    {0x06b, "ap_heading_aux", "", F},                // autopilot value read with the hold modes, not acted on
    {0x06c, "ap_altitude_hold", "bool", F},          // autopilot altitude hold, 1.0 on
    {0x06f, "ap_approach_hold", "bool", F},          // autopilot approach hold, 1.0 on
    {0x070, "ap_glideslope_hold", "bool", F},        // autopilot glide-slope hold, 1.0 on
    {0x073, "ap_speed_hold", "bool", F},             // autopilot speed hold moving the throttles; a go-around needs 0
    {0x080, "engine1_fire_value", "", F},            // engine value held near 0.35 x 0xa3 during an engine 1 fire
    {0x0a3, "engine1_fire_reference", "", F},        // engine value that sets the fire target of 0x80
    {0x112, "airspeed_failed", "bool", I},           // airspeed and Mach instrument failure, 1 = failed
    {0x114, "attitude_failed_1", "bool", I},         // first attitude instrument failure, 1 = failed
    {0x117, "electrical_failed", "bool", I},         // electrical system failure, 1 = failed
    {0x11a, "heading_failed", "bool", I},            // heading instrument failure, 1 = failed
    {0x11e, "pitot_heat_blocked", "", F},            // non-zero holds the pitot heat where it is
    {0x120, "attitude_failed_2", "bool", I},         // second attitude instrument failure, 1 = failed
    {0x121, "fuel_center_level", "1/8388608", F},    // fallback tank level, 83886.08 per percent
    {0x122, "fuel_center_capacity", "gallons", F},   // fallback tank capacity, above 0 when fitted
    {0x123, "fuel_left_a_capacity", "gallons", F},   // left tank A capacity
    {0x124, "fuel_left_a_level", "1/8388608", F},    // left tank A level, 83886.08 per percent
    {0x125, "fuel_left_b_capacity", "gallons", F},   // left tank B capacity
    {0x126, "fuel_left_b_level", "1/8388608", F},    // left tank B level, 83886.08 per percent
    {0x129, "fuel_right_a_capacity", "gallons", F},  // right tank A capacity
    {0x12a, "fuel_right_a_level", "1/8388608", F},   // right tank A level, 83886.08 per percent
    {0x12b, "fuel_right_b_capacity", "gallons", F},  // right tank B capacity
    {0x12c, "fuel_right_b_level", "1/8388608", F},   // right tank B level, 83886.08 per percent
    {0x132, "fuel_weight_per_gallon", "pounds", F},  // fuel weight per gallon
    {0x133, "engine1_tank_selector", "", F},         // fuel tank feeding engine 1: 0 none, 2..5 a tank
    {0x139, "aileron_position", "", F},              // aileron position
    {0x13c, "rudder_position", "", F},               // rudder position
    {0x13d, "elevator_position", "", F},             // elevator position
    {0x13e, "elevator_trim", "", F},                 // elevator trim position
    {0x140, "brake_left", "", F},                    // left brake position, 0..16383
    {0x141, "brake_right", "", F},                   // right brake position, 0..16383
    {0x143, "parking_brake", "", F},                 // parking brake position, 0.0 released
    {0x145, "speed_brake_deployed", "", F},          // speed-brake deployment, above 0.0 out
    {0x146, "speed_brake_left", "", F},              // left speed-brake position, 0..16383
    {0x147, "speed_brake_right", "", F},             // right speed-brake position, 0..16383
    {0x148, "flap_handle", "", F},                   // flap handle position, 0..16384
    {0x14b, "gear_handle", "", F},                   // gear lever, above 0.0 down
    {0x14c, "gear_nose_position", "", F},            // nose gear, 0 retracted .. 16383 extended
    {0x14d, "gear_left_position", "", F},            // left main gear, 0 retracted .. 16383 extended
    {0x14e, "gear_right_position", "", F},           // right main gear, 0 retracted .. 16383 extended
    {0x155, "outside_air_temp", "Celsius", F},       // outside air temperature
    {0x15e, "total_air_temp", "Celsius/256", F},     // total air temperature; x 256 gives degrees Celsius
    {0x162, "marker_beacon", "", F},                 // marker overhead: 1 outer, 2 middle, 3 inner
    {0x16b, "master_switch", "bool", F},             // master switch, 1.0 on
    {0x16c, "battery_switch", "bool", F},            // battery switch, 1.0 on
    {0x170, "beacon_light", "bool", F},              // anti-collision beacon, 1.0 on
    {0x171, "taxi_lights", "bool", F},               // taxi lights, 1.0 on
    {0x226, "nav1_bearing", "degrees", F},           // bearing to the NAV 1 station, relative to the nose
    {0x227, "velocity_longitudinal", "ft/s", F},     // horizontal ground velocity along the aircraft's axis
    {0x228, "velocity_lateral", "ft/s", F},          // horizontal ground velocity across the axis, + right
    {0x22e, "engine1_throttle", "fraction", F},      // engine 1 throttle lever, 1.0 full, below 0 in reverse
    {0x230, "engine1_mixture", "fraction", F},       // engine 1 fuel cut-off lever, 0.5 or more fuel on
    {0x231, "engine1_oil_temp", "Rankine", F},       // engine 1 oil temperature
    {0x232, "engine1_oil_pressure", "", F},          // engine 1 oil pressure, the dial shows it / 200
    {0x234, "engine1_failed", "bool", F},            // engine 1 failed, 0.0 running
    {0x235, "generator1_switch", "bool", F},         // engine 1 generator switch, 1.0 on
    {0x237, "engine1_egt", "Rankine", F},            // engine 1 exhaust gas temperature
    {0x238, "engine2_throttle", "fraction", F},      // engine 2 throttle lever, 1.0 full, below 0 in reverse
    {0x23a, "engine2_mixture", "fraction", F},       // engine 2 fuel cut-off lever, 0.5 or more fuel on
    {0x23b, "engine2_oil_temp", "Rankine", F},       // engine 2 oil temperature
    {0x23c, "engine2_oil_pressure", "", F},          // engine 2 oil pressure, the dial shows it / 200
    {0x23e, "engine2_failed", "bool", F},            // engine 2 failed, 0.0 running
    {0x23f, "generator2_switch", "bool", F},         // engine 2 generator switch, 1.0 on
    {0x241, "engine2_egt", "Rankine", F},            // engine 2 exhaust gas temperature
    {0x25c, "time_seconds", "seconds", F},           // elapsed time, advances 1/18 s a tick
    {0x25f, "sample_clock_seconds", "seconds", F},   // time the fuel-used gauges sample by
    {0x266, "radio_height", "metres", F},            // height above ground
    {0x26b, "nav_lights", "bool", F},                // navigation lights, 1.0 on
    {0x26c, "shed_light_a", "bool", F},              // light put out when the generator bus is lost (0x10348)
    {0x26d, "exit_lights", "bool", F},               // emergency-exit lighting, 1.0 on
    {0x26e, "shed_light_b", "bool", F},              // light put out when the generator bus is lost (0x10349)
    {0x270, "engine1_thrust_rpm_pct", "percent", F},   // engine 1 turbine speed on the thrust indicator
    {0x271, "engine1_turbine_rpm_pct", "percent", F},  // engine 1 turbine speed for start, generator and bleed
    {0x276, "debug_readout_2", "", F},                 // source of the debug gauge's second readout
    {0x279, "debug_readout_3", "", F},                 // source of the debug gauge's third readout
    {0x27e, "engine1_fuel_flow", "lb/h", F},           // engine 1 fuel flow
    {0x283, "engine2_thrust_rpm_pct", "percent", F},   // engine 2 turbine speed on the thrust indicator
    {0x284, "engine2_turbine_rpm_pct", "percent", F},  // engine 2 turbine speed for start, generator and bleed
    {0x291, "engine2_fuel_flow", "lb/h", F},           // engine 2 fuel flow
    {0x2e4, "tadg_supply_switch", "bool", F},          // TADG supply switch, 1.0 on
    {0x338, "detent_lever", "fraction", F},            // lever the flap handle watches for its detents, 0..1
    {0x350, "gps_nav_source", "bool", F},              // navigation source is GPS, 1.0
    {0x364, "main_exit_open", "fraction", F},          // main exit, 0.0 closed .. 1.0 open
    {0x366, "com2_frequency", "BCD", F},               // COM 2 active frequency, four BCD digits without the leading 1
    {0x36a, "com1_transmit", "bool", F},               // COM 1 selected for transmission, 1.0
    {0x36b, "com2_transmit", "bool", F},               // COM 2 selected for transmission, 1.0
    {0x36c, "com_receive_all", "bool", F},             // COM receive-all, 1.0 on
    {0x36d, "nav1_audio", "bool", F},                  // NAV 1 audio, 1.0 on
    {0x36e, "nav2_audio", "bool", F},                  // NAV 2 audio, 1.0 on
    {0x370, "adf1_audio", "bool", F},                  // ADF audio, 1.0 on
    {0x371, "marker_audio", "bool", F},                // marker audio, 1.0 on
    {0x373, "engine1_anti_ice", "bool", F},            // engine 1 anti-ice, 1.0 on
    {0x374, "engine2_anti_ice", "bool", F},            // engine 2 anti-ice, 1.0 on
    {0x37f, "engine1_fuel_valve", "bool", F},          // engine 1 fuel valve, 1.0 open
    {0x380, "engine2_fuel_valve", "bool", F},          // engine 2 fuel valve, 1.0 open
    {0x389, "structural_deice", "bool", F},            // structural de-icing, non-zero on
    {0x38a, "engine2_tank_selector", "", F},           // fuel tank feeding engine 2: 0 none, 2..5 a tank
    {0x38b, "flap_angle_left", "degrees", F},          // left flap angle
    {0x38c, "flap_angle_right", "degrees", F},         // right flap angle
    // The host's flight model (0x1000..0x103F): position, weather and air data no gauge reads.
    {0x1000, "latitude", "degrees", F},            // north positive
    {0x1001, "longitude", "degrees", F},           // east positive
    {0x1002, "heading_true", "degrees", F},        // 0..360
    {0x1003, "magnetic_variation", "degrees", F},  // east positive: magnetic = true - variation
    {0x1004, "ground_speed", "knots", F},          // over the ground
    {0x1005, "true_airspeed", "knots", F},         // through the air
    {0x1006, "track_true", "degrees", F},          // of the ground velocity, 0..360
    {0x1008, "isa_deviation", "kelvin", F},        // the day's temperature above the standard atmosphere's
    {0x1009, "qnh", "millibars", F},               // the day's pressure at mean sea level
    {0x100a, "wind_direction", "degrees", F},      // true, where the wind blows from
    {0x100b, "wind_speed", "knots", F},            // the wind, the same at every height
    {0x100c, "ambient_pressure", "millibars", F},  // the static pressure around the aircraft
    {0x100d, "air_density", "kg/m3", F},           // the density of the air around the aircraft
    {0x100e, "angle_of_attack", "degrees", F},     // of the wing, nose up positive
    {0x100f, "gross_weight", "kilograms", F},      // the empty weight and the fuel
    {0x1010, "flight_frozen", "bool", F},          // 1.0 holds the flight where it is; set tokens still move it
    // Radio navigation, the host's own (no gauge reads them; the ADF panels read the frequencies
    // through the calculator).
    {0x1040, "adf1_frequency", "kHz", F},          // ADF 1 active frequency
    {0x1041, "adf1_signal", "", F},                // ADF 1 signal strength, 0 without a station
    {0x1042, "adf2_frequency", "kHz", F},          // ADF 2 active frequency
    {0x1043, "adf2_signal", "", F},                // ADF 2 signal strength, 0 without a station
    {0x1044, "adf2_bearing", "degrees", F},        // ADF 2 relative bearing of the station
    {0x1048, "nav1_radial", "degrees", F},         // NAV 1 radial, magnetic, from the station
    {0x1049, "dme1_speed", "knots", F},            // DME 1 ground speed toward or away from the station
    {0x1050, "nav2_course", "degrees", F},         // NAV 2 selected course
    {0x1051, "nav2_signal", "", F},                // NAV 2 signal strength, above 0 when received
    {0x1052, "nav2_to_from", "", F},               // NAV 2 to/from indication: 1 to, 2 from
    {0x1053, "nav2_course_deviation", "", F},      // NAV 2 course deviation
    {0x1054, "nav2_glideslope_valid", "bool", F},  // NAV 2 glide slope received, 1.0 valid
    {0x1055, "nav2_glideslope_deviation", "", F},  // NAV 2 glide-slope deviation
    {0x1056, "nav2_radial", "degrees", F},         // NAV 2 radial, magnetic, from the station
    {0x1057, "dme2_speed", "knots", F},            // DME 2 ground speed toward or away from the station
    // The host autopilot's own targets and sub-modes, which no gauge reads.
    {0x1080, "ap_heading_bug", "degrees", F},           // heading hold's target, magnetic, 0..360
    {0x1081, "ap_altitude_target", "feet", F},          // altitude hold's target
    {0x1082, "ap_vertical_speed_target", "ft/min", F},  // vertical-speed reference, positive up
    {0x1083, "ap_airspeed_target", "knots", F},         // airspeed hold's target, indicated
    {0x1084, "ap_mach_target", "Mach", F},              // Mach hold's target
    {0x1085, "ap_attitude_hold", "bool", F},            // attitude hold, 1.0 on
    {0x1086, "ap_pitch_target", "degrees", F},          // attitude hold's pitch, positive nose up
    {0x1087, "ap_bank_target", "degrees", F},           // attitude hold's bank, positive right wing down
    {0x1088, "ap_vertical_speed_hold", "bool", F},      // vertical-speed hold, 1.0 on
    {0x1089, "ap_altitude_captured", "bool", F},        // altitude hold has captured its target, 1.0
    {0x108a, "ap_gps_hold", "bool", F},                 // navigation hold follows the GPS, 1.0
    {0x108b, "ap_localizer_captured", "bool", F},       // approach has captured the localizer, 1.0
    {0x108c, "ap_glideslope_armed", "bool", F},         // approach waits for the glide slope, 1.0
    {0x108d, "ap_back_course", "bool", F},              // approach flies the back course, 1.0
    {0x108e, "ap_mach_hold", "bool", F},                // speed hold holds Mach rather than airspeed, 1.0
    {0x108f, "ap_yaw_damper", "bool", F},               // yaw damper, 1.0 on
    // The stand-in host's own tokens, which no gauge reads.
    {0x10c0, "brakes_failed", "bool", F},            // the wheel brakes declared lost (key event 0x10306 toggles it)
    {0x10c1, "detent_toggle", "bool", F},            // flipped by the flap lever's detent event 0x10305
    {0x10c2, "clock_seconds_of_day", "seconds", F},  // the host's time of day, behind tokens 0x3 and 0x4
    {0x10c3, "cabin_light", "bool", F},              // cabin lighting, 1.0 on ("(A:Light cabin,bool)")
    {0x10c4, "auto_coordination", "bool", F},        // the simulator's automatic rudder ("(A:AUTO COORDINATION,bool)")
    {0x10c5, "exit_selection", "bool", F},           // the exits picked (0x10355): the next exit key (0x10002) works it
    // The weather and its ice (host/weather.h).
    {0x10d0, "cloud_base", "feet", F},          // MSL; base and top equal: no cloud
    {0x10d1, "cloud_top", "feet", F},           // MSL
    {0x10d2, "precipitation", "bool", F},       // 1.0 raining (snowing when cold)
    {0x10d3, "in_moisture", "bool", F},         // in cloud or precipitation
    {0x10d4, "structural_ice", "fraction", F},  // 0 clean .. 1 a full coat
    {0x10d5, "pitot_ice", "fraction", F},       // at 1 the airspeed instruments fail (0x112)
    {0x10d6, "engine1_intake_ice", "fraction", F},
    {0x10d7, "engine2_intake_ice", "fraction", F},
};

constexpr bool sorted_and_unique() {
  for (std::size_t i = 1; i < std::size(kTokens); ++i) {
    if (kTokens[i - 1].id >= kTokens[i].id) return false;
  }
  return true;
}
static_assert(sorted_and_unique(), "token ids must be strictly increasing");

constexpr bool below_the_limit() {
  for (const TokenInfo& info : kTokens) {
    if (info.id >= token_id_limit) return false;
  }
  return true;
}
static_assert(below_the_limit(), "a token id at or above token_id_limit: raise the limit");
static_assert(std::size(kTokens) < 0x7fff, "positions are 16-bit");

constexpr std::array<int16_t, token_id_limit> make_positions() {
  std::array<int16_t, token_id_limit> p{};
  for (int16_t& at : p) at = -1;
  for (std::size_t i = 0; i < std::size(kTokens); ++i) p[kTokens[i].id] = static_cast<int16_t>(i);
  return p;
}

}  // namespace

constinit const std::array<int16_t, token_id_limit> token_positions = make_positions();

std::span<const TokenInfo> token_table() { return kTokens; }

const TokenInfo* find_token(uint32_t id) {
  const int position = token_position(id);
  return position < 0 ? nullptr : &kTokens[position];
}

}  // namespace host
