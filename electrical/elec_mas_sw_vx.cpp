// elec_mas_sw_vx: the master selector of the electrical network. From left to right its
// captions read "PRISE PARC" (the ground power unit feeds the aircraft), "COUPE" (everything
// off) and "RESEAU BORD" (the onboard network: the batteries and, once on line, the
// generators). The lever is drawn in one of three images; the network itself follows the
// selector in elec_bus_bat_vx and elec_ext_pwr_vx.

#include "electrical/dc_network.h"

namespace tarnopel {
namespace {

using electrical::dc::lever;

// Depth 1 the lever at "PRISE PARC", 2 at "COUPE", 3 at "RESEAU BORD".
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 848, .at = {0, 0}, .flags = electrical::dc::background},
    kit::Icon{.bitmap = 1056, .at = {35, 26}, .flags = IMAGE_HIDDEN | lever},
    kit::Icon{.bitmap = 1024, .at = {48, 26}, .flags = lever},
    kit::Icon{.bitmap = 1072, .at = {54, 26}, .flags = IMAGE_HIDDEN | lever},
};

// The image of each selector position: 0 "COUPE", 1 "PRISE PARC", 2 "RESEAU BORD".
constexpr size_t lever_depth(uint8_t selector) {
  switch (selector) {
    case 1: return 1;
    case 0: return 2;
    case 2: return 3;
    default: return 0;  // no position of the lever: no image
  }
}

void update() { chain.show_only({1, 2, 3}, lever_depth(aircraft_state.elec_master_selector)); }

constexpr auto selector = &AircraftState::elec_master_selector;
using kit::position_box;

constinit auto boxes =
    kit::boxes(nullptr, position_box<selector, 1>({3, 5}, {37, 50}), position_box<selector, 0>({39, 5}, {37, 50}),
               position_box<selector, 2>({75, 5}, {37, 50}));

}  // namespace

constinit GAUGEHDR gauge_header_elec_mas_sw_vx =
    kit::header(GaugeId::elec_mas_sw_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_mas_sw_vx)

}  // namespace tarnopel
