// lights_nav_vx: the navigation lights switch "FEUX NAVIG.": "CLIGNOT." at the top, "A" in the
// middle, "FIXE" at the bottom. The navigation lights need PP.11.
//
// "FIXE" keeps the host's navigation lights on. "CLIGNOT." runs the flasher on PP.42: the host's
// flash light alone for 30 ticks (about 1.7 s), then the navigation lights alone for 30 ticks,
// and so on; without PP.42 the lights burn steady. The flasher starts from its first phase
// each time it is switched in and after any frame that stopped it, and again should the host's
// tick counter go back.

#include <cmath>

#include "lighting/lighting_panel.h"

namespace tarnopel {

// nav_flash_enabled: the flasher runs; nav_flash_started: its cycle has begun, at
// nav_flash_start_tick; nav_flash_phase_tick: the tick its flash light last came on;
// nav_flash_period_parity: flips with each period.
#define LIGHTS_NAV_STATE(X)              \
  X(uint8_t, nav_flash_enabled, 0)       \
  X(uint8_t, nav_flash_started, 0)       \
  X(uint8_t, nav_flash_period_parity, 0) \
  X(uint32_t, nav_flash_start_tick, 0)   \
  X(uint32_t, nav_flash_phase_tick, 0)
TARNOPEL_GAUGE_STATE(lights_nav_vx, LIGHTS_NAV_STATE)

namespace {

using lighting::host_flash_light;
using lighting::host_nav_lights;
using lighting::keep_in_step;
using lighting::lever;
using lighting::on;

constexpr uint32_t ticks_token = 0x1;  // 18 a second, one a frame
constexpr double flash_phase_ticks = 30.0;

constexpr uint8_t off = 0, steady = 1, flashing = 2;

namespace depth {
constexpr size_t up = 1, middle = 2, down = 3;
}

constinit kit::Chain chain{
    lighting::panel_face(18288), lever(lighting::lever_up, 68, 20, false),  // 1 "CLIGNOT."
    lever(lighting::lever_middle, 68, 30, false),                           // 2 "A"
    lever(lighting::lever_down, 68, 37, false),                             // 3 "FIXE"
};

constexpr auto& nav_switch = aircraft_state.nav_lights_switch;
constinit auto boxes = kit::boxes(nullptr, lighting::switch_box<nav_switch, flashing>({52, 2}, {45, 25}, CURSOR_HAND),
                                  lighting::switch_box<nav_switch, off>({52, 27}, {45, 25}, CURSOR_DOWNARROW),
                                  lighting::switch_box<nav_switch, steady>({52, 52}, {45, 25}, CURSOR_HAND));

// 1. The lever.
void show_lever(uint8_t position) {
  const size_t image = position == steady ? depth::down : position == flashing ? depth::up : depth::middle;
  chain.show_only({depth::up, depth::middle, depth::down}, image);
}

void stop_flasher() {
  state.nav_flash_enabled = 0;
  state.nav_flash_started = 0;
  state.nav_flash_period_parity = 0;
}

// Steady navigation lights, the flash light out.
void steady_lights() {
  keep_in_step(host_nav_lights, true);
  keep_in_step(host_flash_light, false);
}

void lights_out() {
  keep_in_step(host_flash_light, false);
  keep_in_step(host_nav_lights, false);
}

void flash_light_alone() {
  keep_in_step(host_flash_light, true);
  keep_in_step(host_nav_lights, false);
}

// 6. The flasher on PP.42. The tick counter advances once a frame; a phase changes at exactly
// 30 and 60 ticks after the flash light last came on.
void run_flasher() {
  const double tick = services::token(ticks_token);
  if (!on(aircraft_state.bus_pp42_powered)) {
    stop_flasher();
    steady_lights();
    return;
  }
  state.nav_flash_enabled = 1;
  if (state.nav_flash_started == 0) {
    flash_light_alone();
    const uint32_t now = kit::saturate<uint32_t>(tick);
    state.nav_flash_start_tick = now;
    state.nav_flash_phase_tick = now;
    state.nav_flash_started = 1;
  }
  // The counter went back: the cycle starts again next frame.
  if (static_cast<double>(state.nav_flash_start_tick) > tick) state.nav_flash_started = 0;
  if (state.nav_flash_started == 0) return;
  const double phase = static_cast<double>(state.nav_flash_phase_tick);
  if (tick == phase + flash_phase_ticks) {
    steady_lights();
  } else if (tick == phase + 2.0 * flash_phase_ticks) {
    flash_light_alone();
    state.nav_flash_phase_tick = kit::saturate<uint32_t>(tick);
    state.nav_flash_period_parity = kit::flag(state.nav_flash_period_parity != 1);
  }
}

void frame() {
  const uint8_t position = nav_switch;
  show_lever(position);
  // 2. to 6. Without PP.11 every light is out whatever the switch says.
  if (!on(aircraft_state.bus_pp11_powered)) {
    stop_flasher();
    keep_in_step(host_nav_lights, false);
    keep_in_step(host_flash_light, false);
  } else if (position == steady) {
    stop_flasher();
    steady_lights();
  } else if (position == flashing) {
    run_flasher();
  } else {
    stop_flasher();
    lights_out();
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_lights_nav_vx =
    kit::header(GaugeId::lights_nav_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
