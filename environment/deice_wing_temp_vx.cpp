// deice_wing_temp_vx: the wing skin thermometer; its dial is marked from -70 to 150 degrees
// Celsius and its needle reads from -50. While the wings heat the skin warms toward 50 degrees by
// 0.005 a frame; otherwise it drifts toward the total air temperature by 0.001 a frame.

#include <algorithm>

#include "environment/wing_thermometers.h"

namespace tarnopel {

// wing_surface_temp_c: the skin temperature, degrees Celsius.
// skin_needle_value: the degrees the needle shows, -50 .. 150.
#define DEICE_WING_TEMP_STATE(X)       \
  X(float, wing_surface_temp_c, 15.0f) \
  X(float, skin_needle_value, -50.0f)
TARNOPEL_GAUGE_STATE(deice_wing_temp_vx, DEICE_WING_TEMP_STATE)

namespace {

constexpr float heated_c = 50.0f, warming_step = 0.005f, drift_step = 0.001f, snap = 0.01f;
constexpr float shown_low = -50.0f, shown_high = 150.0f;

constexpr NONLINEARITY scale[] = {
    {{0, 45}, -70}, {{9, 38}, -50}, {{32, 26}, 0}, {{58, 23}, 50}, {{83, 29}, 100}, {{107, 46}, 150},
};

double needle_value(ELEMENT_NEEDLE*) { return state.skin_needle_value; }

constinit auto chain = environment::thermometer_chain(21104, scale, needle_value);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const float air_c = static_cast<float>(environment::total_air_temp_c());
  // 2.
  float& t = state.wing_surface_temp_c;
  t = environment::wing_heated() ? environment::approach(t, heated_c, warming_step, snap)
                                 : environment::approach(t, air_c, drift_step, snap);
  // 3.
  state.skin_needle_value = environment::thermometer_supplied() ? std::clamp(t, shown_low, shown_high) : shown_low;
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_wing_temp_vx =
    kit::header(GaugeId::deice_wing_temp_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
