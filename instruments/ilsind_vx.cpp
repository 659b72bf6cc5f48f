// ilsind_vx: the ILS cross-pointer indicator, with its middle-marker lamp. The localizer needle
// hangs from the top of the dial and the glide-slope needle swings from its left side; each
// follows its deviation at 2 units a frame and stops at 33 units either way. Without the main AC
// or without a signal a needle centres at 2 units a frame and its flag comes into view.

#include <cmath>

#include "instruments/navigation.h"

namespace tarnopel {

#define ILS_STATE(X)             \
  X(float, ils_loc_needle, 0.0f) \
  X(float, ils_gs_needle, 0.0f)
TARNOPEL_GAUGE_STATE(ilsind_vx, ILS_STATE)

namespace {

namespace nav = instruments::nav;
using kit::on;

constexpr float needle_step = 2.0f;
constexpr float needle_stop = 33.0f;
constexpr double localizer_scale = 0.26;
constexpr double glideslope_scale = 0.275;

namespace depth {
constexpr size_t day_first = 0, day_last = 3;  // face, needles, ring
constexpr size_t localizer_flag = 4, glide_path_flag = 5;
constexpr size_t night_first = 6, night_last = 9;
constexpr size_t night_localizer_flag = 10, night_glide_path_flag = 11;
constexpr size_t middle_marker = 12;
}  // namespace depth

// The needles stop at their ends; the stop is written back.
double localizer_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(state.ils_loc_needle, -needle_stop, needle_stop) + 90.0;
}
double glideslope_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(state.ils_gs_needle, -needle_stop, needle_stop);
}

constexpr kit::Needle ils_needle(uint32_t bitmap, PIXPOINT at, PIXPOINT centre, uint32_t flags,
                                 NEEDLE_UPDATE_CALLBACK value) {
  return kit::Needle{.bitmap = bitmap, .at = at, .flags = flags, .value = value, .pivot = centre};
}

constexpr PIXPOINT localizer_pivot{76, 17}, localizer_centre{-16, 2};
constexpr PIXPOINT glideslope_pivot{12, 80}, glideslope_centre{-18, 2};
constexpr PIXPOINT localizer_flag_at{72, 101}, glide_path_flag_at{99, 76};

// The ring carries the MARKER, LOCALIZER OR RANGE and GLIDE PATH legends.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 30464, .at = {0, 0}, .flags = nav::part},                          // 0
    ils_needle(30320, localizer_pivot, localizer_centre, nav::part, localizer_needle),            // 1
    ils_needle(30288, glideslope_pivot, glideslope_centre, nav::part, glideslope_needle),         // 2
    kit::Icon{.bitmap = 30496, .at = {0, 0}, .flags = nav::hidden_part},                          // 3 ring
    kit::Icon{.bitmap = 30560, .at = localizer_flag_at, .flags = nav::hidden_part},               // 4
    kit::Icon{.bitmap = 30528, .at = glide_path_flag_at, .flags = nav::hidden_part},              // 5
    kit::Icon{.bitmap = 30480, .at = {0, 0}, .flags = nav::bright_part},                          // 6 night face
    ils_needle(30336, localizer_pivot, localizer_centre, nav::bright_part, localizer_needle),     // 7
    ils_needle(30304, glideslope_pivot, glideslope_centre, nav::bright_part, glideslope_needle),  // 8
    kit::Icon{.bitmap = 30512, .at = {0, 0}, .flags = nav::bright_part},                          // 9 night ring
    kit::Icon{.bitmap = 30576, .at = localizer_flag_at, .flags = nav::bright_part},               // 10
    kit::Icon{.bitmap = 30544, .at = glide_path_flag_at, .flags = nav::bright_part},              // 11
    kit::Icon{.bitmap = 30592, .at = {2, 138}, .flags = nav::bright_part},                        // 12 middle marker
};

constinit auto boxes = kit::boxes(nullptr);

// 1. and 2. A needle follows its target 2 units a frame and takes it once within 2; without its
// signal the target is the centre.
void follow(float& needle, double target) {
  const double n = needle;
  if (target > n + needle_step)
    needle += needle_step;
  else if (target < n - needle_step)
    needle -= needle_step;
  else
    needle = static_cast<float>(target);
}

void frame() {
  const AircraftState& s = aircraft_state;
  const bool localizer_received = on(s.ac_main_powered) && services::token(nav::token_nav1_signal) > 0.0;
  const bool glideslope_received = on(s.ac_main_powered) && on(s.nav1_code_glideslope);
  follow(state.ils_loc_needle,
         localizer_received ? -services::token(nav::token_nav1_deviation) * localizer_scale : 0.0);  // 1
  follow(state.ils_gs_needle,
         glideslope_received ? services::token(nav::token_nav1_glideslope_deviation) * glideslope_scale : 0.0);  // 2
  chain.set_shown(depth::middle_marker, nav::marker_heard() == nav::middle_marker);                              // 3
  const bool at_night = nav::night();                                                                            // 4
  for (size_t d = depth::night_first; d <= depth::night_last; ++d) chain.set_shown(d, at_night);
  for (size_t d = depth::day_first; d <= depth::day_last; ++d) chain.set_shown(d, !at_night);
  chain.set_shown(depth::night_localizer_flag, at_night && !localizer_received);
  chain.set_shown(depth::night_glide_path_flag, at_night && !glideslope_received);
  chain.set_shown(depth::localizer_flag, !at_night && !localizer_received);
  chain.set_shown(depth::glide_path_flag, !at_night && !glideslope_received);
}

}  // namespace

constinit GAUGEHDR gauge_header_ilsind_vx = kit::header(GaugeId::ilsind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
