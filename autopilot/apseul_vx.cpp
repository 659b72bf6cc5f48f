// apseul_vx: the autopilot control panel of the autopilot-only window. It shows the lights of
// the modes ap_vx flies and takes the same clicks; its ENGAGE also switches the host's yaw
// damper. Its pitch wheel has an image of its own. It has no night images.

#include "autopilot/autopilot_panel.h"

// The pitch wheel image of this panel, as ap_vx's ap_wheel_* fields are for its own.
#define APSEUL_STATE(X)               \
  X(uint8_t, wheel_up_clicked, 0)     \
  X(uint8_t, wheel_down_clicked, 0)   \
  X(uint8_t, wheel_image_timer_on, 0) \
  X(uint32_t, wheel_image_until_tick, 0)

namespace tarnopel {

TARNOPEL_GAUGE_STATE(apseul_vx, APSEUL_STATE)

namespace {

using autopilot::wheel_image;

constexpr autopilot::PanelSide side{
    .runs_the_autopilot = false,
    .night_images = false,
    .wheel_down = 2,
    .wheel_rest = 3,
    .wheel_up = 4,
    .first_light = 6,
    .wheel = {.up_clicked = &state.wheel_up_clicked,
              .down_clicked = &state.wheel_down_clicked,
              .timer_on = &state.wheel_image_timer_on,
              .until_tick = &state.wheel_image_until_tick},
};

// The images of ap_vx's day face.
constinit auto chain =
    autopilot::panel_chain(kit::StaticImage{.bitmap = 17664, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
                           kit::Icon{.bitmap = 17680, .at = {0, 0}, .flags = autopilot::labels_image},  // 1 labels
                           wheel_image(17696, autopilot::wheel_down_y, IMAGE_HIDDEN),  // 2 wheel rolled down
                           wheel_image(17712, autopilot::wheel_rest_y, 0),             // 3 wheel at rest
                           wheel_image(17728, autopilot::wheel_up_y, IMAGE_HIDDEN),    // 4 wheel rolled up
                           autopilot::turn_knob(17744, 0));                            // 5 turn knob
                                                                                       // 6..11 lights

using Panel = autopilot::Panel<side, chain>;

constinit auto boxes = Panel::boxes();

}  // namespace

constinit GAUGEHDR gauge_header_apseul_vx = kit::header(GaugeId::apseul_vx, chain, boxes, kit::on_update<Panel::frame>);

}  // namespace tarnopel
