// deice_wing_ductemp_vx: the wing de-icing duct thermometer, -20 to 270 degrees Celsius. While
// the wings heat the duct warms by 0.25 degrees a frame to 199 and then reads 200; otherwise
// it cools toward the outside air (token 0x155) by 0.01 a frame.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "environment/wing_thermometers.h"

namespace tarnopel {

// wing_duct_temp_c: the duct temperature, degrees Celsius.
// duct_needle_value: the whole degrees the needle shows, -20 .. 270.
#define DEICE_WING_DUCTEMP_STATE(X) \
  X(float, wing_duct_temp_c, 15.0f) \
  X(int16_t, duct_needle_value, -20)
TARNOPEL_GAUGE_STATE(deice_wing_ductemp_vx, DEICE_WING_DUCTEMP_STATE)

namespace {

constexpr uint32_t outside_air_temp_token = 0x155;  // degrees Celsius

constexpr float heated_until_c = 199.0f, heated_c = 200.0f, warming_step = 0.25f;
constexpr float cooling_step = 0.01f, cooling_snap = 0.1f;
constexpr int16_t scale_low = -20, scale_high = 270;

constexpr NONLINEARITY scale[] = {
    {{0, 47}, -20},  {{5, 38}, 0},    {{25, 27}, 50},   {{44, 21}, 100},
    {{64, 22}, 150}, {{84, 27}, 200}, {{103, 38}, 250}, {{107, 47}, 270},
};

double needle_value(ELEMENT_NEEDLE*) { return state.duct_needle_value; }

constinit auto chain = environment::thermometer_chain(21840, scale, needle_value);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  const float outside_c = static_cast<float>(services::token(outside_air_temp_token));
  // 2.
  float& t = state.wing_duct_temp_c;
  if (environment::wing_heated())
    t = t < heated_until_c ? t + warming_step : heated_c;
  else
    t = environment::approach(t, outside_c, cooling_step, cooling_snap);
  // 3. Whole degrees toward zero; a reading beyond any 16-bit value saturates before the scale
  // limits it.
  state.duct_needle_value = environment::thermometer_supplied()
                                ? std::clamp(kit::saturate<int16_t>(std::trunc(t)), scale_low, scale_high)
                                : scale_low;
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_wing_ductemp_vx =
    kit::header(GaugeId::deice_wing_ductemp_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
