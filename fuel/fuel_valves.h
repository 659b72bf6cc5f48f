// The fuel valve panels of the two sides, fuel_valves_lh_vx and fuel_valves_rh_vx. Each has two
// ganged valve levers (moving either lever moves both) and above them two flow indicators that
// show the engine's valve open or closed while PP.11 is live.
//
// The fuel logic follows lever 2. While PP.11 is live the panel brings the host's fuel valve of
// its engine to open when lever 2 is open, or when the crossfeed is open and the other engine's
// host valve is open; otherwise to closed. The host valve is a toggle, so the event goes out only
// while its token reads the opposite state exactly.
//
// A twin's unit is its data:
//
//   constexpr fuel::ValveSide side{...};
//   constinit auto chain = fuel::valves_chain(side);
//   constinit auto boxes = fuel::valve_boxes<side>();
//   void update() { fuel::valves_update<side, chain>(true); }
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::fuel {

struct ValveSide {
  uint8_t AircraftState::*lever_1;
  uint8_t AircraftState::*lever_2;
  uint32_t host_valve_token;        // this engine's host fuel valve, 1.0 open
  uint32_t other_host_valve_token;  // the other engine's
  uint32_t host_valve_toggle;       // key event toggling this engine's host valve
  // Where the lever images sit; the panels of the two sides are not drawn alike.
  PIXPOINT lever_1_down, lever_1_up, lever_2_down, lever_2_up;
};

namespace valves_depth {
constexpr size_t lever_1_down = 1, lever_1_up = 2, lever_2_down = 3, lever_2_up = 4;
constexpr size_t closed_1 = 5, open_1 = 6, closed_2 = 7, open_2 = 8;
}  // namespace valves_depth

inline constexpr uint32_t valves_shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
inline constexpr uint32_t valves_hidden_image = IMAGE_HIDDEN | valves_shown_image;        // 0x40000003

constexpr kit::Icon valves_image(uint32_t bitmap, PIXPOINT at, uint32_t flags) {
  return kit::Icon{.bitmap = bitmap, .at = at, .flags = flags};
}

// The levers stand up (open) at load; the indicators are dark until the first frame.
constexpr auto valves_chain(const ValveSide& side) {
  return kit::Chain{
      kit::StaticImage{.bitmap = 13104, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0 panel
      valves_image(13120, side.lever_1_down, valves_hidden_image),                       // 1 lever 1 down
      valves_image(13136, side.lever_1_up, valves_shown_image),                          // 2 lever 1 up
      valves_image(13120, side.lever_2_down, valves_hidden_image),                       // 3 lever 2 down
      valves_image(13136, side.lever_2_up, valves_shown_image),                          // 4 lever 2 up
      valves_image(13168, {0, 0}, valves_hidden_image),                                  // 5 indicator 1 closed
      valves_image(13152, {0, 0}, valves_hidden_image),                                  // 6 indicator 1 open
      valves_image(13168, {38, 0}, valves_hidden_image),                                 // 7 indicator 2 closed
      valves_image(13152, {38, 0}, valves_hidden_image),                                 // 8 indicator 2 open
  };
}

// A lever box moves both levers, and clicks, only when its own lever is not there already.
template <const ValveSide& Side, auto Lever, uint8_t Position>
void move_levers() {
  AircraftState& s = aircraft_state;
  if (kit::select_position(s.*Lever, Position)) {
    s.*Side.lever_1 = Position;
    s.*Side.lever_2 = Position;
  }
}

template <const ValveSide& Side, auto Lever, uint8_t Position>
constexpr kit::Box lever_box(PIXPOINT at, uint32_t cursor) {
  return kit::Box{.at = at,
                  .size = {28, 41},
                  .cursor = cursor,
                  .flags = MOUSE_LEFTSINGLE,
                  .function = kit::mouse<move_levers<Side, Lever, Position>>};
}

template <const ValveSide& Side>
constexpr auto valve_boxes() {
  return kit::boxes(nullptr, lever_box<Side, Side.lever_1, 1>({0, 26}, CURSOR_UPARROW),
                    lever_box<Side, Side.lever_1, 0>({0, 67}, CURSOR_DOWNARROW),
                    lever_box<Side, Side.lever_2, 1>({38, 26}, CURSOR_UPARROW),
                    lever_box<Side, Side.lever_2, 0>({38, 67}, CURSOR_DOWNARROW));
}

// The per-frame work. `drive_host_valve` tells whether this panel commands its engine's host
// valve.
template <const ValveSide& Side, auto& Chain>
void valves_update(bool drive_host_valve) {
  namespace d = valves_depth;
  AircraftState& s = aircraft_state;
  const double own_host_valve = services::token(Side.host_valve_token);
  const double other_host_valve = services::token(Side.other_host_valve_token);
  const bool pp11 = s.bus_pp11_powered == 1;
  const bool lever_2_open = s.*Side.lever_2 == 1;

  // The levers.
  Chain.set_shown(d::lever_1_down, s.*Side.lever_1 != 1);
  Chain.set_shown(d::lever_1_up, s.*Side.lever_1 == 1);
  Chain.set_shown(d::lever_2_down, !lever_2_open);
  Chain.set_shown(d::lever_2_up, lever_2_open);

  // The host's valve, worked from PP.11.
  if (pp11 && drive_host_valve) {
    const bool wanted_open = lever_2_open || (s.fuel_crossfeed_open == 1 && other_host_valve == 1.0);
    kit::keep_host_in_step(wanted_open, Side.host_valve_token, Side.host_valve_toggle, Side.host_valve_toggle);
  }

  // The flow indicators: open while the lever and the engine's valve both are.
  const bool flowing = lever_2_open && own_host_valve == 1.0;
  Chain.set_shown(d::open_1, pp11 && flowing);
  Chain.set_shown(d::open_2, pp11 && flowing);
  Chain.set_shown(d::closed_1, pp11 && !flowing);
  Chain.set_shown(d::closed_2, pp11 && !flowing);
}

}  // namespace tarnopel::fuel
