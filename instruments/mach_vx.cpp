// mach_vx: the Machmeter. The needle rises at most 0.010 Mach a frame and falls at once; while
// the host reports the instrument failed it winds down to zero, and it comes back at the same
// rate once the failure clears. Below about Mach 0.15 it rests at the top of the dial.

#include "instruments/airspeed.h"

namespace tarnopel {

// Both in thousandths of Mach.
#define MACH_STATE(X)         \
  X(double, mach_target, 0.0) \
  X(double, mach_needle, 0.0)
TARNOPEL_GAUGE_STATE(mach_vx, MACH_STATE)

namespace {

constexpr uint32_t token_mach = 0x40;
constexpr uint32_t token_failed = 0x112;

constexpr double needle_step = 10.0;  // thousandths of Mach a frame

inline constexpr NONLINEARITY mach_scale[] = {
    {{93, 3}, 0},      {{93, 3}, 150},   {{127, 12}, 300}, {{175, 60}, 400}, {{175, 129}, 500},
    {{127, 176}, 600}, {{59, 177}, 700}, {{10, 128}, 800}, {{10, 60}, 900},  {{59, 11}, 1000},
};

double needle_value(ELEMENT_NEEDLE*) { return kit::clamp_in_place(state.mach_needle, 0.0, 1000.0); }

constexpr kit::Needle mach_needle(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {93, 93},
                     .flags = flags,
                     .value = needle_value,
                     .pivot = {29, 10},
                     .calibration = mach_scale};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 9824, .at = {0, 0}, .flags = instruments::dial_face},  // 0
    mach_needle(9792, instruments::dial_face),                                        // 1
    kit::Icon{.bitmap = 9840, .at = {0, 0}, .flags = instruments::night_face},        // 2
    mach_needle(9808, instruments::night_face),                                       // 3
};

constinit auto boxes = kit::boxes(nullptr);

void frame() {
  // 1. The host's Mach number in its own scale.
  const double mach_raw = services::token(token_mach);
  const bool failed = services::token_int(token_failed) == 1;
  state.mach_target = mach_raw > 3000.0 ? mach_raw / 20.0 - 5.0 : 0.0;

  // 2. The needle.
  if (!failed) {
    state.mach_needle =
        state.mach_target - needle_step > state.mach_needle ? state.mach_needle + needle_step : state.mach_target;
  } else {
    state.mach_needle = state.mach_needle > needle_step ? state.mach_needle - needle_step : 0.0;
  }

  // 3. Night images.
  const bool at_night = instruments::night();
  chain.set_shown(2, at_night);
  chain.set_shown(3, at_night);
}

}  // namespace

constinit GAUGEHDR gauge_header_mach_vx = kit::header(GaugeId::mach_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
