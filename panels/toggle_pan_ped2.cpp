// toggle_pan_ped2: the close icon on the pedestal window itself.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(320)};
constinit auto boxes =
    kit::boxes("close pedestal", panels::toggle_box<panels::toggle_window<panel_ident::pedestal>>({78, 126}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_ped2 = panels::toggle_header<chain>(GaugeId::toggle_pan_ped2, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_ped2)

}  // namespace tarnopel
