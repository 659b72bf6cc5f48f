// deice_watersep_vx: the water separator switch. It only moves its picture; nothing in the
// cockpit reads it.

#include "environment/ice_panel.h"

namespace tarnopel {

// water_separator_switch: 0 off, 1 on.
#define DEICE_WATERSEP_STATE(X) X(uint8_t, water_separator_switch, 0)
TARNOPEL_GAUGE_STATE(deice_watersep_vx, DEICE_WATERSEP_STATE)

namespace {

using environment::picture;

constinit kit::Chain chain{
    environment::panel_face(22096), picture(environment::toggle_down, 36, 29, true),  // 1 off
    picture(environment::toggle_up, 36, 43, false),                                   // 2 on
};

constinit auto boxes = kit::boxes(nullptr,  //
                                  environment::down_box<state.water_separator_switch>(23, 18),
                                  environment::up_box<state.water_separator_switch>(23, 47));

void frame() { environment::show_toggle<chain>(1, 2, state.water_separator_switch); }

}  // namespace

constinit GAUGEHDR gauge_header_deice_watersep_vx =
    kit::header(GaugeId::deice_watersep_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
