// eng_relight_vx: a push-button of the start panel that is wired to nothing. It takes the
// click and does nothing with it.

#include "engines/engine_panel.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(eng_relight_vx)

namespace {

constinit kit::Chain chain{kit::StaticImage{.bitmap = 18000, .at = {0, 0}, .flags = engines::face}};

void press() {}

constinit auto boxes = kit::boxes(nullptr, kit::Box{.at = {0, 0},
                                                    .size = {40, 40},
                                                    .cursor = CURSOR_HAND,
                                                    .flags = MOUSE_LEFTSINGLE,
                                                    .function = kit::mouse<press>});

}  // namespace

constinit GAUGEHDR gauge_header_eng_relight_vx =
    kit::header(GaugeId::eng_relight_vx, chain, boxes, kit::ignore_services);

}  // namespace tarnopel
