// thr_hpbp_left_vx: the engine 1 throttle lever with its HP and LP cock levers, on the left of
// the pedestal. Beside the lever it repeats the start selector and the start master switch of
// the start panel, so that the crew sees them from the pedestal.

#include "engines/throttle_cocks.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(thr_hpbp_left_vx)

namespace {

using engines::engine_1_cocks;
using engines::hidden_part;
using engines::lever_part;
using engines::part;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 13680, .at = {0, 0}, .flags = engines::face},
    // 1-3: start selector repeat, day: engine 1, centre, engine 2
    kit::Icon{.bitmap = 22032, .at = {57, 51}, .flags = hidden_part},
    kit::Icon{.bitmap = 12624, .at = {64, 49}, .flags = hidden_part},
    kit::Icon{.bitmap = 22048, .at = {68, 51}, .flags = hidden_part},
    // 4-5: start master switch repeat, day: on, off
    kit::Icon{.bitmap = 12624, .at = {47, 91}, .flags = hidden_part},
    kit::Icon{.bitmap = 4976, .at = {47, 106}, .flags = hidden_part},
    // 6-10: their night images
    kit::Icon{.bitmap = 26208, .at = {57, 51}, .flags = hidden_part},
    kit::Icon{.bitmap = 26192, .at = {64, 49}, .flags = hidden_part},
    kit::Icon{.bitmap = 26224, .at = {68, 51}, .flags = hidden_part},
    kit::Icon{.bitmap = 26192, .at = {47, 91}, .flags = hidden_part},
    kit::Icon{.bitmap = 26176, .at = {47, 106}, .flags = hidden_part},
    // 11-15: the throttle lever, day
    lever_part<engine_1_cocks>(13936, {80, 125}, part),
    lever_part<engine_1_cocks>(13904, {62, 88}, part),
    lever_part<engine_1_cocks>(13872, {50, 76}, part),
    lever_part<engine_1_cocks>(13840, {50, 77}, part),
    lever_part<engine_1_cocks>(13696, {50, 65}, part),
    // 16-17: the LP cock lever, day: back (shut), forward (open)
    kit::Icon{.bitmap = 14080, .at = {0, 234}, .flags = hidden_part},
    kit::Icon{.bitmap = 14112, .at = {0, 0}, .flags = part},
    // 18-22: the throttle lever, night
    lever_part<engine_1_cocks>(13952, {80, 125}, hidden_part),
    lever_part<engine_1_cocks>(13920, {62, 88}, hidden_part),
    lever_part<engine_1_cocks>(13888, {50, 76}, hidden_part),
    lever_part<engine_1_cocks>(13856, {50, 77}, hidden_part),
    lever_part<engine_1_cocks>(13824, {50, 65}, hidden_part),
    // 23-24: the LP cock lever, night
    kit::Icon{.bitmap = 14096, .at = {0, 234}, .flags = hidden_part},
    kit::Icon{.bitmap = 14128, .at = {0, 0}, .flags = hidden_part},
};

constexpr engines::LeverDrawing drawing{.day_parts = {11, 12, 13, 14, 15},
                                        .night_parts = {18, 19, 20, 21, 22},
                                        .lp_back_day = 16,
                                        .lp_forward_day = 17,
                                        .lp_back_night = 23,
                                        .lp_forward_night = 24};

// The repeats of the start panel's selector and master switch, day or night images.
void show_start_repeats() {
  const AircraftState& s = aircraft_state;
  const bool at_night = engines::night();
  const size_t selector = s.start_selector == 1 ? 1 : s.start_selector == 2 ? 3 : 2;
  chain.show_only({1, 2, 3, 6, 7, 8}, at_night ? selector + 5 : selector);
  const size_t master = engines::on(s.start_master_switch) ? 4 : 5;
  chain.show_only({4, 5, 9, 10}, at_night ? master + 5 : master);
}

void frame() {
  engines::run_throttle_and_cocks<engine_1_cocks, chain, drawing>();
  show_start_repeats();
}

constinit auto boxes = engines::cock_boxes<engine_1_cocks>(50, {0, 236}, {0, 0});

}  // namespace

constinit GAUGEHDR gauge_header_thr_hpbp_left_vx =
    kit::header(GaugeId::thr_hpbp_left_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
