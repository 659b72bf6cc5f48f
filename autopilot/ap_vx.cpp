// ap_vx: the autopilot control panel of the main panel. It runs the autopilot: every frame its
// callback flies the modes through the host's autopilot, keeps the turn knob's bank and the
// rudder coordination, and shows the push-button lights, the pitch wheel and the turn knob, by
// night on their night images.

#include "autopilot/autopilot_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(ap_vx)

namespace {

using autopilot::turn_knob;
using autopilot::wheel_image;

constexpr autopilot::PanelSide side{
    .runs_the_autopilot = true,
    .night_images = true,
    .wheel_down = 3,
    .wheel_rest = 4,
    .wheel_up = 5,
    .first_light = 11,
    .wheel = {.up_clicked = &aircraft_state.ap_wheel_up_clicked,
              .down_clicked = &aircraft_state.ap_wheel_down_clicked,
              .timer_on = &aircraft_state.ap_wheel_image_timer_on,
              .until_tick = &aircraft_state.ap_wheel_image_until_tick},
};

constexpr uint32_t night_face = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;

constinit auto chain =
    autopilot::panel_chain(kit::StaticImage{.bitmap = 17664, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
                           kit::Icon{.bitmap = 17776, .at = {0, 0}, .flags = night_face},               // 1 night face
                           kit::Icon{.bitmap = 17680, .at = {0, 0}, .flags = autopilot::labels_image},  // 2 labels
                           wheel_image(17696, autopilot::wheel_down_y, IMAGE_HIDDEN),  // 3 wheel rolled down
                           wheel_image(17712, autopilot::wheel_rest_y, 0),             // 4 wheel at rest
                           wheel_image(17728, autopilot::wheel_up_y, IMAGE_HIDDEN),    // 5 wheel rolled up
                           wheel_image(17792, autopilot::wheel_down_y, IMAGE_HIDDEN),  // 6 by night
                           wheel_image(17920, autopilot::wheel_rest_y, IMAGE_HIDDEN),  // 7
                           wheel_image(17936, autopilot::wheel_up_y, IMAGE_HIDDEN),    // 8
                           turn_knob(17744, 0),                                        // 9 turn knob
                           turn_knob(17952, IMAGE_HIDDEN));                            // 10 night turn knob
                                                                                       // 11..16 lights

using Panel = autopilot::Panel<side, chain>;

constinit auto boxes = Panel::boxes();

}  // namespace

constinit GAUGEHDR gauge_header_ap_vx = kit::header(GaugeId::ap_vx, chain, boxes, kit::on_update<Panel::frame>);

}  // namespace tarnopel
