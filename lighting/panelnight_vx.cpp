// panelnight_vx: the night engine of the cockpit and the night overlay of the main panel.
//
// The knobs ask for night (state 3) or day (state 1). The panel passes to night only while
// PP.42 or PP.11 feeds its lighting: then the overlay is lit and panel_night_lighting_on tells
// every gauge to show its night images. A request for night without power waits at 3 and is
// served as soon as power returns. Every change of mode toggles the clock window twice in the
// frame, which leaves it as it was but has the host draw it again in the new light.
//
// The host's panel lighting follows the request on the main converter's instrument supply or
// PP.11. With the generator bus dead, three host lights that have no switch in the cockpit are
// put out whenever they are found on.

#include "lighting/lighting_panel.h"
#include "panels/panel_windows.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(panelnight_vx, lighting::panel_lighting, TARNOPEL_PANEL_LIGHTING_STATE)

namespace {

using lighting::on;

constexpr uint8_t day = 0, day_requested = 1, passing_to_day = 2;
constexpr uint8_t night_requested = 3, passing_to_night = 4, night = 5;

// The lights the generator bus feeds alone: put out, never put on.
constexpr uint32_t shed_light_a_token = 0x26e, key_shed_light_a = 0x10349;
constexpr uint32_t shed_light_b_token = 0x26c, key_shed_light_b = 0x10348;
constexpr const char* cabin_light_expression = "(A:Light cabin,bool)";
constexpr uint32_t key_cabin_light = 0x10413;

constinit kit::Chain chain{kit::StaticImage{.bitmap = 4928, .at = {0, 0}, .flags = lighting::lamp}};
constinit auto boxes = kit::boxes(nullptr);

// One step of the mode, toggling the redrawn window once.
void step(uint8_t& mode, uint8_t from, uint8_t to) {
  if (mode != from) return;
  panels::toggle_window_by_key(panel_ident::clock);
  mode = to;
}

// 1. and 2.
void run_mode() {
  AircraftState& s = aircraft_state;
  uint8_t& mode = lighting::panel_lighting.panel_light_state;
  const bool powered = on(s.bus_pp42_powered) || on(s.bus_pp11_powered);
  if (mode >= night_requested && powered) {
    chain.show(0);
    step(mode, night_requested, passing_to_night);
    step(mode, passing_to_night, night);
    s.panel_night_lighting_on = 1;
  } else {
    chain.hide(0);
    step(mode, day_requested, passing_to_day);
    step(mode, passing_to_day, day);
    step(mode, night, passing_to_night);
    step(mode, passing_to_night, night_requested);
    s.panel_night_lighting_on = 0;
  }
}

// 3. The host's panel lighting, on the main converter's instrument supply or PP.11.
void keep_host_panel_lighting() {
  const AircraftState& s = aircraft_state;
  const bool supplied = on(s.ac_main_instr_powered) || on(s.bus_pp11_powered);
  const bool wanted = lighting::panel_lighting.panel_light_state >= night_requested && supplied;
  lighting::keep_in_step(lighting::host_panel_lighting, wanted);
}

// 4. Load shedding.
void shed_lights() {
  if (on(aircraft_state.bus_generators_powered)) return;
  if (services::token(shed_light_a_token) == 1.0) services::key_event(key_shed_light_a, 0);
  if (services::token(shed_light_b_token) == 1.0) services::key_event(key_shed_light_b, 0);
  if (services::calculator(cabin_light_expression) == 1.0) services::key_event(key_cabin_light, 0);
}

void frame() {
  run_mode();
  keep_host_panel_lighting();
  shed_lights();
}

}  // namespace

constinit GAUGEHDR gauge_header_panelnight_vx =
    kit::header(GaugeId::panelnight_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
