// The host's airframe as the simulator answers the cockpit: the gear and its lever, the flap
// handle's detents and the flaps' travel, the speed brakes, the pedals and the parking brake, and
// the flight-control events. The airframe runs alone on a token store, frame by frame.

#include "host/airframe.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "host/airframe_tokens.h"
#include "host/token_store.h"

namespace {

namespace a = host::airframe;

// Drives the simulated airframe one frame at a time and checks what it writes to the token store.
// A test puts inputs in the store or sends events; apply turns an event into a handle, pedal or
// control position, and step then moves the slower parts towards it. The store carries the state
// between frames, so a test can overwrite a token halfway and the next step goes on from there.
// Each test builds its own parked airframe, so none depends on another.
struct Airframe {
  host::Airframe airframe;
  host::TokenStore tokens;

  Airframe() { airframe.park(tokens); }
  // Events are applied before the single step, so their effect already shows in this frame. All
  // events of one call share the same value, and an event the airframe does not accept fails the
  // test.
  void frame(std::initializer_list<uint32_t> events = {}, int32_t value = 0) {
    for (uint32_t e : events) EXPECT_TRUE(airframe.apply(e, value, tokens)) << std::hex << e;
    airframe.step(tokens);
  }
  // Frames until the token reaches the value (at most `limit`); the number run.
  int frames_until(uint32_t token, double value, int limit = 2000) {
    // The frame runs before the check, so the result is at least 1 even if the token already had
    // the value. The comparison is exact: a moving part must land on its target, not just near it.
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (tokens.get(token) == value) return n;
    }
    return -1;
  }
  double get(uint32_t token) const { return tokens.get(token); }
};

TEST(Airframe, ParkedGearDownParkingBrakeSet) {
  Airframe f;
  for (uint32_t leg : {a::gear_nose, a::gear_left, a::gear_right}) EXPECT_EQ(f.get(leg), 16383);
  EXPECT_EQ(f.get(a::gear_handle), 1.0);
  EXPECT_EQ(f.get(a::parking_brake), 16383);
  EXPECT_EQ(f.get(a::flap_handle), 0);
}

TEST(Airframe, OnTheGroundTheLegsStayDown) {
  Airframe f;
  f.tokens.set(a::on_ground, 1.0);
  f.frame({a::key_gear_up});
  EXPECT_EQ(f.get(a::gear_handle), 0.0);
  // 200 frames is longer than the slowest leg's 153, so a leg that was free to move would be fully
  // up by now.
  for (int i = 0; i < 200; ++i) f.frame();
  for (uint32_t leg : {a::gear_nose, a::gear_left, a::gear_right}) EXPECT_EQ(f.get(leg), 16383);
}

TEST(Airframe, InTheAirEachLegTravelsAtItsRate) {
  Airframe f;
  f.tokens.set(a::on_ground, 0.0);
  // Applied without a step, so the counts below include the first frame of travel. Copying the
  // airframe together with its store lets each leg be timed from the same start.
  f.airframe.apply(a::key_gear_up, 0, f.tokens);
  // Nose 7 s, left main 8 s, right main 8.5 s: 126, 144 and 153 frames.
  Airframe nose = f, left = f, right = f;
  EXPECT_EQ(nose.frames_until(a::gear_nose, 0.0), 126);
  EXPECT_EQ(left.frames_until(a::gear_left, 0.0), 144);
  EXPECT_EQ(right.frames_until(a::gear_right, 0.0), 153);
  right.frame({a::key_gear_down});
  EXPECT_GT(right.get(a::gear_left), 0.0);
  // The frame that lowered the lever already took one of the left leg's 144 steps, which leaves
  // 143.
  EXPECT_EQ(right.frames_until(a::gear_left, 16383), 143);
  // A leg a scenario sets half way goes on from there.
  right.tokens.set(a::gear_nose, 8000);
  right.frame({a::key_gear_up});
  EXPECT_LT(right.get(a::gear_nose), 8000);
  // One frame of the nose leg is 16383 / 126, about 130, so 8000 becomes roughly 7870.
  EXPECT_GT(right.get(a::gear_nose), 7800);
}

TEST(Airframe, FlapHandleDetents) {
  struct Case {
    double from;
    uint32_t event;
    double to;
  } cases[] = {
      {0, a::key_flaps_incr, 16384.0 / 9},
      {16384.0 / 9, a::key_flaps_incr, 16384 * 0.4},
      {16384 * 0.8, a::key_flaps_incr, 16384},
      {16384, a::key_flaps_incr, 16384},
      {16384, a::key_flaps_decr, 16384 * 0.8},
      {16384.0 / 9, a::key_flaps_decr, 0},
      {0, a::key_flaps_decr, 0},
      {5000, a::key_flaps_incr, 16384 * 0.4},  // between detents: to the next one
      {5000, a::key_flaps_decr, 16384.0 / 9},
      {9830, a::key_flaps_up, 0},
      {0, a::key_flaps_down, 16384},
  };
  for (const Case& k : cases) {
    Airframe f;
    f.tokens.set(a::flap_handle, k.from);
    // No step follows: the event itself moves the handle, while the flaps would need frames to
    // follow.
    f.airframe.apply(k.event, 0, f.tokens);
    EXPECT_DOUBLE_EQ(f.get(a::flap_handle), k.to) << k.from << " " << std::hex << k.event;
  }
}

TEST(Airframe, FlapsRunToTheDetentAngleAtTwoDegreesASecond) {
  Airframe f;
  for (int detent = 0; detent < 2; ++detent) f.airframe.apply(a::key_flaps_incr, 0, f.tokens);
  EXPECT_DOUBLE_EQ(f.get(a::flap_handle), 16384 * 0.4);
  EXPECT_EQ(f.frames_until(a::flap_left, 10.0), 90);  // 10 degrees in 5 s
  EXPECT_EQ(f.get(a::flap_right), 10.0);
  f.airframe.apply(a::key_flaps_down, 0, f.tokens);
  // Only the remaining 30 degrees are run: 15 s at 18 frames a second is 270 frames.
  EXPECT_EQ(f.frames_until(a::flap_left, 40.0), 270);
  f.airframe.apply(a::key_flaps_up, 0, f.tokens);
  EXPECT_EQ(f.frames_until(a::flap_left, 0.0), 360);
}

TEST(Airframe, FlapAngleOfTheHandle) {
  EXPECT_EQ(host::Airframe::flap_angle_for(0), 0.0);
  EXPECT_DOUBLE_EQ(host::Airframe::flap_angle_for(16384.0 / 9), 5.0);
  // The angle is not a plain share of the handle's travel: 0.6 of 40 degrees would be 24, not 20.
  EXPECT_DOUBLE_EQ(host::Airframe::flap_angle_for(16384 * 0.6), 20.0);
  EXPECT_DOUBLE_EQ(host::Airframe::flap_angle_for(16384 * 0.7), 27.5);
  EXPECT_EQ(host::Airframe::flap_angle_for(20000), 40.0);
}

TEST(Airframe, SpeedBrakesFollowTheirHandle) {
  Airframe f;
  f.frame({a::key_speed_brakes_out});
  EXPECT_EQ(f.get(a::speed_brake_handle), 16383);
  EXPECT_EQ(f.frames_until(a::speed_brake_left, 16383), 26);  // 27 frames (1.5 s) with the first
  EXPECT_EQ(f.get(a::speed_brake_right), 16383);
  f.frame({a::key_speed_brakes_set}, 7000);
  EXPECT_EQ(f.get(a::speed_brake_handle), 7000);
  // A frame moves 16383 / 27, about 607, so 9383 takes 15.5 steps, rounded up to 16; the event's
  // own frame was the first.
  EXPECT_EQ(f.frames_until(a::speed_brake_left, 7000), 15);  // 9383 of travel: 16 frames
  f.frame({a::key_speed_brakes_set}, 99999);
  EXPECT_EQ(f.get(a::speed_brake_handle), 16383);
  f.frame({a::key_speed_brakes_in});
  EXPECT_EQ(f.get(a::speed_brake_handle), 0);
}

TEST(Airframe, PedalsHeldByTheirEventsUntilTheNext) {
  Airframe f;
  f.frame({a::key_brakes}, 16383);
  EXPECT_EQ(f.get(a::brake_left), 16383);
  EXPECT_EQ(f.get(a::brake_right), 16383);
  f.frame();
  EXPECT_EQ(f.get(a::brake_left), 16383) << "held";
  f.frame({a::key_brake_left}, 6000);
  EXPECT_EQ(f.get(a::brake_left), 6000);
  EXPECT_EQ(f.get(a::brake_right), 16383);
  f.frame({a::key_brake_right}, 0);
  EXPECT_EQ(f.get(a::brake_right), 0) << "released";
  f.frame({a::key_brakes}, 99999);
  EXPECT_EQ(f.get(a::brake_left), 16383) << "no further than full";
  // Negative input stops at 0, as input past full stops at 16383.
  f.frame({a::key_brakes}, -5);
  EXPECT_EQ(f.get(a::brake_left), 0);
}

TEST(Airframe, ParkingBrakeAndBrakeFailureToggle) {
  Airframe f;
  // Parking left the brake set, so the first toggle releases it.
  f.frame({a::key_parking_brake});
  EXPECT_EQ(f.get(a::parking_brake), 0);
  f.frame({a::key_parking_brake});
  EXPECT_EQ(f.get(a::parking_brake), 16383);
  f.frame({a::key_brakes_failure});
  EXPECT_EQ(f.get(a::brakes_failed), 1.0);
  f.frame({a::key_brakes_failure});
  EXPECT_EQ(f.get(a::brakes_failed), 0.0);
}

TEST(Airframe, FlightControlEvents) {
  Airframe f;
  f.frame({a::key_aileron_set}, 4000);
  EXPECT_EQ(f.get(a::aileron), 4000);
  f.frame({a::key_aileron_centre});
  EXPECT_EQ(f.get(a::aileron), 0);
  // The rudder is limited on both sides, so the lower stop is -16383 rather than 0 as for the
  // pedals.
  f.frame({a::key_rudder_set}, -20000);
  EXPECT_EQ(f.get(a::rudder), -16383);
  f.frame({a::key_nose_wheel_centre});
  EXPECT_EQ(f.get(a::rudder), 0);
  f.frame({a::key_elevator_set}, 3000);
  EXPECT_EQ(f.get(a::elevator), 3000);
  f.frame({a::key_elevator_trim_set}, 1000);
  // The event carries value 0, so the step of 128 is the airframe's own: 1000 + 128 = 1128, then
  // two steps down give 872.
  f.frame({a::key_elevator_trim_up});
  EXPECT_EQ(f.get(a::elevator_trim), 1128);
  f.frame({a::key_elevator_trim_down});
  f.frame({a::key_elevator_trim_down});
  EXPECT_EQ(f.get(a::elevator_trim), 872);
}

TEST(Airframe, DetentLeverIsTheThrottlesForwardOfIdle) {
  Airframe f;
  f.tokens.set(a::throttle_1, 0.3);
  f.tokens.set(a::throttle_2, 0.8);
  f.frame();
  EXPECT_EQ(f.get(a::detent_lever), 0.8);
  // With both throttles behind idle the larger is still negative, and the lever stays at 0.
  f.tokens.set(a::throttle_1, -0.25);
  f.tokens.set(a::throttle_2, -0.25);
  f.frame();
  EXPECT_EQ(f.get(a::detent_lever), 0.0);
  f.frame({a::key_detent});
  EXPECT_EQ(f.get(a::detent_toggle), 1.0);
}

TEST(Airframe, OtherEventsAreNotTheAirframes) {
  Airframe f;
  // Calls apply directly because frame expects every event to be accepted.
  EXPECT_FALSE(f.airframe.apply(0x102C1, 0, f.tokens));
}

}  // namespace
