// deice_pitotlights_vx: the four amber pitot heat lights, two for each heated pitot switch. The
// first switch drives the host's pitot heat on PP.11; its lights confirm the host's heat, so
// they come on one frame after it has been switched on. While the host holds its pitot heat
// (token 0x11e not 0.0) the panel neither switches it nor lights those two lamps. The second
// switch's lights show on PP.42.

#include "environment/ice_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_pitotlights_vx)

namespace {

using environment::amber_lamp;
using environment::light;

constexpr uint32_t pitot_heat_token = 0xd;            // 1.0 on
constexpr uint32_t pitot_heat_blocked_token = 0x11e;  // 0.0 lets the panel switch it
constexpr uint32_t key_pitot_heat_on = 0x10218;
constexpr uint32_t key_pitot_heat_off = 0x10219;

constinit kit::Chain chain{
    environment::panel_face(21552), light(amber_lamp, 18, 20),  // 1 first switch
    light(amber_lamp, 57, 20),                                  // 2
    light(amber_lamp, 111, 20),                                 // 3 second switch
    light(amber_lamp, 152, 20),                                 // 4
};

constinit auto boxes = kit::boxes(nullptr);

// 1. and 2.
void heat_first_pitot() {
  const AircraftState& s = aircraft_state;
  const double host_heat = services::token(pitot_heat_token);
  const bool free = services::token(pitot_heat_blocked_token) == 0.0;
  const bool wanted = s.pitot_heat_switch_1 == 1 && kit::on(s.bus_pp11_powered) && free;
  if (free) kit::keep_host_in_step(wanted, pitot_heat_token, key_pitot_heat_on, key_pitot_heat_off);
  const bool lit = wanted && host_heat != 0.0;
  chain.set_shown(1, lit);
  chain.set_shown(2, lit);
}

// 3.
void show_second_pitot() {
  const AircraftState& s = aircraft_state;
  const bool lit = s.pitot_heat_switch_2 == 1 && kit::on(s.bus_pp42_powered);
  chain.set_shown(3, lit);
  chain.set_shown(4, lit);
}

void frame() {
  heat_first_pitot();
  show_second_pitot();
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_pitotlights_vx =
    kit::header(GaugeId::deice_pitotlights_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
