// The panel toggles: small icons placed on the windows that open and close other windows.
//
// A toggle gauge is its icon, the only element of its chain, and one box over the gauge with
// the hand cursor and a left click. The icons are drawn only while the crew wants them
// (panel_toggle_icons_shown, switched from the trim panel decal); the box answers a click
// whether the icon shows or not, so a crew that knows the cockpit clicks the bare panel.
//
// A toggle's unit is its data:
//
//   constinit kit::Chain chain{panels::toggle_icon(48)};
//   constinit auto boxes =
//       kit::boxes("display/hide clock", panels::toggle_box<panels::toggle_window<panel_ident::clock>>({70, 70}));
//   constinit GAUGEHDR gauge_header_toggle_pan_clock =
//       panels::toggle_header<chain>(GaugeId::toggle_pan_clock, boxes);
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel::panels {

// Hidden at load; drawn without static blending, with erase and transparency.
inline constexpr uint32_t toggle_icon_flags =
    IMAGE_HIDDEN | IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40004003

constexpr kit::Icon toggle_icon(uint32_t bitmap) {
  return kit::Icon{.bitmap = bitmap, .at = {0, 0}, .flags = toggle_icon_flags};
}

// The box over the gauge, from its top left corner; Action is a plain function of no argument.
template <auto Action>
constexpr kit::Box toggle_box(PIXPOINT size) {
  return kit::Box{
      .at = {0, 0}, .size = size, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = kit::mouse<Action>};
}

// The whole per-frame work of a toggle: its icon follows the crew's choice.
template <auto& Chain>
void show_icon_while_wanted() {
  Chain.set_shown(0, aircraft_state.panel_toggle_icons_shown == 1);
}

template <auto& Chain, typename RectsT>
constexpr GAUGEHDR toggle_header(GaugeId id, const RectsT& rects) {
  return kit::header(id, Chain, rects, kit::on_update<show_icon_while_wanted<Chain>>);
}

}  // namespace tarnopel::panels
