// toggle_atc_vx: an invisible click area that shows and hides the host's ATC window. The gauge
// has no callback, so its image keeps its hidden flag for good.

#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 20832, .at = {0, 0}, .flags = IMAGE_HIDDEN | IMAGE_USE_TRANSPARENCY}};
constinit auto boxes = kit::boxes("toggle atc window", kit::Box{.at = {0, 0},
                                                                .size = {118, 124},
                                                                .cursor = CURSOR_HAND,
                                                                .flags = MOUSE_LEFTSINGLE,
                                                                .function = kit::mouse<panels::atc_toggle>});

}  // namespace

constinit GAUGEHDR gauge_header_toggle_atc_vx = kit::header(GaugeId::toggle_atc_vx, chain, boxes, nullptr);
TARNOPEL_NO_GAUGE_STATE(toggle_atc_vx)

}  // namespace tarnopel
