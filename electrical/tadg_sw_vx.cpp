// tadg_sw_vx: the TADG supply switch ("SOL - VOL"), which powers the flight instruments and
// the autopilot, under its red guard. The supply is live with the switch on and either PP.11
// or AC phase A or C live. The red lamp "ALIMENTATION P.A. IIS" warns that PP.11 is live but
// the supply is off.
//
// The guard closed holds the switch on. To switch off the crew lifts the guard (the first
// click on the lower half only lifts it) and then pushes the switch down. A click on the upper
// half brings the switch back on, with the guard snapping shut over it, and otherwise opens or
// closes the guard.
//
// While the supply is live the host's gyro value (token 0x55) is kept within 50 either way:
// every frame it is out there, the module sends the host event 0x10020.

#include "electrical/dc_network.h"
#include "sound/sound_bank.h"

namespace tarnopel {
namespace {

using electrical::dc::flag;
using electrical::dc::on;

constexpr uint32_t gyro_drift = 0x55;
constexpr uint32_t gyro_event = 0x10020;

constexpr uint32_t art = IMAGE_HIDDEN | IMAGE_USE_ERASE;  // 0x40000002

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 2416, .at = {0, 0}, .flags = IMAGE_USE_ERASE},
    kit::Icon{.bitmap = 4128, .at = {0, 74}, .flags = art},                           // 1 guard lifted
    kit::Icon{.bitmap = 4096, .at = {27, 53}, .flags = art},                          // 2 switch down (off)
    kit::Icon{.bitmap = 4112, .at = {32, 38}, .flags = art},                          // 3 switch up (on)
    kit::Icon{.bitmap = 2432, .at = {0, 0}, .flags = art},                            // 4 red guard closed
    kit::Icon{.bitmap = 512, .at = {29, 136}, .flags = electrical::dc::bright_lamp},  // 5 red lamp
};

bool guard_open() { return aircraft_state.tadg_guard_open == 1; }

void update() {
  AircraftState& s = aircraft_state;
  chain.set_shown(1, guard_open());
  chain.set_shown(4, !guard_open());

  if (s.tadg_switch == 1) {
    chain.show(3);
    chain.hide(2);
    s.tadg_supply_on = flag(on(s.bus_pp11_powered) || on(s.ac_phase_a_powered) || on(s.ac_phase_c_powered));
  } else {
    chain.hide(3);
    chain.show(2);
    s.tadg_supply_on = 0;
  }

  if (on(s.tadg_supply_on)) {
    chain.hide(5);
    const double drift = services::token(gyro_drift);
    if (drift >= 50.0 || drift <= -50.0) services::key_event(gyro_event, 0);
  } else {
    chain.set_shown(5, on(s.bus_pp11_powered));
  }
}

// Lower half: lifts a closed guard, else switches off.
void lower_half() {
  AircraftState& s = aircraft_state;
  if (!guard_open()) {
    s.tadg_guard_open = 1;
    return;
  }
  kit::select_position(s.tadg_switch, 0);
}

// Upper half: switches on with the guard snapping shut; then the guard moves over.
void upper_half() {
  AircraftState& s = aircraft_state;
  if (s.tadg_switch != 1) {
    sound::play(s.sound_click);
    sound::play(s.sound_cachemetal);
    s.tadg_switch = 1;
  }
  s.tadg_guard_open = guard_open() ? 0 : 1;
}

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {11, 55},
                                           .size = {43, 38},
                                           .cursor = CURSOR_DOWNARROW,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<lower_half>},
                                  kit::Box{.at = {16, 17},
                                           .size = {43, 38},
                                           .cursor = CURSOR_UPARROW,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<upper_half>});

}  // namespace

constinit GAUGEHDR gauge_header_tadg_sw_vx = kit::header(GaugeId::tadg_sw_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(tadg_sw_vx)

}  // namespace tarnopel
