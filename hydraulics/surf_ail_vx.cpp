// surf_ail_vx: the aileron position dial, +-25000 on its scale.

#include "hydraulics/surface_dial.h"

namespace tarnopel {

// The host's aileron position is scaled into this one value, which the day and night needles both
// read and clamp in place, so they agree when the lighting changes.
#define SURF_AIL_STATE(X) X(double, aileron_indicator_value, 0.0)
TARNOPEL_GAUGE_STATE(surf_ail_vx, SURF_AIL_STATE)

namespace {

// Equal factors keep the dial symmetric about neutral: a host position of -8000 gives -11000. The
// night depth must match dial_chain, which puts the overlay and night needle at 2 and 3.
constexpr hydraulics::SurfaceDial aileron{.position_token = 0x139,
                                          .scale_below_zero = 1.375,
                                          .scale_from_zero = 1.375,
                                          .low = -25000.0,
                                          .high = 25000.0,
                                          .first_night_depth = 2};

// The end points equal the stops above, so a clamped value stays inside the table.
constexpr NONLINEARITY scale[] = {
    {{43, 113}, -25000}, {{26, 102}, -20000}, {{8, 78}, -15000},  {{7, 42}, -10000},  {{26, 15}, -5000},  {{60, 6}, 0},
    {{96, 17}, 5000},    {{112, 43}, 10000},  {{112, 77}, 15000}, {{95, 103}, 20000}, {{79, 112}, 25000},
};

constinit auto chain = hydraulics::dial_chain<aileron, state.aileron_indicator_value>(24928, 24944, scale);
constinit auto boxes = hydraulics::surface_boxes();

}  // namespace

constinit GAUGEHDR gauge_header_surf_ail_vx =
    kit::header(GaugeId::surf_ail_vx, chain, boxes,
                kit::on_update<hydraulics::run_dial<aileron, chain, state.aileron_indicator_value>>);

}  // namespace tarnopel
