// The six electrical meters of the overhead panel: two battery ammeters, two generator
// ammeters, the DC and the AC voltmeter. They share one movement: needle 544 pivoted at the
// centre of a 137 mm dial, turning at most 6 degrees a frame, and the unit caption at the lower
// left. Each meter's unit gives its dial, its caption, the shared value it reads, the range of
// its scale and the calibration of the scale.
//
// A meter has no gauge callback and no box: the needle's own callback does the work. It pins
// the shared value to the scale's ends and writes the pinned value back, so a meter whose
// source runs past the scale leaves the value where the needle stops.
//
//   constexpr NONLINEARITY dial[] = {{{7, 50}, 0}, ...};
//   constinit kit::Chain chain{electrical::meter_dial(640),
//                              electrical::meter_needle<&AircraftState::gen1_current, 0, 60>(dial),
//                              electrical::meter_caption(624)};
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::electrical {

// The value the needle shows: the shared field Member of aircraft_state, limited to Low..High
// in place.
template <auto Member, auto Low, auto High>
double meter_needle_value(ELEMENT_NEEDLE*) {
  auto& field = aircraft_state.*Member;
  using T = std::remove_reference_t<decltype(field)>;
  static_assert(Low >= std::numeric_limits<T>::min() && High <= std::numeric_limits<T>::max() && Low < High,
                "the scale must fit the field it shows");
  return kit::clamp_in_place<T>(field, static_cast<T>(Low), static_cast<T>(High));
}

constexpr kit::StaticImage meter_dial(uint32_t bitmap) {
  return kit::StaticImage{.bitmap = bitmap, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY};
}

template <auto Member, auto Low, auto High>
constexpr kit::Needle meter_needle(std::span<const NONLINEARITY> calibration) {
  return kit::Needle{.bitmap = 544,
                     .at = {67, 83},
                     .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY,  // 0x4003
                     .value = meter_needle_value<Member, Low, High>,
                     .pivot = {-1, 3},
                     .calibration = calibration,
                     .max_degrees_per_update = 6.0};
}

constexpr kit::Icon meter_caption(uint32_t bitmap) {
  return kit::Icon{.bitmap = bitmap, .at = {5, 75}, .flags = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY};
}

// The two generator ammeters read the same 0..60 A scale.
inline constexpr NONLINEARITY generator_ammeter_scale[] = {
    {{7, 50}, 0}, {{33, 26}, 15}, {{67, 16}, 30}, {{103, 27}, 45}, {{127, 51}, 60},
};

}  // namespace tarnopel::electrical
