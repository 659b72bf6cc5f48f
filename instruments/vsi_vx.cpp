// vsi_vx: the vertical speed indicator. It needs no power. Its needles limit the vertical
// speed to the dial's 6000 ft/min either way and write the limited value back, and the
// cockpit's other users of vertical_speed_fpm read that value.

#include "instruments/flight_instruments.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(vsi_vx)

namespace {

constexpr uint32_t token_vertical_speed = 0x41;  // 1/256 m/s
constexpr double full_scale_fpm = 6000.0;

constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;       // 0x3
constexpr uint32_t night_image = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x40000007

constexpr NONLINEARITY dial[] = {
    {{164, 101}, -6000.0}, {{162, 116}, -5000.0}, {{149, 138}, -4000.0}, {{122, 160}, -3000.0}, {{83, 166}, -2000.0},
    {{35, 141}, -1000.0},  {{16, 90}, 0.0},       {{33, 39}, 1000.0},    {{82, 15}, 2000.0},    {{121, 21}, 3000.0},
    {{149, 43}, 4000.0},   {{161, 64}, 5000.0},   {{166, 79}, 6000.0},
};

double vertical_speed(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(aircraft_state.vertical_speed_fpm, -full_scale_fpm, full_scale_fpm);
}

constexpr kit::Needle needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{
      .bitmap = bitmap, .at = {90, 90}, .flags = flags, .value = vertical_speed, .pivot = {27, 7}, .calibration = dial};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 9024, .at = {0, 0}, .flags = part},
    needle(9040, part),
    kit::Icon{.bitmap = 9056, .at = {0, 0}, .flags = night_image},
    needle(9072, night_image),
};

void frame() {
  aircraft_state.vertical_speed_fpm = services::token(token_vertical_speed) / 256.0 * 3.281 * 60.0;
  const bool at_night = instruments::night();
  chain.set_shown(2, at_night);
  chain.set_shown(3, at_night);
}

constinit auto boxes = kit::boxes(nullptr);

}  // namespace

constinit GAUGEHDR gauge_header_vsi_vx = kit::header(GaugeId::vsi_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
