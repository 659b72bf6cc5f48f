// elec_bus_gen_vx: the generator side of the DC synoptic ("BARRE GENERATRICES"). Its lamps show
// the sources that feed the generator bus (ground power "PRISE PARC", "GENE. DROITE",
// "GENE. GAUCHE") and the live sections of the bus: the normal sections PP.41, PP.42 and PP.31
// and the sheddable sections PP.32 and PP.33. The network is computed in elec_bus_bat_vx; this
// gauge only draws it. It has no switch.

#include "electrical/dc_network.h"

namespace tarnopel {
namespace {

using electrical::dc::bus_lamp;
using electrical::dc::on;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 816, .at = {0, 0}, .flags = electrical::dc::background},
    kit::Icon{.bitmap = 1136, .at = {260, 152}, .flags = bus_lamp},  // 1 "PRISE PARC"
    kit::Icon{.bitmap = 1136, .at = {140, 152}, .flags = bus_lamp},  // 2 "GENE. DROITE"
    kit::Icon{.bitmap = 1136, .at = {15, 152}, .flags = bus_lamp},   // 3 "GENE. GAUCHE"
    kit::Icon{.bitmap = 1136, .at = {260, 52}, .flags = bus_lamp},   // 4 PP.33
    kit::Icon{.bitmap = 1136, .at = {200, 52}, .flags = bus_lamp},   // 5 PP.32
    kit::Icon{.bitmap = 1136, .at = {140, 52}, .flags = bus_lamp},   // 6 PP.31
    kit::Icon{.bitmap = 1136, .at = {76, 52}, .flags = bus_lamp},    // 7 PP.42
    kit::Icon{.bitmap = 1136, .at = {15, 52}, .flags = bus_lamp},    // 8 PP.41
};

void update() {
  const AircraftState& s = aircraft_state;
  // The ground power lamp shows the unit plugged in and selected, whether or not it is what
  // feeds the bus at the moment.
  chain.set_shown(1, on(s.ground_power_available) && s.elec_master_selector == 1);
  chain.set_shown(2, on(s.gen2_online) && on(s.bus_bat_bord_powered));
  chain.set_shown(3, on(s.gen1_online) && on(s.bus_bat_bord_powered));
  chain.set_shown(4, on(s.bus_pp33_powered));
  chain.set_shown(5, on(s.bus_pp32_powered));
  chain.set_shown(6, on(s.bus_pp31_powered));
  chain.set_shown(7, on(s.bus_pp42_powered));
  chain.set_shown(8, on(s.bus_pp41_powered));
}

constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_elec_bus_gen_vx =
    kit::header(GaugeId::elec_bus_gen_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_bus_gen_vx)

}  // namespace tarnopel
