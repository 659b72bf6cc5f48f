// The engine instruments of the centre panel, six per engine: turbine speed, the nozzle light,
// exhaust gas temperature, fuel flow, oil pressure and oil temperature. They only display: each
// takes its engine's host value, converts it to the units of its dial, lags it where the dial
// is electrically driven and drops it when the instrument supply fails.
//
// Each dial kind is written once here; an engine's gauge is its kind with that engine's
// descriptor (its host tokens, its RPM publisher, its art where it differs, the window of its
// nozzle light). Each gauge keeps its shown value in its own unit (GAUGE.NAME in the field
// table); nothing else reads it.
//
// A twin's unit:
//
//   TARNOPEL_GAUGE_STATE(fuelflow_1_vx, TARNOPEL_FUEL_FLOW_DIAL_STATE)
//   constinit auto chain = engines::fuel_flow_chain<state>();
//   void frame() { engines::run_fuel_flow_dial<engines::engine_1_dials, chain, state>(); }
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "engines/engine_panel.h"

// The shown values, with their values at load.
#define TARNOPEL_RPM_DIAL_STATE(X) X(double, rpm_coarse, 0.0) X(double, rpm_fine, 0.0)
#define TARNOPEL_NOZZLE_LIGHT_STATE(X) X(uint8_t, nozzle_light_state, 0)
#define TARNOPEL_EGT_DIAL_STATE(X) X(double, egt_c, 0.0)
#define TARNOPEL_FUEL_FLOW_DIAL_STATE(X) X(double, fuel_flow_kgh, 0.0)
#define TARNOPEL_OIL_PRESSURE_DIAL_STATE(X) X(double, oil_pressure, 0.0)
#define TARNOPEL_OIL_TEMPERATURE_DIAL_STATE(X) X(double, oil_temperature_c, 15.0)

namespace tarnopel::engines {

struct EngineDials {
  const char* rpm_variable;  // published by another component of the aircraft, not by this module
  uint32_t throttle_token;
  uint32_t egt_token;              // degrees Rankine
  uint32_t fuel_flow_token;        // pounds per hour
  uint32_t oil_pressure_token;     // the dial shows it / 200
  uint32_t oil_temperature_token;  // degrees Rankine
  uint32_t egt_face, egt_night_overlay;
  uint32_t nozzle_window;  // the panel window the nozzle light is drawn on
};

inline constexpr EngineDials engine_1_dials{"leftTurbineRPM", 0x22e, 0x237, 0x27e, 0x232, 0x231, 9488, 9504, 10130};
inline constexpr EngineDials engine_2_dials{"rightTurbineRPM", 0x238, 0x241, 0x291, 0x23c, 0x23b, 30720, 10016, 10050};

// ---------------------------------------------------------------------------------------------
// Conversions

constexpr double rankine_to_celsius(double rankine) { return (rankine - 491.67) * 0.55556; }
constexpr double pounds_to_kg(double pounds) { return pounds * 0.453; }
constexpr double oil_pressure_units(double host) { return host / 200.0; }

// ---------------------------------------------------------------------------------------------
// Dial art

// Value -> the point of the dial the needle aims at.
inline constexpr NONLINEARITY rpm_fine_scale[] = {
    {{56, 4}, 0},    {{87, 15}, 100}, {{105, 40}, 200}, {{109, 72}, 300}, {{87, 99}, 400}, {{56, 108}, 500},
    {{25, 98}, 600}, {{6, 72}, 700},  {{7, 40}, 800},   {{26, 14}, 900},  {{56, 4}, 1000},
};

// The coarse hand aims at the same points for ten times the values: once round per 10000 RPM.
constexpr std::array<NONLINEARITY, std::size(rpm_fine_scale)> ten_times(std::span<const NONLINEARITY> scale) {
  std::array<NONLINEARITY, std::size(rpm_fine_scale)> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = NONLINEARITY{scale[i].point, 10.0 * scale[i].value};
  return out;
}
inline constexpr auto rpm_coarse_scale = ten_times(rpm_fine_scale);

inline constexpr NONLINEARITY egt_scale[] = {
    {{17, 90}, 0},   {{5, 64}, 100},   {{8, 35}, 200},   {{27, 12}, 300}, {{56, 5}, 400},
    {{84, 12}, 500}, {{103, 35}, 600}, {{108, 64}, 700}, {{95, 91}, 800},
};
inline constexpr NONLINEARITY fuel_flow_scale[] = {
    {{88, 14}, 0},    {{101, 50}, 1000}, {{87, 87}, 2000}, {{51, 101}, 3000},
    {{13, 87}, 4000}, {{0, 50}, 5000},   {{14, 13}, 6000},
};
inline constexpr NONLINEARITY oil_pressure_scale[] = {{{16, 91}, 0}, {{17, 16}, 20}, {{90, 17}, 40}, {{92, 93}, 60}};
inline constexpr NONLINEARITY oil_temperature_scale[] = {
    {{0, 46}, -50}, {{27, 28}, 0}, {{54, 23}, 50}, {{82, 28}, 100}, {{107, 46}, 150},
};

constexpr kit::StaticImage dial_face(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = face};
}

constexpr kit::Icon night_overlay(uint32_t bitmap, PIXPOINT at = {0, 0}) {
  return kit::Icon{.bitmap = bitmap, .at = at, .flags = hidden_part};
}

struct NeedleArt {
  PIXPOINT pivot;   // on the dial
  PIXPOINT centre;  // in the needle bitmap
  std::span<const NONLINEARITY> scale;
};

constexpr kit::Needle dial_needle(uint32_t bitmap, uint32_t flags, const NeedleArt& art, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{
      .bitmap = bitmap, .at = art.pivot, .flags = flags, .value = value, .pivot = art.centre, .calibration = art.scale};
}

// The dial of one needle, by day and by night: face, needle, night overlay, night needle.
struct OneNeedleDial {
  uint32_t face, needle, night_overlay, night_needle;
  NeedleArt art;
};

constexpr auto one_needle_chain(const OneNeedleDial& d, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Chain{dial_face(d.face), dial_needle(d.needle, part, d.art, value), night_overlay(d.night_overlay),
                    dial_needle(d.night_needle, hidden_part, d.art, value)};
}

template <auto& Chain>
void show_night_images(std::initializer_list<size_t> depths) {
  const bool at_night = night();
  for (size_t d : depths) Chain.set_shown(d, at_night);
}

// ---------------------------------------------------------------------------------------------
// Turbine speed: the fine hand turns once per 1000 RPM, the coarse hand once per 10000. A
// missing publisher reads 0.

inline constexpr NeedleArt rpm_art{{56, 56}, {19, 6}, rpm_fine_scale};
inline constexpr NeedleArt rpm_coarse_art{{56, 56}, {19, 6}, rpm_coarse_scale};

template <auto& St>
double rpm_fine_value(ELEMENT_NEEDLE*) {
  return St.rpm_fine;
}
template <auto& St>
double rpm_coarse_value(ELEMENT_NEEDLE*) {
  return St.rpm_coarse;
}

// Depths: 1 fine, 2 coarse (day); 3 overlay, 4 fine, 5 coarse (night).
template <auto& St>
constexpr auto rpm_chain() {
  return kit::Chain{dial_face(10320),
                    dial_needle(10288, part, rpm_art, rpm_fine_value<St>),
                    dial_needle(10256, part, rpm_coarse_art, rpm_coarse_value<St>),
                    night_overlay(10336),
                    dial_needle(10304, hidden_part, rpm_art, rpm_fine_value<St>),
                    dial_needle(10272, hidden_part, rpm_coarse_art, rpm_coarse_value<St>)};
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_rpm_dial() {
  const double rpm = services::named_get(E.rpm_variable);
  St.rpm_coarse = rpm;
  St.rpm_fine = rpm - 1000.0 * std::trunc(rpm / 1000.0);
  show_night_images<Chain>({3, 4, 5});
}

// ---------------------------------------------------------------------------------------------
// The nozzle light: lit on the safety-battery bus while the throttle is past 0.98.
//
// Light states: 0 out, 1 just gone out, 2 going out; 3 just lit, 4 lighting, 5 lit. Under the
// night lighting every change of the light toggles its panel window twice in the frame, closing
// and reopening it, so that the host redraws the window with the light's new state.

inline constexpr double nozzle_throttle = 0.98;
inline constexpr uint32_t key_panel_window_toggle = 0x103ca;

constexpr kit::Chain<kit::StaticImage> nozzle_chain() {
  return kit::Chain{kit::StaticImage{.bitmap = 384, .at = {0, 0}, .flags = IMAGE_USE_BRIGHT | part}};  // 0x7
}

template <const EngineDials& E>
void toggle_nozzle_window() {
  services::key_event(key_panel_window_toggle, E.nozzle_window);
}

// `from` -> `to`, toggling the window once.
template <const EngineDials& E>
void redraw_step(uint8_t& light, uint8_t from, uint8_t to) {
  if (light != from) return;
  toggle_nozzle_window<E>();
  light = to;
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_nozzle_light() {
  uint8_t& light = St.nozzle_light_state;
  const double throttle = services::token(E.throttle_token);
  const bool powered = on(aircraft_state.bus_bat_secu_powered);

  // 1.
  if (powered && throttle > nozzle_throttle) {
    if (light < 3) light = 3;
  } else if (light >= 3) {
    light = 1;
  }

  const bool lit = light >= 3 && powered;
  Chain.set_shown(0, lit);
  if (night()) {
    // 2.
    if (lit) {
      redraw_step<E>(light, 3, 4);
      redraw_step<E>(light, 4, 5);
    } else {
      redraw_step<E>(light, 1, 2);
      redraw_step<E>(light, 2, 0);
      redraw_step<E>(light, 5, 4);
      redraw_step<E>(light, 4, 3);
    }
  } else if (lit) {
    // 3.
    light = 5;
  }
}

// ---------------------------------------------------------------------------------------------
// Exhaust gas temperature: the host's value in degrees Celsius, every frame, no lag, no supply.

template <auto& St>
double egt_value(ELEMENT_NEEDLE*) {
  return St.egt_c;
}

template <const EngineDials& E, auto& St>
constexpr auto egt_chain() {
  return one_needle_chain({E.egt_face, 9344, E.egt_night_overlay, 9472, {{56, 56}, {19, 6}, egt_scale}}, egt_value<St>);
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_egt_dial() {
  St.egt_c = rankine_to_celsius(services::token(E.egt_token));
  show_night_images<Chain>({2, 3});
}

// ---------------------------------------------------------------------------------------------
// The electrically driven dials: fuel flow, oil pressure and oil temperature. With its supply a
// dial follows its target by a fixed step a frame, taking a target within one step at once;
// without it, it runs down by the same step to its rest position, which it takes once within one
// step of it. Both needles pin the shown value to the dial's scale and write it back.

struct Lag {
  double step;
  double rest;
};

constexpr double follow(double shown, double target, Lag lag, bool powered) {
  if (!powered) return shown > lag.rest + lag.step ? shown - lag.step : lag.rest;
  if (shown > target + lag.step) return shown - lag.step;
  if (shown < target - lag.step) return shown + lag.step;
  return target;
}

struct ElectricDial {
  uint32_t EngineDials::*token;
  double (*convert)(double host);
  bool (*supplied)();
  Lag lag;
  double low, high;  // the scale
};

// Fuel flow in kg per hour, on the main converter's AC and the generator bus.
inline bool fuel_flow_supplied() {
  return on(aircraft_state.ac_main_instr_powered) && on(aircraft_state.bus_generators_powered);
}
// Oil pressure in the dial's units, on the 26 V AC instrument supply.
inline bool oil_pressure_supplied() { return on(aircraft_state.ac_26v_powered); }
// Oil temperature in degrees Celsius, on the safety-battery bus.
inline bool oil_temperature_supplied() { return on(aircraft_state.bus_bat_secu_powered); }

inline constexpr ElectricDial fuel_flow_dial{
    &EngineDials::fuel_flow_token, pounds_to_kg, fuel_flow_supplied, {100.0, 0.0}, 0.0, 6000.0};
inline constexpr ElectricDial oil_pressure_dial{
    &EngineDials::oil_pressure_token, oil_pressure_units, oil_pressure_supplied, {5.0, 0.0}, 0.0, 60.0};
inline constexpr ElectricDial oil_temperature_dial{
    &EngineDials::oil_temperature_token, rankine_to_celsius, oil_temperature_supplied, {20.0, -50.0}, -50.0, 150.0};

// The unit's state type, to name the shown value of a dial kind.
template <auto& St>
using UnitState = std::remove_cvref_t<decltype(St)>;

template <const ElectricDial& D, auto& St, auto Shown>
double electric_value(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(St.*Shown, D.low, D.high);
}

template <const ElectricDial& D, const EngineDials& E, auto& St, auto Shown>
void run_electric_dial() {
  const double target = D.convert(services::token(E.*D.token));
  St.*Shown = follow(St.*Shown, target, D.lag, D.supplied());
}

template <auto& St>
constexpr auto fuel_flow_chain() {
  return one_needle_chain({9760, 9728, 9776, 9744, {{51, 50}, {-9, 4}, fuel_flow_scale}},
                          electric_value<fuel_flow_dial, St, &UnitState<St>::fuel_flow_kgh>);
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_fuel_flow_dial() {
  run_electric_dial<fuel_flow_dial, E, St, &UnitState<St>::fuel_flow_kgh>();
  show_night_images<Chain>({2, 3});
}

template <auto& St>
constexpr auto oil_pressure_chain() {
  return one_needle_chain({10000, 9856, 10032, 9984, {{54, 54}, {-18, 4}, oil_pressure_scale}},
                          electric_value<oil_pressure_dial, St, &UnitState<St>::oil_pressure>);
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_oil_pressure_dial() {
  run_electric_dial<oil_pressure_dial, E, St, &UnitState<St>::oil_pressure>();
  show_night_images<Chain>({2, 3});
}

// The oil temperature dial has a cover over the needle's pivot, with its own night image.
// Depths: 1 needle, 2 pivot cover (day, always shown); 3 overlay, 4 needle, 5 cover (night).
inline constexpr NeedleArt oil_temperature_art{{54, 80}, {-20, 4}, oil_temperature_scale};
inline constexpr PIXPOINT pivot_cover{3, 57};

template <auto& St>
constexpr auto oil_temperature_chain() {
  constexpr NEEDLE_UPDATE_CALLBACK value = electric_value<oil_temperature_dial, St, &UnitState<St>::oil_temperature_c>;
  return kit::Chain{dial_face(10080),
                    dial_needle(10048, part, oil_temperature_art, value),
                    kit::Icon{.bitmap = 10112, .at = pivot_cover, .flags = part},
                    night_overlay(10096),
                    dial_needle(10064, hidden_part, oil_temperature_art, value),
                    night_overlay(10240, pivot_cover)};
}

template <const EngineDials& E, auto& Chain, auto& St>
void run_oil_temperature_dial() {
  run_electric_dial<oil_temperature_dial, E, St, &UnitState<St>::oil_temperature_c>();
  show_night_images<Chain>({3, 4, 5});
}

}  // namespace tarnopel::engines
