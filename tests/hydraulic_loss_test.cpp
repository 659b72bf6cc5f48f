// What the host's aircraft feels of the hydraulic pressures: speed brakes blown back or falling
// without green, the wheel brakes lost without green and red, the nose wheel and the flight
// controls held at neutral. toggle_pan_start runs it every frame; the test places that gauge
// alone, with the aircraft model off, and holds the pressures and the host's tokens itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/cockpit.h"

namespace {

constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t airspeed = 0x3d;
constexpr uint32_t parking_brake = 0x143;
constexpr uint32_t left_brake = 0x140;
constexpr uint32_t speed_brakes = 0x146;
constexpr uint32_t rudder = 0x13c;
constexpr uint32_t aileron = 0x139;
constexpr uint32_t elevator = 0x13d;

constexpr uint32_t speed_brakes_set = 0x100FA;
constexpr uint32_t speed_brakes_out = 0x10210;
constexpr uint32_t speed_brakes_in = 0x10211;
constexpr uint32_t nose_wheel_centred = 0x10099;
constexpr uint32_t brakes_lost_toggle = 0x10306;
constexpr uint32_t aileron_centred = 0x1004C;
constexpr uint32_t rudder_centred = 0x100A0;
constexpr uint32_t elevator_centred = 0x1009E;

struct Cockpit : tarnopel_test::Cockpit {
  Cockpit() : tarnopel_test::Cockpit({"toggle_pan_start"}) {
    // A healthy aircraft parked on the ground.
    pressures(2500, 2500, 2500, 2500, 2500);
    token(on_ground, 1.0);
  }
  void pressures(double green, double blue, double red, double yellow1, double yellow2) {
    set("hyd_press_green", green);
    set("hyd_press_blue", blue);
    set("hyd_press_red", red);
    set("yellow_pump1_press", yellow1);
    set("yellow_pump2_press", yellow2);
  }
  // The events of one frame.
  std::vector<host::KeyEvent> frame() {
    clear();
    frames(1);
    return host().key_events();
  }
};

TEST(HydraulicLoss, AHealthyAircraftSendsNothing) {
  Cockpit c;
  c.token(speed_brakes, 5000);
  c.token(airspeed, 150);
  c.token(aileron, 3000);
  c.token(on_ground, 0.0);
  EXPECT_TRUE(c.frame().empty());
  EXPECT_EQ(c.get("flight_controls_unpowered"), 0);
  EXPECT_EQ(c.get("brake_pressure_lost"), 0);
}

struct SpeedBrakeCase {
  double position, airspeed;
  uint32_t event;  // 0: none
  int32_t value;
};

TEST(HydraulicLoss, SpeedBrakesWithoutGreen) {
  const SpeedBrakeCase cases[] = {
      {5000, 150, speed_brakes_set, 7000},  // blown back in flight
      {4001, 61, speed_brakes_set, 7000},
      {4000, 150, 0, 0},  // not above 4000
      {5000, 60, 0, 0},   // slow, but not beyond 6000
      {6001, 60, speed_brakes_out, 0},
      {16381, 0, speed_brakes_out, 0},
      {16382, 0, 0, 0},  // already fully out
      {3000, 0, 0, 0},   // 3000 .. 6000 slow: they stay
      {2999, 150, speed_brakes_in, 0},
      {1.0, 0, speed_brakes_in, 0},
      {0.5, 0, 0, 0},
  };
  for (const SpeedBrakeCase& k : cases) {
    Cockpit c;
    c.pressures(1750, 2500, 2500, 2500, 2500);
    c.token(speed_brakes, k.position);
    c.token(airspeed, k.airspeed);
    // Twice: the events go out again every frame their conditions hold.
    for (int frame = 0; frame < 2; ++frame) {
      const std::vector<host::KeyEvent> events = c.frame();
      SCOPED_TRACE(testing::Message() << "position " << k.position << ", " << k.airspeed << " kt");
      if (k.event == 0) {
        EXPECT_TRUE(events.empty());
      } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, k.event);
        EXPECT_EQ(events[0].value, k.value);
      }
    }
  }
}

TEST(HydraulicLoss, NoseWheelCentredRollingWithoutGreenAndRed) {
  struct Case {
    double on_ground, airspeed, rudder, red;
    bool centred;
  } cases[] = {
      {1.0, 10, 500, 949, true}, {1.0, 60, -500, 0, true},   {1.0, 9.9, 500, 0, false}, {1.0, 60.1, 500, 0, false},
      {1.0, 30, 0, 0, false},    {1.0, 30, 500, 950, false}, {0.0, 30, 500, 0, false},
  };
  for (const Case& k : cases) {
    Cockpit c;
    c.pressures(1000, 2500, k.red, 2500, 2500);
    c.set("brake_pressure_lost", 1);  // keep the brake events out of the count
    c.token(on_ground, k.on_ground);
    c.token(airspeed, k.airspeed);
    c.token(rudder, k.rudder);
    c.token(parking_brake, 1.0);
    c.frame();
    EXPECT_EQ(c.keys(nose_wheel_centred), k.centred ? 1 : 0)
        << k.on_ground << " " << k.airspeed << " kt, rudder " << k.rudder << ", red " << k.red;
  }
}

TEST(HydraulicLoss, BrakesLostOnceAndAPedalApplicationMarked) {
  Cockpit c;
  c.pressures(1000, 2500, 900, 2500, 2500);
  EXPECT_EQ(c.frame().size(), 1u);
  EXPECT_EQ(c.keys(brakes_lost_toggle), 1);
  EXPECT_EQ(c.get("brake_pressure_lost"), 1);
  EXPECT_TRUE(c.frame().empty());  // one-shot

  c.token(left_brake, 5000);  // not past 5000
  EXPECT_TRUE(c.frame().empty());
  // A pedal pushed past 5000 marks the application; the host's brakes stay lost, so nothing
  // is sent (a toggle here would give the host its brakes back).
  c.token(left_brake, 5001);
  EXPECT_TRUE(c.frame().empty());
  EXPECT_EQ(c.get("brake_pressure_lost"), 2);

  // Red back: the brakes are found again, once.
  c.pressures(1000, 2500, 950, 2500, 2500);
  c.frame();
  EXPECT_EQ(c.keys(brakes_lost_toggle), 1);
  EXPECT_EQ(c.get("brake_pressure_lost"), 0);
  EXPECT_TRUE(c.frame().empty());
}

TEST(HydraulicLoss, TheParkingBrakeKeepsTheBrakes) {
  Cockpit c;
  c.pressures(1000, 2500, 900, 2500, 2500);
  c.token(parking_brake, 16383);
  EXPECT_TRUE(c.frame().empty());
  EXPECT_EQ(c.get("brake_pressure_lost"), 0);
}

TEST(HydraulicLoss, GreenBackEndsALostBrakesState) {
  for (int lost : {1, 2}) {
    Cockpit c;
    c.pressures(1751, 2500, 0, 2500, 2500);
    c.set("brake_pressure_lost", lost);
    c.set("flight_controls_unpowered", 1);
    c.frame();
    EXPECT_EQ(c.keys(brakes_lost_toggle), 1);
    EXPECT_EQ(c.get("brake_pressure_lost"), 0);
    EXPECT_EQ(c.get("flight_controls_unpowered"), 0);
    EXPECT_TRUE(c.frame().empty());
  }
}

// The parking brake set, green up and the pedals released: the host's brakes are not lost, and
// nothing is sent, frame after frame. Each 0x10306 turns the host's brake loss on or off: sent
// every frame it would flip the host's brakes 18 times a second.
TEST(HydraulicLoss, ParkedWithGreenSendsNoBrakeToggles) {
  Cockpit c;
  c.token(parking_brake, 16383);
  c.token(left_brake, 4999);
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(c.frame().empty());
}

// Every toggle the cockpit sends is one change of the host's brake loss: lost, a pedal pushed
// while lost, found again leaves the host's brakes working.
TEST(HydraulicLoss, TogglesPairUpThroughALossAndARecovery) {
  Cockpit c;
  int toggles = 0;
  const auto frame = [&] {
    c.frame();
    toggles += c.keys(brakes_lost_toggle);
  };
  c.pressures(1000, 2500, 900, 2500, 2500);
  frame();  // lost
  c.token(left_brake, 9000);
  frame();  // a pedal application while lost
  c.token(left_brake, 0);
  frame();
  c.token(parking_brake, 16383);
  c.pressures(2500, 2500, 900, 2500, 2500);
  for (int i = 0; i < 5; ++i) frame();  // green back, parked
  EXPECT_EQ(toggles % 2, 0) << "the host's brakes end as they began: working";
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(c.get("brake_pressure_lost"), 0);
}

TEST(HydraulicLoss, FlightControlsHeldAtNeutralWithoutPower) {
  Cockpit c;
  c.pressures(1750, 1750, 2500, 1899, 1899);
  c.token(on_ground, 0.0);
  for (int frame = 0; frame < 3; ++frame) {
    c.frame();
    EXPECT_EQ(c.keys(aileron_centred), 1);
    EXPECT_EQ(c.keys(rudder_centred), 1);
    EXPECT_EQ(c.keys(elevator_centred), 1);
    EXPECT_EQ(c.get("flight_controls_unpowered"), 1);
  }

  // On the ground only a surface off neutral is centred, and the rudder not by this rule.
  c.token(on_ground, 1.0);
  EXPECT_TRUE(c.frame().empty());
  c.token(aileron, -200);
  c.token(rudder, 300);
  c.frame();
  EXPECT_EQ(c.keys(aileron_centred), 1);
  EXPECT_EQ(c.keys(elevator_centred), 0);
  EXPECT_EQ(c.keys(rudder_centred), 0);
  c.token(elevator, 1);
  c.frame();
  EXPECT_EQ(c.keys(elevator_centred), 1);
}

TEST(HydraulicLoss, AnyOfBlueOrAYellowPumpPowersTheControls) {
  struct Case {
    double blue, yellow1, yellow2;
    bool unpowered;
  } cases[] = {
      {1750, 1899, 1899, true},
      {1751, 0, 0, false},
      {0, 1900, 0, false},
      {0, 0, 1900, false},
  };
  for (const Case& k : cases) {
    Cockpit c;
    c.pressures(0, k.blue, 2500, k.yellow1, k.yellow2);
    c.token(on_ground, 0.0);
    c.frame();
    EXPECT_EQ(c.get("flight_controls_unpowered"), k.unpowered ? 1 : 0)
        << k.blue << " " << k.yellow1 << " " << k.yellow2;
    EXPECT_EQ(c.keys(elevator_centred), k.unpowered ? 1 : 0);
  }
}

}  // namespace
