// eclairsup_vx: the second pair of panel lighting knobs. Like the pair of elec_panlight_vx, either
// knob turned to "+" asks for the night lighting and to "-" for day, and both pointers show the
// one request all four knobs share.

#include "lighting/lighting_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(eclairsup_vx)

namespace {

constexpr lighting::KnobPanel knobs{.background = 18496,
                                    .pointer = 18544,
                                    .left_knob = {78, 51},
                                    .right_knob = {174, 51},
                                    .pointer_centre = {36, 20},
                                    .left_off_x = 33,
                                    .left_on_x = 79,
                                    .right_off_x = 128,
                                    .right_on_x = 174,
                                    .box_y = 20,
                                    .box_size = {46, 65}};

constinit auto chain = lighting::knob_chain(knobs);
constinit auto boxes = lighting::knob_boxes<knobs>();

}  // namespace

constinit GAUGEHDR gauge_header_eclairsup_vx = kit::header(GaugeId::eclairsup_vx, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
