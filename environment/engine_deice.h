// Engine air-intake de-icing, one set of gauges per engine:
//   deice_eng_sw1_vx / sw2_vx        the de-icing switch, which moves the engine's de-icing valve
//                                    on PP.11 and switches the host's anti-ice of that engine;
//   deice_eng_vm1_vx / vm2_vx        the valve's two position flags;
//   deice_eng_half1_vx / half2_vx    the engine de-icing light with its lamp-test button.
//
// The valve opens by 1 a frame and closes by 2. Hot air reaches the intake only once the valve
// is fully open with the side's main air valve fully open and the engine's bleed available;
// only then is the host's anti-ice switched on. Without PP.11 the host's anti-ice goes off at
// once while the valve stays where it stands.
//
// A twin's unit is its engine and its art:
//
//   constinit auto chain = environment::deice_switch_chain(art);
//   constinit auto boxes = environment::deice_switch_boxes<environment::engine_1_deice, art>();
//   ... kit::on_update<environment::deice_switch_update<environment::engine_1_deice, chain>>
#pragma once

#include <cstdint>

#include "environment/ice_panel.h"

namespace tarnopel::environment {

using Field = uint8_t AircraftState::*;

struct EngineDeice {
  Field deice_switch;
  Field valve;
  Field main_air_valve;
  Field bleed_available;
  uint32_t anti_ice_token;  // the host's anti-ice of the engine, 1.0 on
  uint32_t anti_ice_key;    // value 1 on, 0 off
  uint32_t throttle_token;  // 0 .. 1
};

inline constexpr EngineDeice engine_1_deice{.deice_switch = &AircraftState::engine_1_deice_switch,
                                            .valve = &AircraftState::engine_1_deice_valve_pos,
                                            .main_air_valve = &AircraftState::left_main_air_valve_pos,
                                            .bleed_available = &AircraftState::engine_1_bleed_available,
                                            .anti_ice_token = 0x373,
                                            .anti_ice_key = 0x103b8,
                                            .throttle_token = 0x22e};
inline constexpr EngineDeice engine_2_deice{.deice_switch = &AircraftState::engine_2_deice_switch,
                                            .valve = &AircraftState::engine_2_deice_valve_pos,
                                            .main_air_valve = &AircraftState::right_main_air_valve_pos,
                                            .bleed_available = &AircraftState::engine_2_bleed_available,
                                            .anti_ice_token = 0x374,
                                            .anti_ice_key = 0x103b9,
                                            .throttle_token = 0x238};

// ---------------------------------------------------------------------------------------------
// The de-icing switch

struct DeiceSwitchArt {
  uint32_t face;
  PIXPOINT off, on;
  int32_t box_x;
};

constexpr auto deice_switch_chain(const DeiceSwitchArt& art) {
  return kit::Chain{
      panel_face(art.face),                        // 0
      picture(21504, art.off.x, art.off.y, true),  // 1 off
      picture(21520, art.on.x, art.on.y, false),   // 2 on
  };
}

template <const EngineDeice& E, const DeiceSwitchArt& Art>
constexpr auto deice_switch_boxes() {
  return kit::boxes(nullptr,  //
                    kit::position_box<E.deice_switch, 0>({Art.box_x, 28}, {77, 29}, CURSOR_DOWNARROW),
                    kit::position_box<E.deice_switch, 1>({Art.box_x, 57}, {77, 29}, CURSOR_UPARROW));
}

// Hot air for the intake: the side's main air valve fully open and the engine's bleed there.
template <const EngineDeice& E>
bool intake_air_supplied() {
  const AircraftState& s = aircraft_state;
  return s.*E.main_air_valve == valve_open && on(s.*E.bleed_available);
}

template <const EngineDeice& E>
void keep_host_anti_ice(bool wanted_on) {
  kit::keep_host_in_step(wanted_on, E.anti_ice_token, E.anti_ice_key, E.anti_ice_key, wanted_on ? 1 : 0);
}

template <const EngineDeice& E, auto& Chain>
void deice_switch_update() {
  AircraftState& s = aircraft_state;
  uint8_t& valve = s.*E.valve;
  const bool switched_on = s.*E.deice_switch == 1;
  const bool pp11 = on(s.bus_pp11_powered);
  show_toggle<Chain>(1, 2, s.*E.deice_switch);
  if (!switched_on) {
    // 2.
    keep_host_anti_ice<E>(false);
    if (pp11) close_one_step(valve);
  } else if (pp11) {
    // 3. While the valve travels nothing else happens.
    if (valve < valve_open)
      open_one_step(valve);
    else if (valve == valve_open)
      keep_host_anti_ice<E>(intake_air_supplied<E>());
  } else {
    // 4.
    keep_host_anti_ice<E>(false);
  }
}

// ---------------------------------------------------------------------------------------------
// The valve position flags: on PP.11 both white when fully open and black when shut; between,
// or without PP.11, none of the four.

namespace valve_flags_depth {
constexpr size_t black_1 = 1, white_1 = 2, black_2 = 3, white_2 = 4;
}

constexpr auto valve_flags_chain() {
  return kit::Chain{
      panel_face(21536),
      picture(flag_black, 9, 9, false),   // 1
      picture(flag_white, 9, 9, false),   // 2
      picture(flag_black, 51, 9, false),  // 3
      picture(flag_white, 51, 9, false),  // 4
  };
}

template <const EngineDeice& E, auto& Chain>
void valve_flags_update() {
  namespace d = valve_flags_depth;
  const AircraftState& s = aircraft_state;
  const bool pp11 = on(s.bus_pp11_powered);
  show_valve_flags<Chain>(d::black_1, d::white_1, s.*E.valve, pp11);
  show_valve_flags<Chain>(d::black_2, d::white_2, s.*E.valve, pp11);
}

// ---------------------------------------------------------------------------------------------
// The engine de-icing light: on PP.11 while its lamp test is held, or while the valve is fully
// open and either the power switch stands at 1 or the engine's throttle is above 0.95.

inline constexpr double full_throttle = 0.95;

struct DeiceLightArt {
  PIXPOINT light;
  PIXPOINT test_button;
};

constexpr auto deice_light_chain(const DeiceLightArt& art) {
  return kit::Chain{panel_face(21328), light(amber_lamp, art.light.x, art.light.y)};
}

template <auto& Counter>
void press_lamp_test() {
  kit::hold_press(Counter);
}

template <const DeiceLightArt& Art, auto& Counter>
constexpr auto deice_light_boxes() {
  return kit::boxes(nullptr, kit::Box{.at = Art.test_button,
                                      .size = {24, 24},
                                      .cursor = CURSOR_HAND,
                                      .flags = MOUSE_LEFT_REPEAT,
                                      .function = kit::mouse<press_lamp_test<Counter>>});
}

template <const EngineDeice& E, auto& Chain, auto& Counter>
void deice_light_update() {
  const AircraftState& s = aircraft_state;
  kit::hold_step(Counter);
  const bool de_icing = s.*E.valve == valve_open &&
                        (s.engine_deice_power_switch == 1 || services::token(E.throttle_token) > full_throttle);
  Chain.set_shown(1, on(s.bus_pp11_powered) && (Counter >= 1 || de_icing));
}

}  // namespace tarnopel::environment
