#include "host/weather.h"

#include <algorithm>

namespace host {

namespace {

constexpr uint32_t altitude_ft = 0x4a;
constexpr uint32_t radio_height_m = 0x266;
constexpr uint32_t outside_air_c = 0x155;
constexpr uint32_t icing_height = 0x49;  // feet above the terrain, for the icing detector
constexpr uint32_t pitot_heat = 0x00d;
constexpr uint32_t structural_deice = 0x389;
constexpr uint32_t engine1_anti_ice = 0x373;
constexpr uint32_t engine2_anti_ice = 0x374;
constexpr uint32_t airspeed_failed = 0x112;

constexpr double frame_seconds = 1.0 / 18.0;
constexpr double feet_per_metre = 3.28084;

constexpr IceFigures ice{
    .freezing_c = 2.0,
    .too_cold_c = -20.0,
    .build_per_s = 1.0 / 180.0,          // a full coat in three minutes
    .protected_shed_per_s = 1.0 / 30.0,  // gone in half a minute
    .warm_shed_per_s = 1.0 / 120.0,
};

// A coat within rounding of clean or of full is clean or full: a coat built and shed in the same
// number of steps comes back to exactly nothing.
double settled(double coat) {
  constexpr double rounding = 1e-9;
  if (coat < rounding) return 0.0;
  if (coat > 1.0 - rounding) return 1.0;
  return coat;
}

// One coat of ice, one frame: built in icing, shed by its protection or by warm air.
double ice_after(double coat, bool icing, bool protection, bool warm) {
  if (protection) return settled(coat - ice.protected_shed_per_s * frame_seconds);
  if (icing) return settled(coat + ice.build_per_s * frame_seconds);
  if (warm) return settled(coat - ice.warm_shed_per_s * frame_seconds);
  return coat;
}

}  // namespace

const IceFigures& Weather::figures() { return ice; }

void Weather::park(TokenStore& tokens) {
  for (uint32_t t : {cloud_base_ft, cloud_top_ft, precipitation, in_moisture, structural_ice, pitot_ice,
                     engine1_intake_ice, engine2_intake_ice})
    tokens.set(t, 0.0);
}

void Weather::step(TokenStore& tokens) {
  const double altitude = tokens.get(altitude_ft);
  const bool in_cloud = altitude >= tokens.get(cloud_base_ft) && altitude < tokens.get(cloud_top_ft);
  const bool moisture = in_cloud || tokens.get(precipitation) != 0.0;
  tokens.set(in_moisture, moisture ? 1.0 : 0.0);

  const double oat = tokens.get(outside_air_c);
  const bool icing = moisture && oat <= ice.freezing_c && oat > ice.too_cold_c;
  const bool warm = oat > ice.freezing_c;
  const auto coat = [&](uint32_t token, bool protection) {
    tokens.set(token, ice_after(tokens.get(token), icing, protection, warm));
  };
  coat(structural_ice, tokens.get(structural_deice) != 0.0);
  coat(pitot_ice, tokens.get(pitot_heat) == 1.0);
  coat(engine1_intake_ice, tokens.get(engine1_anti_ice) == 1.0);
  coat(engine2_intake_ice, tokens.get(engine2_anti_ice) == 1.0);

  // A probe iced over reads no airspeed; clear of ice again, it reads.
  if (tokens.get(pitot_ice) >= 1.0)
    tokens.set(airspeed_failed, 1.0);
  else if (tokens.get(pitot_ice) == 0.0)
    tokens.set(airspeed_failed, 0.0);

  tokens.set(icing_height, std::max(0.0, tokens.get(radio_height_m)) * feet_per_metre);
}

}  // namespace host
