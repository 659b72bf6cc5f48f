// deice_win_out_vx: the outer window heating switch and its two lights; the switch stands
// left of the lights.

#include "environment/window_heat.h"

namespace tarnopel {

// window_heat_switch: 0 off, 1 and 2 heating.
#define DEICE_WIN_OUT_STATE(X) X(uint8_t, window_heat_switch, 0)
TARNOPEL_GAUGE_STATE(deice_win_out_vx, DEICE_WIN_OUT_STATE)

namespace {

constexpr environment::WindowHeatArt art{.face = 21776, .switch_x = 15, .light_1_x = 52, .light_2_x = 87, .box_x = 2};

constinit auto chain = environment::window_heat_chain(art);
constinit auto boxes = environment::window_heat_boxes<art, state.window_heat_switch>();

}  // namespace

constinit GAUGEHDR gauge_header_deice_win_out_vx =
    kit::header(GaugeId::deice_win_out_vx, chain, boxes,
                kit::on_update<environment::window_heat_update<chain, state.window_heat_switch>>);

}  // namespace tarnopel
