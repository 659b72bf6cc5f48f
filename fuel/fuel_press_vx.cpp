// fuel_press_vx: the dual fuel pressure dial, 0 to 50 psi, with the left needle and the right
// needle on one face. Its callback also runs the feed pressure of both sides, in tenths of psi:
// the booster pumps build it up to the regulated 25 psi, an engine drawing on a side without a
// pump bleeds it away, and an open crossfeed lets a side without pumps sit at the pressure of
// the other side. The needles run on the 26 V AC instrument supply; without it they stay where
// they were.

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(fuel_press_vx)

namespace {

constexpr int16_t regulated = 250;  // 25 psi, what the pumps hold
constexpr double drawing_speed_pct = 20.0;

constexpr uint32_t shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_image = IMAGE_HIDDEN | shown_image;               // 0x40000003

// Tenths of psi -> the point the needle aims at.
constexpr NONLINEARITY dial[] = {
    {{27, 99}, 0}, {{0, 53}, 100}, {{28, 7}, 200}, {{80, 8}, 300}, {{107, 53}, 400}, {{80, 98}, 500},
};

double left_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<int16_t>(aircraft_state.fuel_press_left_shown, 0, 500);
}
double right_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place<int16_t>(aircraft_state.fuel_press_right_shown, 0, 500);
}

constexpr kit::Needle needle(uint32_t bitmap, NEEDLE_UPDATE_CALLBACK value, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {54, 53},
                     .flags = flags,
                     .value = value,
                     .pivot = {33, 7},
                     .calibration = dial,
                     .max_degrees_per_update = 6.0};
}

namespace depth {
constexpr size_t night_face = 3, left_night = 4, right_night = 5;
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 12848, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0 face
    needle(12672, left_needle, shown_image),                                           // 1 left, by day
    needle(12816, right_needle, shown_image),                                          // 2 right, by day
    kit::Icon{.bitmap = 12864, .at = {0, 0}, .flags = hidden_image},                   // 3 night face
    needle(12800, left_needle, hidden_image),                                          // 4 left, by night
    needle(12832, right_needle, hidden_image),                                         // 5 right, by night
};

constinit auto boxes = kit::boxes(nullptr);

// The engine speeds as last looked up: the left side's draw is decided before the right
// engine's speed is refreshed, so it sees that speed as the previous frame left it.
constinit MODULE_VAR engine_1_speed{0x271, MODULE_VAR_NONE, {0.0}};
constinit MODULE_VAR engine_2_speed{0x284, MODULE_VAR_NONE, {0.0}};

// Without a pump the pressure falls away: quickly while an engine draws on it, slowly when the
// engines stand.
int16_t bleed_down(int16_t p, bool drawing) {
  if (drawing) return static_cast<int16_t>(p >= 10 ? p - 10 : 0);
  return static_cast<int16_t>(p >= 3 ? p - 3 : 0);
}

// One side of the feed system as its pressure sees it.
struct Side {
  int16_t pressure;
  int16_t other_pressure;
  bool valve_open;        // the side's valve lever 2
  bool other_valve_open;  // the other side's, the crossfeed source
  bool drawing;
  bool pump_a, pump_b, pump_c, pump_d;
};

int16_t next_pressure(const Side& side, bool crossfeed_open) {
  const int16_t p = side.pressure;
  const bool any_pump = side.pump_a || side.pump_b || side.pump_c || side.pump_d;
  // A side without a pump of its own, joined by the open crossfeed to a side whose valve is
  // open, has that side's pressure; this holds whether its own valve is open or shut.
  if (side.other_valve_open && crossfeed_open && !any_pump) return side.other_pressure;
  if (!side.valve_open) return bleed_down(p, side.drawing);
  // Pump C climbs gently to the regulated pressure and holds it there.
  if (side.pump_c) return static_cast<int16_t>(p < 245 ? p + 5 : regulated);
  if (side.pump_a || side.pump_b || side.pump_d) {
    if (p <= 240) return static_cast<int16_t>(p + 10);
    // Above 24 psi the regulator brings it back to 25 psi, faster under a drawing engine.
    if (side.drawing) return static_cast<int16_t>(p >= 260 ? p - 10 : regulated);
    return static_cast<int16_t>(p >= 253 ? p - 3 : regulated);
  }
  return bleed_down(p, side.drawing);
}

void update() {
  AircraftState& s = aircraft_state;
  const bool crossfeed = s.fuel_crossfeed_open == 1;

  // 1, 2. Which sides an engine draws on; through the open crossfeed an engine draws on both.
  services::lookup(engine_1_speed);
  s.fuel_draw_left = (services::value(engine_1_speed) > drawing_speed_pct ||
                      (crossfeed && services::value(engine_2_speed) > drawing_speed_pct))
                         ? 1
                         : 0;
  services::lookup(engine_2_speed);
  s.fuel_draw_right = (services::value(engine_2_speed) > drawing_speed_pct ||
                       (crossfeed && services::value(engine_1_speed) > drawing_speed_pct))
                          ? 1
                          : 0;

  // 3. The left side first; the right side then sees the left pressure just computed.
  s.fuel_press_left = next_pressure(Side{.pressure = s.fuel_press_left,
                                         .other_pressure = s.fuel_press_right,
                                         .valve_open = s.fuel_valve_left_2 == 1,
                                         .other_valve_open = s.fuel_valve_right_2 == 1,
                                         .drawing = s.fuel_draw_left == 1,
                                         .pump_a = s.pump_left_a_running == 1,
                                         .pump_b = s.pump_left_b_running == 1,
                                         .pump_c = s.pump_left_c_running == 1,
                                         .pump_d = s.pump_left_d_running == 1},
                                    crossfeed);
  // 4.
  s.fuel_press_right = next_pressure(Side{.pressure = s.fuel_press_right,
                                          .other_pressure = s.fuel_press_left,
                                          .valve_open = s.fuel_valve_right_2 == 1,
                                          .other_valve_open = s.fuel_valve_left_2 == 1,
                                          .drawing = s.fuel_draw_right == 1,
                                          .pump_a = s.pump_right_a_running == 1,
                                          .pump_b = s.pump_right_b_running == 1,
                                          .pump_c = s.pump_right_c_running == 1,
                                          .pump_d = s.pump_right_d_running == 1},
                                     crossfeed);

  // 5. The transmitters and the dial work on the 26 V AC.
  if (s.ac_26v_powered == 1) {
    s.fuel_press_left_shown = s.fuel_press_left;
    s.fuel_press_right_shown = s.fuel_press_right;
  }

  // 6. The night face and needles.
  const bool by_night = s.panel_night_lighting_on == 1;
  chain.set_shown(depth::night_face, by_night);
  chain.set_shown(depth::left_night, by_night);
  chain.set_shown(depth::right_night, by_night);
}

}  // namespace

constinit GAUGEHDR gauge_header_fuel_press_vx =
    kit::header(GaugeId::fuel_press_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
