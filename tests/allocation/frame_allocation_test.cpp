// Frames must not allocate: the simulator's panel thread runs every gauge 18 times a second and
// the module promises no run-time allocation. This test counts every heap allocation of the
// process while frames run, with every gauge of the module placed and the aircraft model on.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>

#include "host/host.h"
#include "tests/allocation/allocation_counter.h"
#include "tools/panelsim/recorder.h"

namespace {

long allocations_during(host::Host& h, int frames) {
  const long before = allocations.load();
  h.run_frames(frames);
  return allocations.load() - before;
}

TEST(FrameAllocation, NoneAfterTheFirstFrame) {
  for (const bool model : {true, false}) {
    host::Host h(TARNOPEL_MODULE_FILE);
    h.set_model(model);
    h.run_frames(1);
    EXPECT_EQ(allocations_during(h, 200), 0) << "model " << (model ? "on" : "off");
    // Clicks arrive between frames; the frames after them still allocate nothing.
    h.click(0, {1, 1});
    EXPECT_EQ(allocations_during(h, 20), 0) << "model " << (model ? "on" : "off");
  }
}

// A cockpit with sounds playing and the mix recorded: the master selector clicks, and the
// frames after each still allocate nothing. The recording's block is set aside when it starts.
TEST(FrameAllocation, NoneWhileSoundsPlayAndTheMixIsRecorded) {
  host::Host h(TARNOPEL_MODULE_FILE);
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / "tarnopel_allocation_test.wav";
  h.run_frames(1);
  h.record_wav(wav);
  h.run_frames(1);
  const int master = *h.find_gauge("elec_mas_sw_vx");
  const PIXPOINT positions[] = {{50, 20}, {20, 20}, {90, 20}};
  for (const PIXPOINT p : positions) {
    const long before = allocations.load();
    h.click(master, p);  // each moves the master selector: "CLICK"
    h.run_frames(30);
    EXPECT_EQ(allocations.load() - before, 0) << "after a click at " << p.x;
  }
  EXPECT_EQ(h.sound("CLICK").buffer.plays, 3u);
  h.finish_wav();
  std::filesystem::remove(wav);
}

// The flight recorded, as panelsim run --record does: every gauge placed, the engines spooling
// up, state variables and tokens taken at every frame. Its block is written out between the
// turns of frames, which allocate nothing, across two blocks' worth of frames.
TEST(FrameAllocation, NoneWhileTheFlightIsRecorded) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.run_frames(1);
  const std::filesystem::path csv = std::filesystem::temp_directory_path() / "tarnopel_allocation_test.csv";
  {
    panelsim::FlightRecorder recorder(csv,
                                      {"0x4a", "0x3d", "0x271", "0x284", "cabin_altitude_ft", "fd_pitch_bar_y",
                                       "radio_navcom1_vx.navcom_power_switch"},
                                      1, h);
    recorder.attach(h, "allocation");
    h.tokens().set(0x230, 1.0);  // an engine lit and its throttle open: values that move
    h.tokens().set(0x133, 2.0);
    h.tokens().set(0x271, 55.0);
    h.tokens().set(0x27e, 1100.0);
    h.tokens().set(0x22e, 1.0);
    const int frames = static_cast<int>(panelsim::FlightRecorder::block_rows) * 2 + 100;
    long during_frames = 0;
    int turns = 0;
    for (int left = frames; left > 0; ++turns) {
      const int turn = recorder.make_room(left);
      const long before = allocations.load();
      h.run_frames(turn);
      during_frames += allocations.load() - before;
      left -= turn;
    }
    EXPECT_EQ(during_frames, 0);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(recorder.rows(), static_cast<uint64_t>(frames));
    EXPECT_GT(h.tokens().get(0x271), 55.0) << "the engine spooled up while it was recorded";
    recorder.detach();
    recorder.finish();
  }
  std::filesystem::remove(csv);
}

// The radio receivers at work: the aircraft over the outer marker of runway 27, both NAVs tuned
// to the ILS and the field's VOR/DME, both ADFs to the locators, moving from frame to frame.
TEST(FrameAllocation, NoneWhileTheReceiversHearTheirStations) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.start();  // parked first: the radios and the position come after
  host::TokenStore& t = h.tokens();
  t.set(0x1000, 45.497163);  // latitude, longitude: the outer marker
  t.set(0x1001, 4.614222);
  t.set(0x1003, 2.0);    // variation
  t.set(0x1004, 140.0);  // ground speed
  t.set(0x1006, 272.0);  // track
  t.set(0x4a, 2145.0);   // on the glide path
  t.set(0x54, 270.0);
  t.set(0x18, 0x1030);  // ILS 27
  t.set(0x1b, 0x1640);  // the VOR/DME
  h.set_calculator("(A:Adf active frequency:1,Kilohertz)", 352.0);
  h.set_calculator("(A:Adf active frequency:2,Kilohertz)", 405.5);
  h.run_frames(1);
  ASSERT_GT(t.get(0x31), 0.0);
  ASSERT_EQ(t.get(0x162), 1.0);
  const long before = allocations.load();
  for (int n = 0; n < 100; ++n) {
    t.set(0x1001, t.get(0x1001) - 0.0001);  // westward, some 7 m a frame
    h.run_frames(1);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(t.get(0x1041), 0.0);
  EXPECT_GT(t.get(0x1043), 0.0);
}

// The host's autopilot flying every kind of hold, set up through its tokens: its frames allocate
// nothing either.
TEST(FrameAllocation, NoneWhileTheHostAutopilotFlies) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.run_frames(1);
  host::TokenStore& t = h.tokens();
  const std::pair<uint32_t, double> airborne[] = {
      {0x3c, 0.0},    {0x3d, 200.0},  {0x4a, 3000.0}, {0x31, 1.0},     {0x2c, 1.0},   {0x28, 40.0},
      {0x29, -10.0},  {0x67, 1.0},    {0x6a, 1.0},    {0x6c, 1.0},     {0x6f, 1.0},   {0x73, 1.0},
      {0x1080, 90.0}, {0x1081, 5000}, {0x1082, 1500}, {0x1083, 250.0}, {0x108c, 1.0}, {0x108f, 1.0}};
  for (const auto& [token, value] : airborne) t.set(token, value);
  EXPECT_EQ(allocations_during(h, 200), 0);
  EXPECT_GT(t.get(0x22e), 0.0) << "the speed hold moved the throttles";
}

// The brake parachute's first deployment is the module's first use of the named variable
// "Chute_deploy": the host knows the variables the aircraft's modules share from the start.
TEST(FrameAllocation, NoneWhenTheParachuteFirstDeploys) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.run_frames(1);
  h.tokens().set(0x143, 0.0);  // the parking brake released: a click deploys the chute
  h.run_frames(1);
  const int parachute = *h.find_gauge("parachute_vx");
  const long before = allocations.load();
  h.click(parachute, {50, 237});
  h.run_frames(5);
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(h.named("Chute_deploy"), 1.0);
}

// A push held down with the mouse: its box is called again before every frame, which allocates
// nothing either (the flight recorder's test push, which repeats while held).
TEST(FrameAllocation, NoneWhileAButtonIsHeld) {
  host::Host h(TARNOPEL_MODULE_FILE);
  h.run_frames(1);
  const host::PlacedGauge* recorder = h.placement(*h.find_gauge("elec_recorder_vx"));
  ASSERT_NE(recorder, nullptr);
  const auto placement = static_cast<size_t>(recorder - h.placements().data());
  ASSERT_TRUE(h.press(placement, {15, 35}));
  ASSERT_TRUE(h.held_placement().has_value());
  h.run_frames(2);
  EXPECT_EQ(allocations_during(h, 60), 0);
  h.release();
  EXPECT_EQ(allocations_during(h, 20), 0);
}

// The counter itself works: an allocation in the measured span is seen.
TEST(FrameAllocation, TheCounterSeesAnAllocation) {
  const long before = allocations.load();
  auto* p = new int(3);
  EXPECT_EQ(allocations.load() - before, 1);
  delete p;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
