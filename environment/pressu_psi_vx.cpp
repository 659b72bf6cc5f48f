// pressu_psi_vx: the cabin differential-pressure indicator. It also computes the differential:
// 0.000381 psi for every foot the aircraft is above the cabin, a little less the higher the
// aircraft flies above 21000 ft. Without PP.11 it reads 0.

#include <cmath>

#include "environment/environment_panel.h"

namespace tarnopel {

// psi_needle_value: thousandths of a psi.
#define PRESSU_PSI_STATE(X) X(uint16_t, psi_needle_value, 0)
TARNOPEL_GAUGE_STATE(pressu_psi_vx, PRESSU_PSI_STATE)

namespace {

namespace env = environment;

constexpr double psi_per_foot = 0.000381;
constexpr double thinning_from_ft = 21000.0;
constexpr double thinning_per_foot = 6.95e-9;

constexpr NONLINEARITY psi_scale[] = {{{96, 15}, 0}, {{114, 102}, 5000}, {{23, 102}, 10000}, {{43, 14}, 15000}};

double psi_needle(ELEMENT_NEEDLE*) { return state.psi_needle_value; }

constexpr env::NightDial dial{.face = 24832,
                              .needle = 24688,
                              .night_face = 24848,
                              .night_needle = 24704,
                              .pivot = {69, 66},
                              .centre = {18, 9},
                              .scale = psi_scale};
constinit auto chain = env::night_dial_chain(dial, psi_needle);

double differential(double altitude, double cabin) {
  if (altitude > thinning_from_ft)
    return (altitude - cabin) * (psi_per_foot - (altitude - thinning_from_ft) * thinning_per_foot);
  return (altitude - cabin) * psi_per_foot;
}

void update() {
  AircraftState& s = aircraft_state;
  env::show_night_dial<chain>();  // 1.

  // 2.
  const double altitude = services::token(env::altitude_token);
  s.cabin_differential_psi = env::pp11() ? static_cast<float>(differential(altitude, s.cabin_altitude_ft)) : 0.0f;

  // 3. A negative differential shows 0; one past the needle's range stops at the largest value
  // the needle holds.
  const double psi = s.cabin_differential_psi;
  state.psi_needle_value = psi < 0.0 ? 0 : kit::saturate<uint16_t>(std::trunc(psi * 1000.0));
}

}  // namespace

constinit GAUGEHDR gauge_header_pressu_psi_vx =
    kit::header(GaugeId::pressu_psi_vx, chain, env::no_boxes, kit::on_update<update>);

}  // namespace tarnopel
