// toggle_pan_geardoors: steps through the gear indicator and doors indicator windows, which share one place
// on the screen (see panels::geardoors_cycle).

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(304)};
constinit auto boxes =
    kit::boxes("display/hide gear ind./doors ind. panel", panels::toggle_box<panels::geardoors_cycle>({100, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_geardoors =
    panels::toggle_header<chain>(GaugeId::toggle_pan_geardoors, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_geardoors)

}  // namespace tarnopel
