// jptreg_sw_vx: the jet-pipe temperature regulator switch. Nothing in the aircraft reads it;
// the switch only draws its position, day or night.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(jptreg_sw_vx)

namespace {

using engines::hidden_part;

// Depths: 1 up and 2 down by day, 3 up and 4 down at night.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 12592, .at = {0, 0}, .flags = engines::face},
    kit::Icon{.bitmap = 12624, .at = {10, 10}, .flags = engines::part},
    kit::Icon{.bitmap = 12608, .at = {10, 29}, .flags = hidden_part},
    kit::Icon{.bitmap = 12656, .at = {10, 10}, .flags = hidden_part},
    kit::Icon{.bitmap = 12640, .at = {10, 29}, .flags = hidden_part},
};

void frame() {
  const size_t position = engines::on(aircraft_state.jpt_regulator_switch) ? 1 : 2;
  chain.show_only({1, 2, 3, 4}, engines::night() ? position + 2 : position);
}

constexpr auto regulator = &AircraftState::jpt_regulator_switch;
constinit auto boxes = kit::boxes(nullptr, kit::position_box<regulator, 1>({0, 0}, {32, 30}, CURSOR_UPARROW),
                                  kit::position_box<regulator, 0>({0, 30}, {32, 30}, CURSOR_DOWNARROW));

}  // namespace

constinit GAUGEHDR gauge_header_jptreg_sw_vx = kit::header(GaugeId::jptreg_sw_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
