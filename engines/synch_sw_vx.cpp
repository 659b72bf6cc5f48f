// synch_sw_vx: the engine synchronizer switch. Nothing in the aircraft reads it; the switch
// only draws its position, day or night.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(synch_sw_vx)

namespace {

using engines::hidden_part;

// Depths: 1 off and 2 on by day, 3 off and 4 on at night.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 12400, .at = {0, 0}, .flags = engines::face},
    kit::Icon{.bitmap = 12416, .at = {10, 6}, .flags = engines::part},
    kit::Icon{.bitmap = 12544, .at = {27, 6}, .flags = hidden_part},
    kit::Icon{.bitmap = 12560, .at = {10, 6}, .flags = hidden_part},
    kit::Icon{.bitmap = 12576, .at = {27, 6}, .flags = hidden_part},
};

void frame() {
  const size_t position = engines::on(aircraft_state.synchronizer_switch) ? 2 : 1;
  chain.show_only({1, 2, 3, 4}, engines::night() ? position + 2 : position);
}

constexpr auto synchronizer = &AircraftState::synchronizer_switch;
constinit auto boxes = kit::boxes(nullptr, kit::position_box<synchronizer, 1>({29, 0}, {29, 25}, CURSOR_UPARROW),
                                  kit::position_box<synchronizer, 0>({0, 0}, {29, 25}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_synch_sw_vx = kit::header(GaugeId::synch_sw_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
