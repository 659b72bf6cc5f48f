// flapsind_vx: the flap position indicator, a needle for each flap on one dial, 0 to 35
// degrees, showing the indications the total air temperature indicator keeps. The needles stop
// at the ends of the scale and leave the indication there.

#include <cstdint>

#include "hydraulics/position_indicators.h"
#include "instruments/flap_indication.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(flapsind_vx)

namespace {

constexpr uint32_t day_part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003

using instruments::flap_needle;
using instruments::left_flap_shown;
using instruments::right_flap_shown;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 9584, .at = {0, 0}, .flags = day_part},
    flap_needle(9552, day_part, right_flap_shown),                 // 1 right
    flap_needle(9520, day_part, left_flap_shown),                  // 2 left
    hydraulics::lamp(24672, 0, 0),                                 // 3 night overlay
    flap_needle(24656, hydraulics::lamp_flags, right_flap_shown),  // 4 right, night
    flap_needle(24640, hydraulics::lamp_flags, left_flap_shown),   // 5 left, night
};
constinit auto boxes = kit::boxes(nullptr);

void show_night_set() {
  const bool at_night = aircraft_state.panel_night_lighting_on == 1;
  for (size_t d : {3, 4, 5}) chain.set_shown(d, at_night);
}

void frame() { show_night_set(); }

}  // namespace

constinit GAUGEHDR gauge_header_flapsind_vx = kit::header(GaugeId::flapsind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
