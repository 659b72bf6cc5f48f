// fuel_heat_vx: the fuel heating panel. Two heating valve switches (closed, automatic, and a
// momentary open position that springs back to automatic after 10 frames) that move only their
// pictures; the fuel temperature alarm test buttons, cold and hot for each side, with a reset
// button for each side; and the two excess-temperature lamps, lit on PP.11 from 53 degrees or
// while the side's hot test is latched. The warning panel reads the test flags and the
// temperatures.

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// heating_valve_switch_left, heating_valve_switch_right: -1 closed, 0 automatic, 1 .. 10 held
// open, counting back to automatic.
#define FUEL_HEAT_STATE(X)                \
  X(int8_t, heating_valve_switch_left, 0) \
  X(int8_t, heating_valve_switch_right, 0)
TARNOPEL_GAUGE_STATE(fuel_heat_vx, FUEL_HEAT_STATE)

namespace {

AircraftState& s = aircraft_state;

constexpr int8_t closed = -1, automatic = 0, held_open = 10;
constexpr float excess_temperature_c = 53.0f;
constexpr uint8_t cold_test_frames = 10;

constexpr uint32_t picture = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_picture = IMAGE_HIDDEN | picture;             // 0x40000003
constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | picture;    // 0x40000007

struct HeatSide {
  int8_t& heating_switch;
  uint8_t& hot_test;
  float& temperature;
  size_t closed_depth, automatic_depth, open_depth, lamp_depth;
};

constexpr HeatSide left{state.heating_valve_switch_left, s.fuel_temp_hot_test_left, s.fuel_temp_left_c, 1, 2, 3, 7};
constexpr HeatSide right{state.heating_valve_switch_right, s.fuel_temp_hot_test_right, s.fuel_temp_right_c, 4, 5, 6, 8};

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 21856, .at = {0, 0}, .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 20784, .at = {36, 106}, .flags = hidden_picture},  // 1 left closed
    kit::Icon{.bitmap = 20608, .at = {36, 116}, .flags = picture},         // 2 left automatic
    kit::Icon{.bitmap = 20736, .at = {36, 120}, .flags = hidden_picture},  // 3 left open
    kit::Icon{.bitmap = 20784, .at = {91, 106}, .flags = hidden_picture},  // 4 right closed
    kit::Icon{.bitmap = 20608, .at = {91, 116}, .flags = picture},         // 5 right automatic
    kit::Icon{.bitmap = 20736, .at = {91, 120}, .flags = hidden_picture},  // 6 right open
    kit::Icon{.bitmap = 512, .at = {46, 179}, .flags = lamp},              // 7 left excess temperature
    kit::Icon{.bitmap = 512, .at = {77, 179}, .flags = lamp},              // 8 right excess temperature
};

// --- Boxes -----------------------------------------------------------------------------------

template <auto& Switch, int8_t Position>
void select_heating() {
  kit::select_position(Switch, Position);
}

// The open position is held: it springs back by itself, without a click.
template <auto& Switch>
void hold_open() {
  Switch = held_open;
}

void toggle_cold_test_left() { s.fuel_temp_cold_test_left = kit::flag(s.fuel_temp_cold_test_left != 1); }
void start_cold_test_right() { s.fuel_temp_cold_test_right = s.fuel_temp_cold_test_right == 0 ? cold_test_frames : 0; }

template <auto& HotTest>
void latch_hot_test() {
  HotTest = 1;
}

template <auto& ColdTest, auto& HotTest>
void reset_tests() {
  ColdTest = 0;
  HotTest = 0;
}

constexpr kit::Box box(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t cursor, MOUSE_FUNCTION f) {
  return kit::Box{.at = {x, y}, .size = {width, height}, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = f};
}

template <auto& Switch>
constexpr kit::Box closed_box(int32_t x) {
  return box(x, 92, 37, 20, CURSOR_DOWNARROW, kit::mouse<select_heating<Switch, closed>>);
}
template <auto& Switch>
constexpr kit::Box automatic_box(int32_t x) {
  return box(x, 112, 37, 20, CURSOR_HAND, kit::mouse<select_heating<Switch, automatic>>);
}
template <auto& Switch>
constexpr kit::Box open_box(int32_t x) {
  return box(x, 132, 37, 20, CURSOR_UPARROW, kit::mouse<hold_open<Switch>>);
}
constexpr kit::Box button(int32_t x, int32_t y, MOUSE_FUNCTION f) { return box(x, y, 24, 24, CURSOR_HAND, f); }

constinit auto boxes =
    kit::boxes(nullptr,  //
               closed_box<state.heating_valve_switch_left>(24), closed_box<state.heating_valve_switch_right>(78),
               automatic_box<state.heating_valve_switch_left>(24), automatic_box<state.heating_valve_switch_right>(78),
               open_box<state.heating_valve_switch_left>(24), open_box<state.heating_valve_switch_right>(78),
               button(14, 51, kit::mouse<toggle_cold_test_left>),
               button(43, 51, kit::mouse<latch_hot_test<s.fuel_temp_hot_test_left>>),
               button(73, 51, kit::mouse<start_cold_test_right>),
               button(102, 51, kit::mouse<latch_hot_test<s.fuel_temp_hot_test_right>>),
               button(15, 173, kit::mouse<reset_tests<s.fuel_temp_cold_test_left, s.fuel_temp_hot_test_left>>),
               button(102, 173, kit::mouse<reset_tests<s.fuel_temp_cold_test_right, s.fuel_temp_hot_test_right>>));

// --- Each frame ------------------------------------------------------------------------------

// 2. and 3.
void work_heating_switch(const HeatSide& side) {
  int8_t& position = side.heating_switch;
  if (position > 0) --position;
  const size_t shown = position == closed      ? side.closed_depth
                       : position == automatic ? side.automatic_depth
                                               : side.open_depth;
  chain.show_only({side.closed_depth, side.automatic_depth, side.open_depth}, shown);
}

// 4.
void show_excess_temperature(const HeatSide& side) {
  chain.set_shown(side.lamp_depth,
                  kit::on(s.bus_pp11_powered) && (side.temperature >= excess_temperature_c || side.hot_test >= 1));
}

void frame() {
  // 1.
  if (s.fuel_temp_cold_test_right > 0) --s.fuel_temp_cold_test_right;
  work_heating_switch(left);
  work_heating_switch(right);
  show_excess_temperature(left);
  show_excess_temperature(right);
}

}  // namespace

constinit GAUGEHDR gauge_header_fuel_heat_vx = kit::header(GaugeId::fuel_heat_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
