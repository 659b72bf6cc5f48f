// What the lighting gauges share: the image flags and lever bitmaps of their art, the switch
// boxes, the host's lights they keep in step with the cockpit, and the panel lighting knobs.
//
// The exterior lights are levers of two or three positions drawn as one of three lever images
// (up, middle, down). Each light needs its bus; the host's own light is kept in step with the
// switch and the bus by key events, sent only while the host's token disagrees.
//
// The four panel lighting knobs (two on elec_panlight_vx, two on eclairsup_vx) act on one
// record, so they always point the same way: turned off ("-") they ask for day, turned on ("+")
// for night. The night engine panelnight_vx reads the request and names the record in the field
// table. A knob panel's unit is its data:
//
//   constexpr lighting::KnobPanel knobs{...};
//   constinit auto chain = lighting::knob_chain(knobs);
//   constinit auto boxes = lighting::knob_boxes<knobs>();
//   constinit GAUGEHDR gauge_header_... = kit::header(GaugeId::..., chain, boxes, kit::ignore_services);
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "module/kit.h"

// panel_light_state: 0 day, 1 day requested, 2 passing to day, 3 night requested, 4 passing
// to night, 5 night.
// panel_light_knob_angle: the pointer of all four knobs, 180 turned off, 0 turned on.
#define TARNOPEL_PANEL_LIGHTING_STATE(X) \
  X(uint8_t, panel_light_state, 0)       \
  X(uint8_t, panel_light_knob_angle, 180)

namespace tarnopel::lighting {

TARNOPEL_INSTRUMENT_STATE(PanelLighting, panel_lighting, TARNOPEL_PANEL_LIGHTING_STATE)

using kit::on;

// A panel face drawn with its transparent colour.
inline constexpr uint32_t face = IMAGE_USE_TRANSPARENCY;  // 0x00000001
// A lever or pointer drawn over a face.
inline constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003
inline constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;                // 0x40000003
// A lamp or a lit overlay, out at load.
inline constexpr uint32_t lamp = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

// The lever of the light switches, drawn up, in the middle and down.
inline constexpr uint32_t lever_up = 18432, lever_middle = 18448, lever_down = 18464;

constexpr kit::StaticImage panel_face(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = face};
}

// A lever image; `shown` is whether the lever stands there at load.
constexpr kit::Icon lever(uint32_t bitmap, int32_t x, int32_t y, bool shown) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = shown ? part : hidden_part};
}

// ---------------------------------------------------------------------------------------------
// Switch boxes

// A box that puts a switch, shared or private, into one position: "CLICK" plays only when the
// switch moves.
template <auto& Switch, auto Position>
void select() {
  kit::select_position(Switch, Position);
}

template <auto& Switch, auto Position>
constexpr kit::Box switch_box(PIXPOINT at, PIXPOINT size, uint32_t cursor) {
  return kit::Box{.at = at,
                  .size = size,
                  .cursor = cursor,
                  .flags = MOUSE_LEFTSINGLE,
                  .function = kit::mouse<select<Switch, Position>>};
}

// ---------------------------------------------------------------------------------------------
// The host's lights (token 1.0 on; events sent with value 0). A light switched by one event
// names it twice.

struct HostLight {
  uint32_t token;
  uint32_t on_event, off_event;
};

inline constexpr HostLight host_panel_lighting{0xa, 0x10208, 0x10209};
inline constexpr HostLight host_nav_lights{0x26b, 0x1034B, 0x1034B};
inline constexpr HostLight host_flash_light{0xb, 0x10204, 0x10205};
inline constexpr HostLight host_exit_lighting{0x26d, 0x1034A, 0x1034A};
inline constexpr HostLight host_taxi_lights{0x171, 0x102C0, 0x102C0};
inline constexpr HostLight host_beacon{0x170, 0x102BF, 0x102BF};
inline constexpr HostLight host_landing_lights{0xe, 0x1020B, 0x1020C};

// The host's light is refreshed and set to what the cockpit wants, only where it disagrees.
inline void keep_in_step(const HostLight& light, bool wanted_on) {
  kit::keep_host_in_step(wanted_on, light.token, light.on_event, light.off_event);
}

// ---------------------------------------------------------------------------------------------
// Lights of one switch, "A" (off) or "M" (on), drawn as one or more levers that move together:
// depths 1 to N the levers at "A", N + 1 to 2N the same levers at "M".

using Bus = uint8_t AircraftState::*;

struct OnOffLight {
  HostLight host;
  Bus bus;        // the light's supply
  size_t levers;  // levers drawn for the one switch
};

template <const OnOffLight& L, auto& Switch, auto& Chain>
void run_on_off_light() {
  const bool switched_on = Switch == 1;
  for (size_t d = 1; d <= L.levers; ++d) {
    Chain.set_shown(d, !switched_on);
    Chain.set_shown(d + L.levers, switched_on);
  }
  keep_in_step(L.host, switched_on && on(aircraft_state.*L.bus));
}

// ---------------------------------------------------------------------------------------------
// The panel lighting knobs

inline constexpr uint8_t knob_turned_off = 180, knob_turned_on = 0;
inline constexpr uint8_t day_requested = 1, night_requested = 3;

// A knob asks for its mode even when the panel is already in it.
inline void turn_knobs_off() {
  panel_lighting.panel_light_knob_angle = knob_turned_off;
  panel_lighting.panel_light_state = day_requested;
}
inline void turn_knobs_on() {
  panel_lighting.panel_light_knob_angle = knob_turned_on;
  panel_lighting.panel_light_state = night_requested;
}

// The knob pointers have no calibration table: the two values are the knob's two end positions.
inline double knob_pointer(ELEMENT_NEEDLE*) { return panel_lighting.panel_light_knob_angle; }

struct KnobPanel {
  uint32_t background, pointer;
  PIXPOINT left_knob, right_knob;  // the pivots of the two pointers
  PIXPOINT pointer_centre;         // the pivot inside the pointer bitmap
  // The boxes: for each knob its "-" half (turns it off) and its "+" half (turns it on).
  int32_t left_off_x, left_on_x, right_off_x, right_on_x;
  int32_t box_y;
  PIXPOINT box_size;
};

constexpr kit::Needle knob_needle(const KnobPanel& k, PIXPOINT at) {
  return kit::Needle{.bitmap = k.pointer, .at = at, .flags = part, .value = knob_pointer, .pivot = k.pointer_centre};
}

constexpr auto knob_chain(const KnobPanel& k) {
  return kit::Chain{panel_face(k.background), knob_needle(k, k.left_knob), knob_needle(k, k.right_knob)};
}

constexpr kit::Box knob_box(PIXPOINT at, PIXPOINT size, uint32_t cursor, MOUSE_FUNCTION turn) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = turn};
}

template <const KnobPanel& K>
constexpr auto knob_boxes() {
  constexpr MOUSE_FUNCTION off = kit::mouse<turn_knobs_off>, on = kit::mouse<turn_knobs_on>;
  return kit::boxes(nullptr, knob_box({K.left_off_x, K.box_y}, K.box_size, CURSOR_DOWNARROW, off),
                    knob_box({K.right_off_x, K.box_y}, K.box_size, CURSOR_DOWNARROW, off),
                    knob_box({K.left_on_x, K.box_y}, K.box_size, CURSOR_UPARROW, on),
                    knob_box({K.right_on_x, K.box_y}, K.box_size, CURSOR_UPARROW, on));
}

// ---------------------------------------------------------------------------------------------
// The night overlays of the pedestal and of the pressurization panel: one image, lit while the
// panel night lighting is on.

constexpr auto overlay_chain(uint32_t bitmap) {
  return kit::Chain{kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = lamp}};
}

template <auto& Chain>
void show_overlay_at_night() {
  Chain.set_shown(0, on(aircraft_state.panel_night_lighting_on));
}

}  // namespace tarnopel::lighting
