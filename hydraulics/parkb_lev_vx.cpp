// parkb_lev_vx: the parking brake lever, released, intermediate or set, and its two lamps.
// The lever passes through the intermediate position both ways; going into "set" and coming
// out of it, it toggles the host's parking brake, provided the brakes have pressure (green
// above 1400 psi or red above 950 psi). The lever is drawn set while the host's parking brake
// holds, and goes back to released once the host's brake is off, unless it is left halfway.

#include "hydraulics/levers.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(parkb_lev_vx)

namespace {

using hydraulics::hidden_part;
using hydraulics::lamp;
using hydraulics::on;

constexpr uint32_t engine_1_fuel_valve_token = 0x37f;  // 1.0 open
constexpr uint32_t key_parking_brake_toggle = 0x100D8;

constexpr uint8_t lever_released = 0, lever_intermediate = 1, lever_set = 2;

namespace depth {
// The lamps: off and on by day, then by night, the same four images four deeper.
constexpr size_t left_off = 1, left_on = 2, right_off = 3, right_on = 4;
constexpr size_t lamps_night = 4;
// The lever by day; its night images three deeper.
constexpr size_t set = 9, intermediate = 10, released = 11;
constexpr size_t lever_night = 3;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 16448, .at = {0, 0}, .flags = hydraulics::face},
    kit::Icon{.bitmap = 26368, .at = {9, 82}, .flags = lamp},         // 1 left lamp off, day
    kit::Icon{.bitmap = 26400, .at = {9, 82}, .flags = lamp},         // 2 left lamp on, day
    kit::Icon{.bitmap = 26368, .at = {47, 82}, .flags = lamp},        // 3 right lamp off, day
    kit::Icon{.bitmap = 26400, .at = {47, 82}, .flags = lamp},        // 4 right lamp on, day
    kit::Icon{.bitmap = 26384, .at = {9, 82}, .flags = lamp},         // 5 left lamp off, night
    kit::Icon{.bitmap = 26416, .at = {9, 82}, .flags = lamp},         // 6 left lamp on, night
    kit::Icon{.bitmap = 26384, .at = {47, 82}, .flags = lamp},        // 7 right lamp off, night
    kit::Icon{.bitmap = 26416, .at = {47, 82}, .flags = lamp},        // 8 right lamp on, night
    kit::Icon{.bitmap = 16496, .at = {0, 76}, .flags = hidden_part},  // 9 lever set, day
    kit::Icon{.bitmap = 16640, .at = {3, 0}, .flags = hidden_part},   // 10 lever intermediate, day
    kit::Icon{.bitmap = 16464, .at = {3, 14}, .flags = hidden_part},  // 11 lever released, day
    kit::Icon{.bitmap = 16512, .at = {0, 76}, .flags = hidden_part},  // 12 lever set, night
    kit::Icon{.bitmap = 16656, .at = {3, 0}, .flags = hidden_part},   // 13 lever intermediate, night
    kit::Icon{.bitmap = 16480, .at = {3, 14}, .flags = hidden_part},  // 14 lever released, night
};

bool brakes_have_pressure() {
  const AircraftState& s = aircraft_state;
  return s.hyd_press_green > hydraulics::green_brakes_psi || s.hyd_press_red > hydraulics::red_working_psi;
}

// 1. and 2. The lever follows the host's parking brake, except halfway.
size_t follow_host_brake(double parking) {
  uint8_t& lever = aircraft_state.parking_brake_lever;
  if (lever == lever_set || parking > 0.0) {
    if (parking == 0.0 && lever != lever_intermediate)
      lever = lever_released;
    else if (parking > 0.0 && lever != lever_intermediate)
      lever = lever_set;
    return depth::set;
  }
  if (parking == 0.0 && lever != lever_intermediate) {
    lever = lever_released;
    return depth::released;
  }
  return depth::intermediate;
}

void show_lever(size_t day_image) {
  const size_t image = hydraulics::night() ? day_image + depth::lever_night : day_image;
  chain.show_only({depth::set, depth::intermediate, depth::released, depth::set + depth::lever_night,
                   depth::intermediate + depth::lever_night, depth::released + depth::lever_night},
                  image);
}

// 3. The lamps, on PP.11: both lit with engine 1's host fuel valve open and its valve lever
// open.
void show_lamps() {
  const AircraftState& s = aircraft_state;
  const bool powered = on(s.bus_pp11_powered);
  const bool lit = powered && services::token(engine_1_fuel_valve_token) == 1.0 && on(s.fuel_valve_left_2);
  const size_t offset = hydraulics::night() ? depth::lamps_night : 0;
  const size_t left = powered ? (lit ? depth::left_on : depth::left_off) + offset : 0;
  const size_t right = powered ? (lit ? depth::right_on : depth::right_off) + offset : 0;
  for (size_t d = depth::left_off; d <= depth::right_on + depth::lamps_night; ++d)
    chain.set_shown(d, d == left || d == right);
}

void frame() {
  show_lever(follow_host_brake(services::token(hydraulics::parking_brake_token)));
  show_lamps();
}

void lever_down() {
  uint8_t& lever = aircraft_state.parking_brake_lever;
  if (lever == lever_set) {
    lever = lever_intermediate;
    hydraulics::send_if(brakes_have_pressure(), key_parking_brake_toggle);
  } else {
    lever = lever_released;
  }
}

void lever_up() {
  uint8_t& lever = aircraft_state.parking_brake_lever;
  if (lever == lever_released) {
    lever = lever_intermediate;
  } else if (lever == lever_intermediate) {
    lever = lever_set;
    hydraulics::send_if(brakes_have_pressure(), key_parking_brake_toggle);
  }
}

constinit auto boxes = kit::boxes(
    nullptr, kit::Box{.at = {0, 0}, .size = {34, 102}, .cursor = CURSOR_DOWNARROW, .function = kit::mouse<lever_down>},
    kit::Box{.at = {0, 114}, .size = {34, 102}, .cursor = CURSOR_UPARROW, .function = kit::mouse<lever_up>});

}  // namespace

constinit GAUGEHDR gauge_header_parkb_lev_vx = kit::header(GaugeId::parkb_lev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
