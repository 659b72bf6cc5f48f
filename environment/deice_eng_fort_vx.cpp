// deice_eng_fort_vx: the engine de-icing power switch, positions 1 and 2. At 1 the engine
// de-icing lights show as soon as their valve is fully open; at 2 only while the engine's
// throttle is also above 0.95.

#include "environment/ice_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(deice_eng_fort_vx)

namespace {

using environment::picture;

AircraftState& s = aircraft_state;

constinit kit::Chain chain{
    environment::panel_face(21312), picture(20768, 57, 14, true),  // 1 position 1
    picture(20752, 41, 14, false),                                 // 2 position 2
};

constinit auto boxes =
    kit::boxes(nullptr,  //
               environment::switch_box<s.engine_deice_power_switch, 2>(31, 0, 29, 36, CURSOR_DOWNARROW),
               environment::switch_box<s.engine_deice_power_switch, 1>(60, 0, 29, 36, CURSOR_UPARROW));

void frame() { chain.show_only({1, 2}, s.engine_deice_power_switch == 2 ? 2 : 1); }

}  // namespace

constinit GAUGEHDR gauge_header_deice_eng_fort_vx =
    kit::header(GaugeId::deice_eng_fort_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
