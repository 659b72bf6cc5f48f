// decal_trimpa_vx: a red lamp with its test push. Only the test lights it, on PP.11, for as
// long as the push is held and a little after (kit::hold_press). A click on the decal beside
// the lamp shows or hides the clickable panel-toggle icons of the cockpit, and keeps the
// overview panel open after a choice where it used to close.

#include "lighting/lighting_panel.h"

namespace tarnopel {

// trimpa_lamp_test_counter: the test push, held while not 0.
#define DECAL_TRIMPA_STATE(X) X(uint8_t, trimpa_lamp_test_counter, 0)
TARNOPEL_GAUGE_STATE(decal_trimpa_vx, DECAL_TRIMPA_STATE)

namespace {

constexpr uint8_t overview_closes_after_choice = 0, overview_stays_open = 1;

constinit kit::Chain chain{kit::StaticImage{.bitmap = 18480, .at = {0, 0}, .flags = lighting::lamp}};

void frame() {
  kit::hold_step(state.trimpa_lamp_test_counter);
  chain.set_shown(0, state.trimpa_lamp_test_counter >= 1 && lighting::on(aircraft_state.bus_pp11_powered));
}

void toggle_icons() {
  AircraftState& s = aircraft_state;
  s.panel_toggle_icons_shown = kit::flag(s.panel_toggle_icons_shown != 1);
  if (s.overview_mode == overview_closes_after_choice) s.overview_mode = overview_stays_open;
}

void press_test() { kit::hold_press(state.trimpa_lamp_test_counter); }

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {52, 0},
                                           .size = {54, 34},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<toggle_icons>},
                                  kit::Box{.at = {5, 5},
                                           .size = {25, 25},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFT_REPEAT,
                                           .function = kit::mouse<press_test>});

}  // namespace

constinit GAUGEHDR gauge_header_decal_trimpa_vx =
    kit::header(GaugeId::decal_trimpa_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
