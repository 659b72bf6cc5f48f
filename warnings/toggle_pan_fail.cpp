// toggle_pan_fail: the icon that shows and hides the failures and easy-start panel. Its frame
// also runs, once after loading, the start-up configuration of the whole aircraft.
//
// The gauges of a window that has never been open have not run yet, so the configuration first
// opens every panel window and keeps them open while the crew makes its choice on the
// start configuration panel (shown until then). Once chosen, eight frames put the aircraft in
// that configuration:
//   - in the air, or with "EASY START": the windows stay open, the failures panel with them,
//     and its easy start is started (it then runs on the failures panel's own frames); in the
//     air the cabin's air supply is running at once; the last of the eight frames puts the
//     electrical panel away;
//   - on the ground with "COLD START": the cold and dark switch positions, and the host's own
//     systems are told with key event 0x101f5 (value 125).
// The frame after, every window the configuration opened is closed but the electrical panel,
// which the cold aircraft leaves to the crew, and the sequence is over for good.

#include <array>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"
#include "panels/toggle_gauge.h"
#include "warnings/configurations.h"
#include "warnings/failures_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(toggle_pan_fail)

namespace {

namespace ident = panel_ident;

// startup_sequence_step: 0 waiting for the crew's choice, 1..9 configuring (the configuration
// is applied at 2..9), 10 closing the windows, 11 done.
constexpr uint8_t waiting = 0;
constexpr uint8_t chosen = 1;
constexpr uint8_t last_configuring = 9;
constexpr uint8_t closing = 10;
constexpr uint8_t done = 11;

constexpr uint32_t height_token = 0x266;  // height above ground
constexpr double airborne_above = 100.0;
constexpr uint32_t key_cold_configuration = 0x101f5;
constexpr uint32_t cold_configuration_value = 125;

constexpr uint8_t choice_easy_start = 2;

// Every window whose gauges must run their first frames (the gear indicator and the failures
// panel are not among them).
constexpr std::array<uint32_t, 13> startup_windows = {
    ident::pedestal,        ident::autopilot,       ident::hydraulics, ident::servo_controls, ident::electrical,
    ident::start,           ident::tadg_commutator, ident::upper2,     ident::upper3,         ident::clock,
    ident::doors_indicator, ident::cabin_pressure,  ident::gps};

// What is closed at the end: all of them but the electrical panel, and the gear indicator, the
// failures panel and the start configuration panel as well.
constexpr std::array<uint32_t, 15> closed_at_end = {ident::pedestal,        ident::autopilot,
                                                    ident::hydraulics,      ident::servo_controls,
                                                    ident::start,           ident::tadg_commutator,
                                                    ident::upper2,          ident::upper3,
                                                    ident::clock,           ident::gear_indicator,
                                                    ident::doors_indicator, ident::cabin_pressure,
                                                    ident::failures,        ident::gps,
                                                    ident::start_config};

// The icon is a static image, hidden at load like the other panel toggles'.
constinit kit::Chain chain{kit::StaticImage{.bitmap = 27008, .at = {0, 0}, .flags = panels::toggle_icon_flags}};

void toggle_failures_panel() { panels::toggle_window_by_key(ident::failures); }

constinit auto boxes =
    kit::boxes("display/hide failures & easy start panel", panels::toggle_box<toggle_failures_panel>({70, 56}));

void open_startup_windows() {
  for (uint32_t w : startup_windows) panels::open_window(w);
}

// Waiting: the windows open, and the start configuration panel until the crew has chosen.
void wait_for_choice(uint8_t& step) {
  open_startup_windows();
  if (aircraft_state.start_config_choice != 0)
    step = chosen;
  else
    panels::open_window(ident::start_config);
}

// One step a frame through the configuring frames; a count past them goes to the closing.
void advance(uint8_t& step) {
  if (step >= chosen && step < closing) ++step;
  if (step >= closing && step != done) step = closing;
}

// One of the eight configuring frames.
void configure(uint8_t step) {
  AircraftState& s = aircraft_state;
  const bool airborne = services::token(height_token) > airborne_above;
  if (airborne || s.start_config_choice == choice_easy_start) {
    if (step < last_configuring) {
      open_startup_windows();
      panels::open_window(ident::failures);
    } else {
      panels::close_window(ident::electrical);
    }
    if (airborne) {
      warnings::apply(warnings::air_conditioning_running);
      s.cabin_altitude_ft = 0.0f;
    }
    s.nav_lights_switch = 1;
    s.beacon_lights_switch = 1;
    warnings::failures_panel.fail_sel_easy_start = 1;
  } else {
    services::key_event(key_cold_configuration, cold_configuration_value);
    warnings::apply(warnings::cold_configuration);
  }
}

// The closing frame, the last.
void close_windows(uint8_t& step) {
  for (uint32_t w : closed_at_end) panels::close_window(w);
  step = done;
}

void frame() {
  panels::show_icon_while_wanted<chain>();
  uint8_t& step = aircraft_state.startup_sequence_step;
  if (step == waiting) wait_for_choice(step);
  advance(step);
  if (step >= chosen && step < closing) configure(step);
  if (step == closing) close_windows(step);
}

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_fail =
    kit::header(GaugeId::toggle_pan_fail, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
