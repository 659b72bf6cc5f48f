// The four fuel quantity dials: left and right main tanks (0 to 7000 kg) and left and right
// auxiliary tanks (0 to 12000 kg), fuel_qtty_main_left_vx ... fuel_qtty_aux_right_vx.
//
// Every frame a dial works out its tank contents in kilograms from the host's tank tokens; the
// main dials publish theirs for the pump automation and the low-contents lights. On the main
// instrument AC the needle follows: it climbs 500 kg a frame toward a quantity more than 100 kg
// above it and drops at once to a lower one. Without that supply the needle stays where it is.
//
// A test push-button (fuel_testsw_*) drives the needle up to full scale, 100 kg a frame on a main
// dial and 250 kg on an auxiliary one, and back down 250 kg a frame to the contents; then the
// dial reads normally again. A test asked for without instrument supply waits for the supply.
//
// A dial's unit is its data and its private state:
//
//   TARNOPEL_GAUGE_STATE(fuel_qtty_main_left_vx, FUEL_QTTY_MAIN_STATE)
//   constexpr fuel::Dial dial{...};
//   constinit auto chain = fuel::qtty_chain<dial, state>();
//   ... kit::on_update<fuel::qtty_update<dial, state, chain>>
#pragma once

#include <cstdint>
#include <span>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel::fuel {

// Private state of a main dial: the quantity shown (kg), the test request and the test phase
// (0 rising, 1 falling).
#define FUEL_QTTY_MAIN_STATE(X)    \
  X(double, qtty_shown_kg, 0.0)    \
  X(uint8_t, qtty_test_request, 0) \
  X(uint8_t, qtty_test_phase, 0)
// An auxiliary dial also keeps the contents it computed (kg).
#define FUEL_QTTY_AUX_STATE(X) FUEL_QTTY_MAIN_STATE(X) X(double, qtty_contents_kg, 0.0)

// The test push-buttons ask their dial for a test.
void request_main_left_test();
void request_aux_left_test();
void request_aux_right_test();

enum class Tanks : uint8_t { main, auxiliary };

struct Tank {
  uint32_t capacity_token;
  uint32_t level_token;
};

struct Dial {
  Tanks tanks;
  Tank a, b;
  double AircraftState::*published;  // main dials: where the contents go
  uint32_t face, night_face;
  std::span<const NONLINEARITY> calibration;
  double full_scale_kg;
  double test_rise_kg;  // a frame, while the test drives the needle up
};

inline constexpr double test_fall_kg = 250.0;  // a frame, while the test brings the needle back
inline constexpr double follow_kg = 500.0;     // a frame, toward a higher quantity
inline constexpr double lag_band_kg = 100.0;

// The host's tank levels: 83886.08 counts are 1 %.
inline constexpr double level_counts_per_percent = 83886.08;
inline constexpr uint32_t fuel_weight_token = 0x132;  // pounds a gallon
// The host's centre tank, which an auxiliary dial reads while the second of its tanks is empty:
// its level, and its capacity (above 0 when the aircraft has one).
inline constexpr uint32_t fallback_level_token = 0x121;
inline constexpr uint32_t fallback_capacity_token = 0x122;

// kg -> the point the needle aims at.
inline constexpr NONLINEARITY main_scale[] = {
    {{39, 103}, 0},   {{9, 78}, 1000},   {{5, 39}, 2000},   {{39, 9}, 3000},
    {{70, 14}, 4000}, {{101, 29}, 5000}, {{104, 70}, 6000}, {{78, 101}, 7000},
};
inline constexpr NONLINEARITY aux_scale[] = {
    {{37, 102}, 0},   {{5, 71}, 2000},    {{11, 26}, 4000},  {{49, 3}, 6000},
    {{91, 17}, 8000}, {{105, 60}, 10000}, {{81, 98}, 12000},
};

// The contents are reckoned as capacity x 3.84 units of this many kilograms: the 3.84 cancels,
// leaving the host's gallons at its pounds a gallon, in kilograms.
inline double mass_factor() { return services::token(fuel_weight_token) / 3.84 * 0.453; }

// A main tank: the fuller of its two host tanks.
inline double main_contents_kg(const Dial& dial) {
  const double level_a = services::token(dial.a.level_token);
  const double level_b = services::token(dial.b.level_token);
  const bool use_a = level_a > level_b;
  const double capacity = services::token(use_a ? dial.a.capacity_token : dial.b.capacity_token);
  const double level = use_a ? level_a : level_b;
  return capacity * 3.84 * (level / level_counts_per_percent) / 100.0 * mass_factor();
}

// An auxiliary tank: the emptier of the two host tanks while the second holds fuel, read on a
// tenth; else the centre tank's level in percent, a hundred times over, when the aircraft has
// one; else the last contents stand.
inline void aux_contents_kg(const Dial& dial, double& contents) {
  const double level_b = services::token(dial.b.level_token);
  if (level_b > 0.0) {
    const double level_a = services::token(dial.a.level_token);
    const bool use_b = level_b < level_a;
    const double capacity = services::token(use_b ? dial.b.capacity_token : dial.a.capacity_token);
    const double level = use_b ? level_b : level_a;
    contents = capacity * 3.84 * (level / level_counts_per_percent) / 10.0 * mass_factor();
  } else if (services::token(fallback_capacity_token) > 0.0) {
    contents = services::token(fallback_level_token) / level_counts_per_percent * 100.0;
  }
}

// The needle toward the contents, or through its test.
template <typename State>
void drive_needle(State& st, double contents, const Dial& dial) {
  double& shown = st.qtty_shown_kg;
  if (st.qtty_test_request == 1) {
    if (st.qtty_test_phase == 0) {
      if (shown < dial.full_scale_kg)
        shown += dial.test_rise_kg;
      else
        st.qtty_test_phase = 1;
    } else if (contents + lag_band_kg < shown) {
      shown -= test_fall_kg;
    } else {
      shown = contents;
      st.qtty_test_request = 0;
      st.qtty_test_phase = 0;
    }
  } else if (shown < contents - lag_band_kg) {
    shown += follow_kg;
  } else {
    shown = contents;
  }
}

template <const Dial& D, auto& St>
double qtty_needle(ELEMENT_NEEDLE*) {
  return kit::clamp_in_place(St.qtty_shown_kg, 0.0, D.full_scale_kg);
}

inline constexpr uint32_t qtty_shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
inline constexpr uint32_t qtty_hidden_image = IMAGE_HIDDEN | qtty_shown_image;          // 0x40000003

constexpr kit::Needle qtty_needle_element(uint32_t bitmap, const Dial& dial, NEEDLE_UPDATE_CALLBACK value,
                                          uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {54, 54},
                     .flags = flags,
                     .value = value,
                     .pivot = {6, 3},
                     .calibration = dial.calibration,
                     .max_degrees_per_update = 6.0};
}

namespace qtty_depth {
constexpr size_t needle = 1, night_face = 2, night_needle = 3;
}

template <const Dial& D, auto& St>
constexpr auto qtty_chain() {
  return kit::Chain{
      kit::StaticImage{.bitmap = D.face, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0 face
      qtty_needle_element(13184, D, qtty_needle<D, St>, qtty_shown_image),                // 1 needle
      kit::Icon{.bitmap = D.night_face, .at = {0, 0}, .flags = qtty_hidden_image},        // 2 night face
      qtty_needle_element(13312, D, qtty_needle<D, St>, qtty_hidden_image),               // 3 night needle
  };
}

template <const Dial& D, auto& St, auto& Chain>
void qtty_update() {
  AircraftState& s = aircraft_state;
  double contents = 0.0;
  if constexpr (D.tanks == Tanks::main) {
    s.*D.published = main_contents_kg(D);
    contents = s.*D.published;
  } else {
    aux_contents_kg(D, St.qtty_contents_kg);
    contents = St.qtty_contents_kg;
  }
  if (s.ac_main_instr_powered == 1) drive_needle(St, contents, D);
  const bool by_night = s.panel_night_lighting_on == 1;
  Chain.set_shown(qtty_depth::night_face, by_night);
  Chain.set_shown(qtty_depth::night_needle, by_night);
}

}  // namespace tarnopel::fuel
