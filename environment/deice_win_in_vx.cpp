// deice_win_in_vx: the inner window heating switch and its two lights; the switch stands
// right of the lights.

#include "environment/window_heat.h"

namespace tarnopel {

// window_heat_switch: 0 off, 1 and 2 heating.
#define DEICE_WIN_IN_STATE(X) X(uint8_t, window_heat_switch, 0)
TARNOPEL_GAUGE_STATE(deice_win_in_vx, DEICE_WIN_IN_STATE)

namespace {

constexpr environment::WindowHeatArt art{
    .face = 21760, .switch_x = 113, .light_1_x = 39, .light_2_x = 73, .box_x = 100};

constinit auto chain = environment::window_heat_chain(art);
constinit auto boxes = environment::window_heat_boxes<art, state.window_heat_switch>();

}  // namespace

constinit GAUGEHDR gauge_header_deice_win_in_vx =
    kit::header(GaugeId::deice_win_in_vx, chain, boxes,
                kit::on_update<environment::window_heat_update<chain, state.window_heat_switch>>);

}  // namespace tarnopel
