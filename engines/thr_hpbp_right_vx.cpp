// thr_hpbp_right_vx: the engine 2 throttle lever with its HP and LP cock levers, on the right
// of the pedestal, the mirror of the engine 1 lever. Beside it the start lights of both
// engines are repeated.

#include "engines/throttle_cocks.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(thr_hpbp_right_vx)

namespace {

using engines::engine_2_cocks;
using engines::hidden_part;
using engines::lever_part;
using engines::part;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 13680, .at = {0, 0}, .flags = engines::face},
    // 1-2: start light repeats of engines 1 and 2
    kit::Icon{.bitmap = 26144, .at = {37, 136}, .flags = engines::lamp},
    kit::Icon{.bitmap = 26144, .at = {84, 136}, .flags = engines::lamp},
    // 3-7: the throttle lever, day
    lever_part<engine_2_cocks>(14400, {9, 125}, part),
    lever_part<engine_2_cocks>(14368, {4, 88}, part),
    lever_part<engine_2_cocks>(14208, {0, 76}, part),
    lever_part<engine_2_cocks>(14176, {0, 77}, part),
    lever_part<engine_2_cocks>(14144, {0, 65}, part),
    // 8-9: the LP cock lever, day: back (shut), forward (open)
    kit::Icon{.bitmap = 14432, .at = {44, 234}, .flags = hidden_part},
    kit::Icon{.bitmap = 14464, .at = {45, 0}, .flags = part},
    // 10-14: the throttle lever, night
    lever_part<engine_2_cocks>(14416, {9, 125}, hidden_part),
    lever_part<engine_2_cocks>(14384, {4, 88}, hidden_part),
    lever_part<engine_2_cocks>(14336, {0, 76}, hidden_part),
    lever_part<engine_2_cocks>(14192, {0, 77}, hidden_part),
    lever_part<engine_2_cocks>(14160, {0, 65}, hidden_part),
    // 15-16: the LP cock lever, night
    kit::Icon{.bitmap = 14448, .at = {44, 234}, .flags = hidden_part},
    kit::Icon{.bitmap = 14592, .at = {45, 0}, .flags = hidden_part},
};

constexpr engines::LeverDrawing drawing{.day_parts = {3, 4, 5, 6, 7},
                                        .night_parts = {10, 11, 12, 13, 14},
                                        .lp_back_day = 8,
                                        .lp_forward_day = 9,
                                        .lp_back_night = 15,
                                        .lp_forward_night = 16};

void show_start_lights() {
  const AircraftState& s = aircraft_state;
  chain.set_shown(1, engines::on(s.bus_pp11_powered) && engines::on(s.starter_engaged_1));
  chain.set_shown(2, engines::on(s.bus_pp11_powered) && engines::on(s.starter_engaged_2));
}

void frame() {
  engines::run_throttle_and_cocks<engine_2_cocks, chain, drawing>();
  show_start_lights();
}

constinit auto boxes = engines::cock_boxes<engine_2_cocks>(0, {50, 236}, {45, 0});

}  // namespace

constinit GAUGEHDR gauge_header_thr_hpbp_right_vx =
    kit::header(GaugeId::thr_hpbp_right_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
