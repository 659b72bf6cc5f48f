// elec_panlight_vx: the two panel lighting knobs "ECLAIRAGE DIRECT" and "ECLAIRAGE MEUBLE
// MECAN.". Either knob turned to "+" asks for the night lighting, to "-" for day; both pointers
// show the one request that all four knobs of the cockpit share. The night engine panelnight_vx
// does the rest; the knobs themselves have no frame work and make no sound.

#include "lighting/lighting_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(elec_panlight_vx)

namespace {

constexpr lighting::KnobPanel knobs{.background = 864,
                                    .pointer = 880,
                                    .left_knob = {49, 52},
                                    .right_knob = {166, 52},
                                    .pointer_centre = {36, 23},
                                    .left_off_x = 6,
                                    .left_on_x = 49,
                                    .right_off_x = 123,
                                    .right_on_x = 166,
                                    .box_y = 13,
                                    .box_size = {43, 71}};

constinit auto chain = lighting::knob_chain(knobs);
constinit auto boxes = lighting::knob_boxes<knobs>();

}  // namespace

constinit GAUGEHDR gauge_header_elec_panlight_vx =
    kit::header(GaugeId::elec_panlight_vx, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
