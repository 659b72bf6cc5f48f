// surf_rud_vx: the rudder position dial, +-25000 on its scale.

#include "hydraulics/surface_dial.h"

namespace tarnopel {

// Each frame run_dial sets which images show, then scales the host's rudder position into this
// value; without power the refresh is skipped and the last reading stays.
#define SURF_RUD_STATE(X) X(double, rudder_indicator_value, 0.0)
TARNOPEL_GAUGE_STATE(surf_rud_vx, SURF_RUD_STATE)

namespace {

// A host position of 16000 gives 16000 * 1.5625 = 25000, exactly the stop; anything larger is
// clamped there when a needle reads it.
constexpr hydraulics::SurfaceDial rudder{.position_token = 0x13c,
                                         .scale_below_zero = 1.5625,
                                         .scale_from_zero = 1.5625,
                                         .low = -25000.0,
                                         .high = 25000.0,
                                         .first_night_depth = 2};

// Neutral lies straight above the needle's pivot at {60, 60}, with negative values to the left.
// Changing the stops means changing the end points too.
constexpr NONLINEARITY scale[] = {
    {{29, 106}, -25000}, {{10, 84}, -20000}, {{5, 60}, -15000},  {{12, 32}, -10000}, {{31, 12}, -5000},  {{60, 3}, 0},
    {{88, 11}, 5000},    {{108, 32}, 10000}, {{116, 60}, 15000}, {{110, 85}, 20000}, {{90, 107}, 25000},
};

constinit auto chain = hydraulics::dial_chain<rudder, state.rudder_indicator_value>(25136, 25152, scale);
constinit auto boxes = hydraulics::surface_boxes();

}  // namespace

constinit GAUGEHDR gauge_header_surf_rud_vx =
    kit::header(GaugeId::surf_rud_vx, chain, boxes,
                kit::on_update<hydraulics::run_dial<rudder, chain, state.rudder_indicator_value>>);

}  // namespace tarnopel
