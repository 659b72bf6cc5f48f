// surf_elev_vx: the elevator position dial, -12000 (nose down) to 30000 (nose up) on its scale,
// with the trim index. The elevator travels further up than down, so the host's positions are
// scaled apart on the two sides of neutral. The trim index follows the host's trim whatever
// the power. With the trim correction of the aircraft's flight model ("TRIM_CORR" = 1.0) the
// index reads 1.5 higher, up to its stop at 15.

#include "hydraulics/surface_dial.h"

namespace tarnopel {

// trim_indicator_value: where the trim index stands, 8.0 at neutral.
#define SURF_ELEV_STATE(X)                 \
  X(double, elevator_indicator_value, 0.0) \
  X(double, trim_indicator_value, 8.0)
TARNOPEL_GAUGE_STATE(surf_elev_vx, SURF_ELEV_STATE)

namespace {

constexpr hydraulics::SurfaceDial elevator{.position_token = 0x13d,
                                           .scale_below_zero = 0.75,
                                           .scale_from_zero = 1.875,
                                           .low = -12000.0,
                                           .high = 30000.0,
                                           .first_night_depth = 3};

constexpr uint32_t trim_token = 0x13e;
constexpr const char* trim_correction = "TRIM_CORR";
constexpr double trim_neutral = 8.0;
constexpr double trim_per_unit = 2000.0;  // host trim units per division of the index
constexpr double corrected_trim_offset = 1.5;
constexpr double corrected_trim_stop = 15.0;

constexpr NONLINEARITY scale[] = {
    {{79, 112}, 30000}, {{50, 114}, 25000}, {{24, 102}, 20000}, {{7, 78}, 15000},    {{25, 42}, 10000},
    {{20, 16}, 5000},   {{60, 3}, 0},       {{96, 17}, -5000},  {{112, 42}, -10000}, {{116, 60}, -12000},
};

// The index only slides up and down the trim scale; its horizontal source is the constant 1.0.
double trim_index_across(ELEMENT_MOVING_IMAGE*) { return 1.0; }
double trim_index_along(ELEMENT_MOVING_IMAGE*) { return state.trim_indicator_value; }

// The host's trim runs +-16383, that is 8 +- 8.2 on the index. The index's travel spans 0 to
// 16 so that the neutral trim, 8, stands at the middle of the travel, on the dial's neutral
// mark; the last 0.2 at either end rests on the stops.
constexpr kit::MovingImage trim_index(uint32_t bitmap, uint32_t flags) {
  return kit::MovingImage{.bitmap = bitmap,
                          .at = {78, 65},
                          .flags = flags,
                          .x = trim_index_across,
                          .range_x = {0.0, 0.0},
                          .y = trim_index_along,
                          .range_y = {0.0, 16.0}};
}

constinit kit::Chain chain{
    hydraulics::face(24960),
    trim_index(25168, hydraulics::day_part),                                                             // 1
    hydraulics::needle<elevator, state.elevator_indicator_value>(25104, hydraulics::day_part, scale),    // 2
    hydraulics::night_overlay(25088),                                                                    // 3
    trim_index(25184, hydraulics::night_part),                                                           // 4
    hydraulics::needle<elevator, state.elevator_indicator_value>(25120, hydraulics::night_part, scale),  // 5
};
constinit auto boxes = hydraulics::surface_boxes();

void follow_trim() {
  const double trim = services::token(trim_token) / trim_per_unit + trim_neutral;
  if (services::named_get(trim_correction) == 1.0) {
    const double corrected = trim + corrected_trim_offset;
    state.trim_indicator_value = corrected >= corrected_trim_stop ? corrected_trim_stop : corrected;
  } else {
    state.trim_indicator_value = trim;
  }
}

void frame() {
  hydraulics::run_dial<elevator, chain, state.elevator_indicator_value>();
  follow_trim();
}

}  // namespace

constinit GAUGEHDR gauge_header_surf_elev_vx = kit::header(GaugeId::surf_elev_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
