// The fuel quantity test push-buttons, fuel_testsw_main_left_vx, fuel_testsw_aux_left_vx and
// fuel_testsw_aux_right_vx: one button image and one box that asks its dial for a test. The
// buttons have nothing to do in a frame; their dials run the test.
#pragma once

#include "fuel/fuel_qtty.h"
#include "module/kit.h"

namespace tarnopel::fuel {

constexpr auto test_button_chain() {
  return kit::Chain{kit::StaticImage{.bitmap = 13392, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY}};
}

template <auto Request>
constexpr auto test_button_boxes() {
  return kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                      .size = {20, 20},
                                      .cursor = CURSOR_HAND,
                                      .flags = MOUSE_LEFTSINGLE,
                                      .function = kit::mouse<Request>});
}

}  // namespace tarnopel::fuel
