// toggle_pan_up32: the close icon on the Upper3 overhead panel itself.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(352)};
constinit auto boxes =
    kit::boxes("close Upper3 panel", panels::toggle_box<panels::toggle_window<panel_ident::upper3>>({70, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_up32 = panels::toggle_header<chain>(GaugeId::toggle_pan_up32, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_up32)

}  // namespace tarnopel
