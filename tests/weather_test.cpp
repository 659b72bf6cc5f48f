// The weather and the ice of the host's aircraft: moisture from a cloud layer or precipitation,
// ice built in moisture at freezing temperatures on the airframe, the pitot probes and the engine
// intakes, shed by their protection or by warm air, the airspeed failing with an iced pitot, and
// the height the icing detector reads.

#include "host/weather.h"

#include <gtest/gtest.h>

#include "host/token_store.h"

namespace {

using host::Weather;

constexpr uint32_t altitude = 0x4a, radio_height = 0x266, outside_air = 0x155, icing_height = 0x49, pitot_heat = 0xd,
                   structural_deice = 0x389, anti_ice_1 = 0x373, airspeed_failed = 0x112;

struct Sky {
  host::TokenStore t;
  Sky(double feet, double oat) {
    Weather::park(t);
    t.set(Weather::cloud_base_ft, 3000);
    t.set(Weather::cloud_top_ft, 8000);
    t.set(altitude, feet);
    t.set(outside_air, oat);
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 18.0 + 0.5); ++i) Weather::step(t);
  }
};

TEST(Weather, MoistureInTheCloudOrTheRain) {
  struct Case {
    double feet, rain;
    bool moisture;
  } cases[] = {{2999, 0, false}, {3000, 0, true}, {7999, 0, true}, {8000, 0, false}, {1000, 1, true}};
  for (const Case& c : cases) {
    Sky s(c.feet, 10.0);
    s.t.set(Weather::precipitation, c.rain);
    s.seconds(1.0 / 18.0);
    EXPECT_EQ(s.t.get(Weather::in_moisture), c.moisture ? 1.0 : 0.0) << c.feet << " ft, rain " << c.rain;
  }
}

TEST(Weather, IceBuildsInMoistureAtFreezingTemperatures) {
  struct Case {
    double feet, oat;
    bool builds;
  } cases[] = {
      {5000, 2.0, true}, {5000, 2.1, false}, {5000, -19.9, true}, {5000, -20, false},  // too cold: no water to freeze
      {2000, -5, false},                                                               // below the cloud
  };
  for (const Case& c : cases) {
    Sky s(c.feet, c.oat);
    s.seconds(90);
    const double built = s.t.get(Weather::structural_ice);
    EXPECT_EQ(built > 0.0, c.builds) << c.feet << " ft, " << c.oat << " C";
    if (c.builds) {
      EXPECT_NEAR(built, 0.5, 1e-6);  // half a coat in 90 s
      EXPECT_NEAR(s.t.get(Weather::pitot_ice), 0.5, 1e-6);
      EXPECT_NEAR(s.t.get(Weather::engine1_intake_ice), 0.5, 1e-6);
    }
  }
}

TEST(Weather, ProtectionKeepsEachSurfaceClearAndShedsItsIce) {
  Sky s(5000, -5);
  s.t.set(structural_deice, 1.0);
  s.t.set(pitot_heat, 1.0);
  s.t.set(anti_ice_1, 1.0);
  s.seconds(60);
  EXPECT_EQ(s.t.get(Weather::structural_ice), 0.0);
  EXPECT_EQ(s.t.get(Weather::pitot_ice), 0.0);
  EXPECT_EQ(s.t.get(Weather::engine1_intake_ice), 0.0);
  EXPECT_NEAR(s.t.get(Weather::engine2_intake_ice), 1.0 / 3.0, 1e-6) << "engine 2 unprotected";
  // Ice built, then the protection on: gone in half a minute.
  s.t.set(structural_deice, 0.0);
  s.seconds(90);
  EXPECT_NEAR(s.t.get(Weather::structural_ice), 0.5, 1e-6);
  s.t.set(structural_deice, 1.0);
  s.seconds(15);
  EXPECT_EQ(s.t.get(Weather::structural_ice), 0.0);
}

TEST(Weather, WarmAirShedsTheIceSlowly) {
  Sky s(5000, -5);
  s.seconds(90);
  s.t.set(outside_air, 5.0);
  s.seconds(30);
  EXPECT_NEAR(s.t.get(Weather::structural_ice), 0.25, 1e-6);  // a quarter shed in 30 s
}

TEST(Weather, AnIcedPitotFailsTheAirspeedUntilItIsClear) {
  Sky s(5000, -5);
  s.seconds(179);
  EXPECT_EQ(s.t.get(airspeed_failed), 0.0);
  s.seconds(1.0);
  EXPECT_EQ(s.t.get(airspeed_failed), 1.0);
  s.t.set(pitot_heat, 1.0);
  s.seconds(15);
  EXPECT_EQ(s.t.get(airspeed_failed), 1.0) << "still some ice";
  s.seconds(15);
  EXPECT_EQ(s.t.get(Weather::pitot_ice), 0.0);
  EXPECT_EQ(s.t.get(airspeed_failed), 0.0);
}

TEST(Weather, TheIcingDetectorsHeightIsAboveTheTerrainInFeet) {
  Sky s(5000, 10);
  s.t.set(radio_height, 1000.0);
  s.seconds(1.0 / 18.0);
  EXPECT_NEAR(s.t.get(icing_height), 3280.84, 1e-6);
}

}  // namespace
