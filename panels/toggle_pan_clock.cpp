// toggle_pan_clock: the clock icon: opens and closes the clock window.

#include "panels/toggle_gauge.h"

namespace tarnopel {
namespace {

constinit kit::Chain chain{panels::toggle_icon(48)};
constinit auto boxes =
    kit::boxes("display/hide clock", panels::toggle_box<panels::toggle_window<panel_ident::clock>>({70, 70}));

}  // namespace

constinit GAUGEHDR gauge_header_toggle_pan_clock = panels::toggle_header<chain>(GaugeId::toggle_pan_clock, boxes);
TARNOPEL_NO_GAUGE_STATE(toggle_pan_clock)

}  // namespace tarnopel
