// panel_overview: the cockpit drawn as a sketch, popped up from the strip at the top of the
// main panel. Pointing at a part of the sketch lights its outline; clicking it opens or closes
// the windows of that part. Three icons along the bottom open the clock, the host's ATC window
// and the failures panel; the cross at the top left puts the overview away.
//
// In the normal mode (overview_mode 0) each choice also closes the overview; in mode 1 it
// stays open for the next choice.

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel {

// overview_highlight: the outline drawn, 1..8 as the regions of the sketch, 0 none.
#define PANEL_OVERVIEW_STATE(X) X(uint8_t, overview_highlight, 0)
TARNOPEL_GAUGE_STATE(panel_overview, PANEL_OVERVIEW_STATE)

namespace {

constexpr uint8_t highlight_count = 8;
constexpr uint32_t overlay_flags = IMAGE_HIDDEN | IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE;  // 0x40004002

constexpr kit::Icon overlay(uint32_t bitmap, PIXPOINT at) {
  return kit::Icon{.bitmap = bitmap, .at = at, .flags = overlay_flags};
}

// Depth n of the chain is the outline of region n.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 29536, .at = {0, 0}, .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE},
    overlay(29552, {463, 22}),   // 1 electrical panel
    overlay(29568, {246, 33}),   // 2 hydraulic and servo panels
    overlay(29696, {247, 294}),  // 3 pedestal
    overlay(29712, {304, 255}),  // 4 cabin pressure panel
    overlay(29728, {147, 254}),  // 5 start, TADG and battery commutator panels
    overlay(29744, {149, 82}),   // 6 Upper2 panel
    overlay(29760, {167, 15}),   // 7 Upper3 panel
    overlay(29776, {303, 222}),  // 8 gear and doors indicators
};

void show_highlight() {
  for (uint8_t n = 1; n <= highlight_count; ++n) chain.set_shown(n, state.overview_highlight == n);
}

// A choice made: the overview goes away in the normal mode, and no outline stays lit.
void after_choice() {
  if (aircraft_state.overview_mode == 0) panels::close_window(panel_ident::overview);
  state.overview_highlight = 0;
}

template <uint8_t Highlight, auto Action>
void region(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_MOVE) != 0) state.overview_highlight = Highlight;
  if ((flags & MOUSE_LEFTSINGLE) != 0) {
    Action();
    after_choice();
  }
}

void empty_part(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_MOVE) != 0) state.overview_highlight = 0;
}

template <auto Action>
void icon(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_LEFTSINGLE) != 0) {
    Action();
    after_choice();
  }
}

// The failures panel answers the same key event as its own toggle on the main panel.
void toggle_failures() { panels::toggle_window_by_key(panel_ident::failures); }

void cross(PIXPOINT, uint32_t flags) {
  if ((flags & MOUSE_LEFTSINGLE) == 0) return;
  AircraftState& s = aircraft_state;
  panels::close_window(panel_ident::overview);
  if (s.overview_mode != 10) s.overview_mode = 0;
  state.overview_highlight = 0;
}

template <uint8_t Highlight, auto Action>
constexpr kit::Box region_box(PIXPOINT at, PIXPOINT size) {
  return kit::Box{.at = at,
                  .size = size,
                  .cursor = CURSOR_HAND,
                  .flags = MOUSE_LEFTSINGLE | MOUSE_MOVE,
                  .function = kit::mouse<region<Highlight, Action>>};
}

constexpr kit::Box empty_box(PIXPOINT at, PIXPOINT size) {
  return kit::Box{
      .at = at, .size = size, .cursor = CURSOR_NONE, .flags = MOUSE_MOVE, .function = kit::mouse<empty_part>};
}

template <auto Action>
constexpr kit::Box icon_box(PIXPOINT at) {
  return kit::Box{.at = at,
                  .size = {55, 53},
                  .cursor = CURSOR_HAND,
                  .flags = MOUSE_LEFTSINGLE,
                  .function = kit::mouse<icon<Action>>};
}

using panels::toggle_window;
using panels::toggle_window_pair;
namespace id = panel_ident;

constinit auto boxes =
    kit::boxes(nullptr,
               // The regions of the sketch, by the outline they light.
               region_box<1, toggle_window<id::electrical>>({459, 15}, {80, 161}),
               region_box<2, toggle_window_pair<id::hydraulics, id::servo_controls>>({340, 82}, {119, 95}),
               region_box<2, toggle_window_pair<id::hydraulics, id::servo_controls>>({353, 251}, {120, 79}),
               region_box<2, toggle_window_pair<id::hydraulics, id::servo_controls>>({243, 361}, {64, 36}),
               region_box<3, toggle_window<id::pedestal>>({243, 294}, {64, 36}),
               region_box<4, toggle_window<id::cabin_pressure>>({307, 251}, {46, 43}),
               region_box<5, toggle_window_pair<id::start, id::tadg_commutator>>({144, 251}, {44, 79}),
               region_box<5, toggle_window_pair<id::start, id::tadg_commutator>>({243, 280}, {64, 14}),
               region_box<6, toggle_window<id::upper2>>({144, 81}, {196, 95}),
               region_box<7, toggle_window<id::upper3>>({144, 15}, {221, 66}),
               region_box<8, panels::geardoors_cycle>({300, 220}, {51, 31}),
               // The rest of the sketch: pointing there puts the outline out.
               empty_box({104, 0}, {487, 15}), empty_box({104, 15}, {40, 38}), empty_box({365, 15}, {94, 66}),
               empty_box({0, 53}, {144, 397}), empty_box({144, 176}, {156, 75}), empty_box({144, 330}, {44, 120}),
               empty_box({188, 251}, {55, 146}), empty_box({243, 330}, {64, 30}), empty_box({307, 294}, {46, 103}),
               empty_box({353, 330}, {186, 120}), empty_box({473, 251}, {66, 79}), empty_box({300, 176}, {51, 44}),
               empty_box({351, 176}, {188, 75}),
               // The icons along the bottom: clock, ATC, failures.
               icon_box<toggle_window<id::clock>>({188, 397}), icon_box<panels::atc_toggle>({243, 397}),
               icon_box<toggle_failures>({298, 397}),
               // The close cross.
               kit::Box{.at = {0, 0},
                        .size = {52, 53},
                        .cursor = CURSOR_HAND,
                        .flags = MOUSE_LEFTSINGLE,
                        .function = kit::mouse<cross>});

}  // namespace

constinit GAUGEHDR gauge_header_panel_overview =
    kit::header(GaugeId::panel_overview, chain, boxes, kit::on_update<show_highlight>);

}  // namespace tarnopel
