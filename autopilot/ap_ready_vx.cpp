// ap_ready_vx: the autopilot ready switch and its light. The autopilot may be used while the
// switch is on, PP.42, the main AC, the instrument AC and the TADG supply are live and the green
// or the blue system holds more than 1400 psi for the servos. The light burns while the
// autopilot is ready but not engaged. Switching off with the autopilot engaged disengages the
// host's autopilot and releases its holds.

#include "autopilot/host_autopilot.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(ap_ready_vx)

namespace {

using autopilot::send;
using kit::on;
namespace key = autopilot::key;

constexpr uint32_t image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t bright = IMAGE_USE_BRIGHT | image;                 // 0x7

namespace depth {
constexpr size_t light = 1, switch_on = 2, switch_off = 3;
constexpr size_t night = 3;  // each image has its night twin three deeper
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 17440, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    kit::Icon{.bitmap = 17520, .at = {77, 3}, .flags = IMAGE_HIDDEN | bright},   // 1 ready light
    kit::Icon{.bitmap = 17488, .at = {19, 11}, .flags = IMAGE_HIDDEN | image},   // 2 switch on
    kit::Icon{.bitmap = 17456, .at = {18, 19}, .flags = image},                  // 3 switch off
    kit::Icon{.bitmap = 17536, .at = {77, 3}, .flags = IMAGE_HIDDEN | bright},   // 4 night ready light
    kit::Icon{.bitmap = 17504, .at = {19, 11}, .flags = IMAGE_HIDDEN | bright},  // 5 night switch on
    kit::Icon{.bitmap = 17472, .at = {18, 19}, .flags = IMAGE_HIDDEN | bright},  // 6 night switch off
};

void show_by_day_or_night(size_t day_depth, bool shown, bool night) {
  chain.set_shown(day_depth, shown && !night);
  chain.set_shown(day_depth + depth::night, shown && night);
}

void frame() {
  AircraftState& s = aircraft_state;
  const bool hydraulics =
      s.hyd_press_green > autopilot::servo_pressure_psi || s.hyd_press_blue > autopilot::servo_pressure_psi;
  s.ap_available = kit::flag(on(s.bus_pp42_powered) && on(s.ac_main_powered) && on(s.ac_main_instr_powered) &&
                             on(s.tadg_supply_on) && hydraulics && on(s.ap_ready_switch));

  const bool night = on(s.panel_night_lighting_on);
  const bool switch_on = on(s.ap_ready_switch);
  show_by_day_or_night(depth::switch_on, switch_on, night);
  show_by_day_or_night(depth::switch_off, !switch_on, night);
  const bool ready = switch_on && on(s.ap_available) && services::token(autopilot::token::master) == 0.0;
  show_by_day_or_night(depth::light, ready, night);
}

void ready_switch() {
  uint8_t& position = aircraft_state.ap_ready_switch;
  if (position == 1) {
    if (autopilot::host_autopilot_on()) {
      send(key::master_off);
      autopilot::release_every_hold();
      send(key::switch_off_sequence_end);
    }
    position = 0;
  } else if (position == 0) {
    position = 1;
  }
}

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 1},
                                                    .size = {46, 50},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<ready_switch>});

}  // namespace

constinit GAUGEHDR gauge_header_ap_ready_vx = kit::header(GaugeId::ap_ready_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
