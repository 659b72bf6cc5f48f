// What the gauges of the ice and rain protection panels share: the image flags of their art,
// the toggle-switch and lamp bitmaps, the host readings several of them take, the switch boxes
// and the small steps of the valves and the thermometers.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::environment {

using kit::on;

// A panel face drawn with its transparent colour.
inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;  // 0x00000001
// A switch picture, flag or needle drawn over a face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A lamp, out at load.
inline constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

// The toggle switch of the overhead panels, drawn down, centred and up.
inline constexpr uint32_t toggle_down = 20784, toggle_centre = 20608, toggle_up = 20736;
inline constexpr uint32_t amber_lamp = 368, green_lamp = 384, red_lamp = 512;
// The two faces of a valve position flag: black shut, white fully open.
inline constexpr uint32_t flag_black = 22288, flag_white = 22272;

inline constexpr uint32_t ticks_token = 0x1;             // 18 a second
inline constexpr uint32_t on_ground_token = 0x3c;        // 1.0 on the ground
inline constexpr uint32_t total_air_temp_token = 0x15e;  // x 256 gives degrees Celsius

inline bool on_ground() { return services::token(on_ground_token) == 1.0; }
inline double total_air_temp_c() { return services::token(total_air_temp_token) * 256.0; }

inline constexpr uint8_t valve_open = 100;

constexpr kit::StaticImage panel_face(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = face};
}

// A switch picture: `shown` is whether the switch stands there at load.
constexpr kit::Icon picture(uint32_t bitmap, int32_t x, int32_t y, bool shown) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = shown ? part : hidden_part};
}

constexpr kit::Icon light(uint32_t bitmap, int32_t x, int32_t y) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = lamp};
}

// A box that puts a switch, shared or private, into one position: "CLICK" plays only when the
// switch moves.
template <auto& Switch, auto Position>
void select() {
  kit::select_position(Switch, Position);
}

template <auto& Switch, auto Position>
constexpr kit::Box switch_box(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t cursor) {
  return kit::Box{.at = {x, y},
                  .size = {width, height},
                  .cursor = cursor,
                  .flags = MOUSE_LEFTSINGLE,
                  .function = kit::mouse<select<Switch, Position>>};
}

// The boxes of an up/down toggle, 37 x 29 each: the upper one puts it down (0), the lower one
// up (1).
template <auto& Switch, auto Down = 0>
constexpr kit::Box down_box(int32_t x, int32_t y) {
  return switch_box<Switch, Down>(x, y, 37, 29, CURSOR_DOWNARROW);
}
template <auto& Switch, auto Up = 1>
constexpr kit::Box up_box(int32_t x, int32_t y) {
  return switch_box<Switch, Up>(x, y, 37, 29, CURSOR_UPARROW);
}

// An off/on switch drawn in its position: the on picture at exactly 1, else the off picture.
template <auto& Chain>
void show_toggle(size_t off_depth, size_t on_depth, uint8_t position) {
  Chain.show_only({off_depth, on_depth}, position == 1 ? on_depth : off_depth);
}

// The two flags of a valve: black while it is shut, white once fully open, neither between or
// without the valve's supply.
template <auto& Chain>
void show_valve_flags(size_t black_depth, size_t white_depth, uint8_t valve, bool powered) {
  Chain.set_shown(black_depth, powered && valve == 0);
  Chain.set_shown(white_depth, powered && valve == valve_open);
}

// Valve travel: it opens by 1 a frame up to fully open and closes by 2 a frame down to shut.
inline void open_one_step(uint8_t& valve) {
  if (valve < valve_open) ++valve;
}
inline void close_one_step(uint8_t& valve) { valve = valve > 2 ? static_cast<uint8_t>(valve - 2) : 0; }

// A thermometer's sensed temperature drifts toward its target by a fixed step a frame and takes
// the target once within `snap` of it.
constexpr float approach(float value, float target, float step, float snap) {
  const float distance = value - target;
  if (distance <= snap && distance >= -snap) return target;
  return value < target ? value + step : value - step;
}

}  // namespace tarnopel::environment
