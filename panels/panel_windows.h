// The cockpit's panel windows and the ways the module opens and closes them.
//
// The windows are the host's, fixed by the aircraft's panel configuration; the module knows
// them by ident. A window toggles at once through the panel-window service, or on the host's
// next frame through the window key events (toggle, open, close, with the ident as value).
// Opening and closing a window for certain can only be done with the key events: the service
// only toggles.
#pragma once

#include <cstdint>

#include "module/aircraft_state.h"
#include "module/host_services.h"
#include "platform/panel.h"

namespace tarnopel::panel_ident {

inline constexpr uint32_t pedestal = 10040;
inline constexpr uint32_t autopilot = 10050;
inline constexpr uint32_t hydraulics = 10060;
inline constexpr uint32_t servo_controls = 10070;
inline constexpr uint32_t electrical = 10080;
inline constexpr uint32_t start = 10090;
inline constexpr uint32_t tadg_commutator = 10100;
inline constexpr uint32_t upper2 = 10110;
inline constexpr uint32_t upper3 = 10120;
inline constexpr uint32_t clock = 10130;
inline constexpr uint32_t gear_indicator = 10140;
inline constexpr uint32_t doors_indicator = 10150;
inline constexpr uint32_t cabin_pressure = 10160;
inline constexpr uint32_t failures = 10170;
inline constexpr uint32_t gps = 10180;
inline constexpr uint32_t overview = 10510;
inline constexpr uint32_t start_config = 10520;

}  // namespace tarnopel::panel_ident

namespace tarnopel::panels {

// Token 0x3c: 1.0 while the aircraft stands on the ground.
inline constexpr uint32_t token_on_ground = 0x3c;

// The window events act on the host's next frame; the value is the window's ident.
inline void open_window(uint32_t ident) { services::key_event(KEY_PANEL_OPEN, ident); }
inline void close_window(uint32_t ident) { services::key_event(KEY_PANEL_CLOSE, ident); }
inline void toggle_window_by_key(uint32_t ident) { services::key_event(KEY_PANEL_TOGGLE, ident); }

// Mouse actions of the panel toggles, as template arguments of kit::mouse.
// A single window through the panel-window service (it toggles at once).
template <uint32_t Ident>
void toggle_window() {
  services::panel_window_toggle(Ident);
}

// A pair of windows that belong together, through the toggle key events, in the order given.
template <uint32_t First, uint32_t Second>
void toggle_window_pair() {
  toggle_window_by_key(First);
  toggle_window_by_key(Second);
}

// The gear and doors indicators share one place on the screen, so one toggle steps through
// them. On the ground: the gear indicator, then the doors indicator, then neither. In flight
// the doors indicator alone toggles and the gear indicator is put away (the gear indicator
// opens the doors window itself while the gear travels).
inline void geardoors_cycle() {
  AircraftState& s = aircraft_state;
  if (services::token(token_on_ground) == 1.0) {
    switch (s.geardoors_panel_cycle) {
      case 0:
        open_window(panel_ident::gear_indicator);
        close_window(panel_ident::doors_indicator);
        s.geardoors_panel_cycle = 1;
        break;
      case 1:
        close_window(panel_ident::gear_indicator);
        open_window(panel_ident::doors_indicator);
        s.geardoors_panel_cycle = 2;
        break;
      case 2:
        close_window(panel_ident::gear_indicator);
        close_window(panel_ident::doors_indicator);
        s.geardoors_panel_cycle = 0;
        break;
      default: break;
    }
  } else {
    close_window(panel_ident::gear_indicator);
    toggle_window_by_key(panel_ident::doors_indicator);
  }
}

// The host's ATC window has no state the module could read, so the module remembers what it
// last asked for and asks for the other.
inline void atc_toggle() {
  AircraftState& s = aircraft_state;
  if (s.atc_window_shown == 1) {
    services::key_event(KEY_ATC_WINDOW_CLOSE, 0);
    s.atc_window_shown = 0;
  } else {
    services::key_event(KEY_ATC_WINDOW_TOGGLE, 0);
    s.atc_window_shown = 1;
  }
}

}  // namespace tarnopel::panels
