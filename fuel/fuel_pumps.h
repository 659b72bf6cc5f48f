// The booster pump panels of the two feed sides, fuel_pumps_lh_vx and fuel_pumps_rh_vx, and the
// feed logic that decides, every frame, from which host tank the side's engine may draw.
//
// Four pumps a side:
//   A  on (up), off (centre), automatic (down), on PP.11: in automatic, with the engine's HP
//      cock open, it starts when the side's pressure falls to 10 psi and stops when it is back
//      at 24 psi, unless pump D is switched on, in which case it keeps running once started;
//   B  on (up), off (centre), automatic (down), on the safety-battery bus: in automatic it runs
//      only while the main tank holds less than 200 kg;
//   C  on (up) or off (down), on PP.11;
//   D  on (up) or off (down), on the safety-battery bus.
// The red low-pressure light comes on at 11 psi or less. While pump D is switched on it is a
// latch: it goes out only once the pressure is above 11 psi and pump D was running in the
// frame before. The amber light warns of less than 200 kg in the main tank. Both lights show
// their dimmed images while the host's navigation lights are on.
//
// The engine's feed goes through the host's tank selector of that engine, set with key events:
// the side's pumped tank while pump B or C runs, else its suction tank. Without pressure the
// engine's own suction holds only below the side's altitude limit and with the engine turning at
// 20 % or more. A side that cannot feed its engine, with the crossfeed open and PP.11 live,
// takes the tank the other engine draws on, if the other side has its valve open and pressure.
// The selector event goes out only while the host's selector differs from the wanted tank, so
// at most one goes out for each engine in a frame. The left panel keeps the copies of both
// host selectors that everyone reads.
//
// A twin's unit is its data:
//
//   constexpr fuel::PumpSide side{...};
//   constinit auto chain = fuel::pumps_chain(side);
//   constinit auto boxes = fuel::pump_boxes<side>();
//   ... kit::on_update<fuel::pumps_update<side, chain>>
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::fuel {

using Flag = uint8_t AircraftState::*;
using Pressure = int16_t AircraftState::*;
using Kilograms = double AircraftState::*;

// A switch column of the panel: where its images are drawn and where its boxes start.
struct Column {
  int32_t image_x;
  int32_t box_x;
};

struct PumpSide {
  Flag a_switch, b_switch, c_switch, d_switch;
  Flag a_running, b_running, c_running, d_running;
  Flag low_pressure;
  Pressure pressure, other_pressure;
  Flag valve, other_valve;  // lever 2 of each side's valve panel
  Flag hp_cock;
  Kilograms main_contents;
  Flag own_selector, other_selector;  // the copies of the host's tank selectors
  uint32_t engine_speed_token;
  double suction_ceiling_ft;  // no suction feed at or above
  uint8_t pumped_tank, suction_tank;
  uint8_t other_pumped_tank, other_suction_tank;
  uint32_t selector_event_base;  // + the tank: the host's "set the tank selector" events
  bool keeps_host_selector_copies;
  Column a, b, c, d;
  PIXPOINT amber_light, red_light;
};

inline constexpr uint32_t engine_1_selector_token = 0x133;
inline constexpr uint32_t engine_2_selector_token = 0x38a;
inline constexpr uint32_t altitude_token = 0x4a;
inline constexpr uint32_t nav_lights_token = 0x26b;

inline constexpr int16_t pump_a_starts_at = 100;  // tenths of psi
inline constexpr int16_t pump_a_stops_at = 240;
inline constexpr int16_t low_pressure_at = 110;
inline constexpr int16_t feed_pressure = 50;
inline constexpr double low_contents_kg = 200.0;
inline constexpr double suction_speed_pct = 20.0;

// The host's tank selector as the cockpit keeps it: the values it uses, anything else as 6, so
// that an unknown selector is replaced by the wanted tank at once.
constexpr uint8_t selector_copy(double host) {
  if (host == 0.0) return 0;
  if (host == 2.0) return 2;
  if (host == 3.0) return 3;
  if (host == 4.0) return 4;
  if (host == 5.0) return 5;
  return 6;
}

namespace pumps_depth {
// By day; each switch image has its night twin ten deeper.
constexpr size_t a_down = 1, a_centre = 2, a_up = 3;
constexpr size_t b_down = 4, b_centre = 5, b_up = 6;
constexpr size_t c_down = 7, c_up = 8;
constexpr size_t d_down = 9, d_up = 10;
constexpr size_t night = 10;
constexpr size_t amber = 21, red = 22, amber_dimmed = 23, red_dimmed = 24;
}  // namespace pumps_depth

inline constexpr uint32_t pumps_shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
inline constexpr uint32_t pumps_hidden_image = IMAGE_HIDDEN | pumps_shown_image;         // 0x40000003

constexpr kit::Icon pumps_image(uint32_t bitmap, int32_t x, int32_t y, bool shown) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = shown ? pumps_shown_image : pumps_hidden_image};
}

// Switch images: up, centre and down, by day and by night.
inline constexpr uint32_t up_day = 12624, centre_day = 4976, down_day = 12608;
inline constexpr uint32_t up_night = 12928, centre_night = 12896, down_night = 12912;

// At load A and B stand in automatic, C shows up and D up; the first frame draws the switches
// as they are.
constexpr auto pumps_chain(const PumpSide& side) {
  const int32_t a = side.a.image_x, b = side.b.image_x, c = side.c.image_x, d = side.d.image_x;
  return kit::Chain{
      kit::StaticImage{.bitmap = 12880, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0 panel
      // By day
      pumps_image(down_day, a, 21, true),     // 1 A automatic
      pumps_image(centre_day, a, 15, false),  // 2 A off
      pumps_image(up_day, a, 3, false),       // 3 A on
      pumps_image(down_day, b, 65, true),     // 4 B automatic
      pumps_image(centre_day, b, 59, false),  // 5 B off
      pumps_image(up_day, b, 48, false),      // 6 B on
      pumps_image(down_day, c, 21, false),    // 7 C off
      pumps_image(up_day, c, 3, true),        // 8 C on
      pumps_image(down_day, d, 65, false),    // 9 D off
      pumps_image(up_day, d, 48, true),       // 10 D on
      // By night
      pumps_image(down_night, a, 21, false),    // 11
      pumps_image(centre_night, a, 15, false),  // 12
      pumps_image(up_night, a, 3, false),       // 13
      pumps_image(down_night, b, 65, false),    // 14
      pumps_image(centre_night, b, 59, false),  // 15
      pumps_image(up_night, b, 48, false),      // 16
      pumps_image(down_night, c, 21, false),    // 17
      pumps_image(up_night, c, 3, false),       // 18
      pumps_image(down_night, d, 65, false),    // 19
      pumps_image(up_night, d, 48, false),      // 20
      // The lights
      pumps_image(4880, side.amber_light.x, side.amber_light.y, false),   // 21 amber low contents
      pumps_image(4912, side.red_light.x, side.red_light.y, false),       // 22 red low pressure
      pumps_image(13056, side.amber_light.x, side.amber_light.y, false),  // 23 amber, dimmed
      pumps_image(13072, side.red_light.x, side.red_light.y, false),      // 24 red, dimmed
  };
}

template <auto Switch, uint8_t Position>
constexpr kit::Box switch_box(int32_t x, int32_t y, int32_t height, uint32_t cursor) {
  return kit::position_box<Switch, Position>({x, y}, {27, height}, cursor);
}

template <const PumpSide& Side>
constexpr auto pump_boxes() {
  const int32_t a = Side.a.box_x, b = Side.b.box_x, c = Side.c.box_x, d = Side.d.box_x;
  return kit::boxes(
      nullptr,  //
      switch_box<Side.a_switch, 1>(a, 1, 14, CURSOR_UPARROW), switch_box<Side.a_switch, 0>(a, 15, 14, CURSOR_HAND),
      switch_box<Side.a_switch, 2>(a, 29, 14, CURSOR_DOWNARROW),
      switch_box<Side.b_switch, 1>(b, 45, 14, CURSOR_UPARROW), switch_box<Side.b_switch, 0>(b, 59, 14, CURSOR_HAND),
      switch_box<Side.b_switch, 2>(b, 73, 14, CURSOR_DOWNARROW), switch_box<Side.c_switch, 1>(c, 1, 21, CURSOR_UPARROW),
      switch_box<Side.c_switch, 0>(c, 22, 21, CURSOR_DOWNARROW),
      switch_box<Side.d_switch, 1>(d, 45, 21, CURSOR_UPARROW),
      switch_box<Side.d_switch, 0>(d, 66, 21, CURSOR_DOWNARROW));
}

// One switch drawn in its position, in the day or the night set; the six (or four) images of
// the switch are all set, one shown.
template <auto& Chain>
void show_switch(std::initializer_list<size_t> day_depths, size_t day_depth, bool by_night) {
  for (size_t d : day_depths) {
    Chain.set_shown(d, !by_night && d == day_depth);
    Chain.set_shown(d + pumps_depth::night, by_night && d == day_depth);
  }
}

// A three-position switch: 1 up, 2 down (automatic), anything else the centre (off).
constexpr size_t three_position_image(uint8_t position, size_t down, size_t centre, size_t up) {
  return position == 1 ? up : position == 2 ? down : centre;
}

template <const PumpSide& Side, auto& Chain>
void pumps_update() {
  namespace d = pumps_depth;
  AircraftState& s = aircraft_state;
  const bool by_night = s.panel_night_lighting_on == 1;
  const bool pp11 = s.bus_pp11_powered == 1;
  const bool safety_bus = s.bus_bat_secu_powered == 1;
  const int16_t p = s.*Side.pressure;
  const bool low_contents = s.*Side.main_contents < low_contents_kg;

  // 1.
  const bool lights_dimmed = services::token(nav_lights_token) == 1.0;

  // 2. Pump A.
  const uint8_t a = s.*Side.a_switch;
  show_switch<Chain>({d::a_down, d::a_centre, d::a_up}, three_position_image(a, d::a_down, d::a_centre, d::a_up),
                     by_night);
  if (a == 2) {
    if (pp11 && s.*Side.hp_cock == 1) {
      if (p <= pump_a_starts_at)
        s.*Side.a_running = 1;
      else if (p >= pump_a_stops_at && s.*Side.d_switch != 1)
        s.*Side.a_running = 0;
    } else {
      s.*Side.a_running = 0;
    }
  } else if (a == 1) {
    s.*Side.a_running = pp11 ? 1 : 0;
  } else {
    s.*Side.a_running = 0;
  }

  // 3. Pump B.
  const uint8_t b = s.*Side.b_switch;
  show_switch<Chain>({d::b_down, d::b_centre, d::b_up}, three_position_image(b, d::b_down, d::b_centre, d::b_up),
                     by_night);
  if (b == 2)
    s.*Side.b_running = (low_contents && safety_bus) ? 1 : 0;
  else if (b == 1)
    s.*Side.b_running = safety_bus ? 1 : 0;
  else
    s.*Side.b_running = 0;

  // 4. Pump C.
  const bool c_on = s.*Side.c_switch == 1;
  show_switch<Chain>({d::c_down, d::c_up}, c_on ? d::c_up : d::c_down, by_night);
  s.*Side.c_running = (c_on && pp11) ? 1 : 0;

  // 5. Pump D and the low-pressure latch.
  const bool d_on = s.*Side.d_switch == 1;
  show_switch<Chain>({d::d_down, d::d_up}, d_on ? d::d_up : d::d_down, by_night);
  if (d_on) {
    if (p <= low_pressure_at) s.*Side.low_pressure = 1;
    if (p > low_pressure_at && s.*Side.d_running == 1) s.*Side.low_pressure = 0;
    s.*Side.d_running = safety_bus ? 1 : 0;
  } else {
    s.*Side.d_running = 0;
    s.*Side.low_pressure = p <= low_pressure_at ? 1 : 0;
  }

  // 6. The red low-pressure light, on the safety-battery bus.
  const bool red = s.*Side.low_pressure == 1 && safety_bus;
  Chain.set_shown(d::red, red && !lights_dimmed);
  Chain.set_shown(d::red_dimmed, red && lights_dimmed);

  // 7. The amber low-contents light, on PP.11.
  const bool amber = low_contents && pp11;
  Chain.set_shown(d::amber, amber && !lights_dimmed);
  Chain.set_shown(d::amber_dimmed, amber && lights_dimmed);

  // 8. The copies of the host's tank selectors.
  if (Side.keeps_host_selector_copies) {
    s.engine_1_tank_selector = selector_copy(services::token(engine_1_selector_token));
    s.engine_2_tank_selector = selector_copy(services::token(engine_2_selector_token));
  }

  // 9. The engine's feed.
  const double altitude_ft = services::token(altitude_token);
  const double engine_speed = services::token(Side.engine_speed_token);
  const uint8_t selector = s.*Side.own_selector;
  const uint8_t other_selector = s.*Side.other_selector;
  const auto select_tank = [&](uint8_t tank) {
    if (selector != tank) services::key_event(Side.selector_event_base + tank, 0);
  };
  const bool valve_open = s.*Side.valve == 1;
  const bool pressure_low = p < feed_pressure;
  const bool unable =
      !valve_open || (pressure_low && (altitude_ft >= Side.suction_ceiling_ft || engine_speed < suction_speed_pct));
  if (s.fuel_crossfeed_open == 1 && pp11 && unable) {
    // Through the crossfeed, from the tank the other engine draws on.
    if (s.*Side.other_valve == 1 && s.*Side.other_pressure >= feed_pressure) {
      if (other_selector == Side.other_pumped_tank)
        select_tank(Side.other_pumped_tank);
      else if (other_selector == Side.other_suction_tank)
        select_tank(Side.other_suction_tank);
      else
        select_tank(0);
    } else {
      select_tank(0);
    }
  } else if (!valve_open) {
    select_tank(0);
  } else if (pressure_low) {
    const bool suction_holds = altitude_ft < Side.suction_ceiling_ft && engine_speed >= suction_speed_pct;
    select_tank(suction_holds ? Side.suction_tank : 0);
  } else {
    const bool pumped = s.*Side.b_running == 1 || s.*Side.c_running == 1;
    select_tank(pumped ? Side.pumped_tank : Side.suction_tank);
  }
}

}  // namespace tarnopel::fuel
