// flapsind_vx: the flap position indicator, a needle for each flap on one dial, 0 to 35
// degrees. The needles stop at the ends of the scale and leave the indication there.

#include <cstdint>

#include "hydraulics/position_indicators.h"
#include "instruments/flap_indication.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(flapsind_vx)

namespace {

constexpr NONLINEARITY scale[] = {
    {{12, 113}, 0}, {{109, 11}, 5}, {{167, 64}, 10}, {{151, 152}, 20}, {{71, 172}, 35},
};

constexpr uint32_t day_part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x00000003

double right_flap(ELEMENT_NEEDLE*) { return kit::clamp_in_place(aircraft_state.flap_indication_right_deg, 0.0, 35.0); }
double left_flap(ELEMENT_NEEDLE*) { return kit::clamp_in_place(aircraft_state.flap_indication_left_deg, 0.0, 35.0); }

constexpr kit::Needle flap_needle(uint32_t bitmap, uint32_t flags, NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{
      .bitmap = bitmap, .at = {90, 90}, .flags = flags, .value = value, .pivot = {-13, 7}, .calibration = scale};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 9584, .at = {0, 0}, .flags = day_part},
    flap_needle(9552, day_part, right_flap),                 // 1 right
    flap_needle(9520, day_part, left_flap),                  // 2 left
    hydraulics::lamp(24672, 0, 0),                           // 3 night overlay
    flap_needle(24656, hydraulics::lamp_flags, right_flap),  // 4 right, night
    flap_needle(24640, hydraulics::lamp_flags, left_flap),   // 5 left, night
};
constinit auto boxes = kit::boxes(nullptr);

void show_night_set() {
  const bool at_night = aircraft_state.panel_night_lighting_on == 1;
  for (size_t d : {3, 4, 5}) chain.set_shown(d, at_night);
}

void frame() {
  // Kept here until the total-air-temperature gauge exists; the copy then moves to tat_vx.
  instruments::follow_flap_angles();
  show_night_set();
}

}  // namespace

constinit GAUGEHDR gauge_header_flapsind_vx = kit::header(GaugeId::flapsind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
