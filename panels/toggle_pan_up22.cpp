// toggle_pan_up22: the close icon on the Upper2 overhead panel itself.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(336)};
constinit auto boxes =
    kit::boxes("close Upper2 panel", panels::toggle_box<panels::toggle_window<panel_ident::upper2>>({127, 75}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_up22 = panels::toggle_header<chain>(GaugeId::toggle_pan_up22, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_up22)

}  // namespace tarnopel
