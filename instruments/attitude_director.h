// The captain's attitude director indicator: what fdadi_vx, which runs it, and fdadimini_vx, its
// copy on another window, share.
//
// The sphere and the bank pointer show the display values of a simulated vertical gyro, the
// aircraft symbol stands where the knob at the lower right sets it, and the two flight director
// command bars slide in from the shared fields of the flight director computer. Two flags swing
// into view over the sphere: FD (the command bars are not to be followed) and G (the gyro is not
// to be trusted); each is drawn twice, in view and stowed, and the needle value of both images
// says where the flag stands.
//
// fdadi_vx limits the sphere to 43 degrees of pitch and the knob to -10 .. 20 in place; the copy
// shows the values as they stand. The flight director computer, which runs in fdadi_vx's
// callback, puts the flags in view and stows them with set_fd_flag and set_gyro_flag.
//
//   constinit auto chain = instruments::adi_chain<instruments::limits_in_place>(night images...);
#pragma once

#include <cstddef>
#include <cstdint>

#include "instruments/flight_instruments.h"

// adi_symbol_offset: the knob's setting of the aircraft symbol, -10 to 10 in steps of 0.5.
// adi_symbol_y: where the symbol stands (10 at the centre of its 0..20 travel).
// adi_bank_display, adi_pitch_display: the attitude the sphere shows, degrees.
// adi_bank_erecting, adi_pitch_erecting: the gyro has toppled and not yet come back to the
// aircraft's attitude.
// fd_flag_shown, adi_gyro_flag_shown: the FD and gyro flags in view (1) or stowed (0).
#define ATTITUDE_DIRECTOR_STATE(X)  \
  X(float, adi_symbol_offset, 0.0f) \
  X(double, adi_symbol_y, 5.0)      \
  X(double, adi_bank_display, 0.0)  \
  X(uint8_t, adi_bank_erecting, 0)  \
  X(double, adi_pitch_display, 0.0) \
  X(uint8_t, adi_pitch_erecting, 0) \
  X(uint8_t, fd_flag_shown, 0)      \
  X(uint8_t, adi_gyro_flag_shown, 0)

namespace tarnopel::instruments {

TARNOPEL_INSTRUMENT_STATE(AttitudeDirector, attitude_director, ATTITUDE_DIRECTOR_STATE)

namespace adi_depth {
constexpr size_t face = 0, sphere = 1, bank_pointer = 2, symbol = 3;
constexpr size_t fd_flag_in_view = 4, fd_flag_stowed = 5, gyro_flag_in_view = 6, gyro_flag_stowed = 7;
constexpr size_t pitch_bar = 8, roll_bar = 9, knob_index = 10;
constexpr size_t night_face = 11, night_knob_index = 12;  // fdadi_vx only
}  // namespace adi_depth

// The sphere of pitch, the aircraft symbol knob: limited in place, or shown as they stand.
enum class Limits : uint8_t { in_place, none };

inline constexpr double sphere_pitch_limit = 43.0;
inline constexpr float knob_low = -10.0f, knob_high = 20.0f;

// The host fails the face, the sphere and the bank pointer with its attitude failure.
inline constexpr FAILURE_RECORD attitude_failures[] = {{8, 0}, {0, 0}};

// Where a flag needle points: the FD flag's table lists the flag in view first, the gyro
// flag's lists it stowed first, as the instrument has them.
inline constexpr NONLINEARITY fd_flag_swing[] = {{{163, 127}, 1.0}, {{163, 258}, 0.0}};
inline constexpr NONLINEARITY gyro_flag_swing[] = {{{163, 258}, 0.0}, {{163, 127}, 1.0}};
inline constexpr NONLINEARITY knob_dial[] = {
    {{262, 281}, -10.0}, {{254, 272}, -5.0}, {{249, 256}, 0.0},  {{255, 242}, 5.0},
    {{265, 233}, 10.0},  {{282, 231}, 15.0}, {{295, 237}, 20.0},
};

template <Limits L>
double sphere_pitch(ELEMENT_SPRITE*) {
  double& pitch = attitude_director.adi_pitch_display;
  if constexpr (L == Limits::in_place) return kit::clamp_in_place(pitch, -sphere_pitch_limit, sphere_pitch_limit);
  return pitch;
}

inline double sphere_bank(ELEMENT_SPRITE*) { return attitude_director.adi_bank_display; }
inline double symbol_position(ELEMENT_MOVING_IMAGE*) { return attitude_director.adi_symbol_y; }
inline double fd_flag_value(ELEMENT_NEEDLE*) { return attitude_director.fd_flag_shown; }
inline double gyro_flag_value(ELEMENT_NEEDLE*) { return attitude_director.adi_gyro_flag_shown; }
inline double pitch_bar_position(ELEMENT_MOVING_IMAGE*) { return aircraft_state.fd_pitch_bar_y; }
inline double roll_bar_position(ELEMENT_MOVING_IMAGE*) { return aircraft_state.fd_roll_bar_x; }

template <Limits L>
double knob_setting(ELEMENT_NEEDLE*) {
  float& offset = attitude_director.adi_symbol_offset;
  if constexpr (L == Limits::in_place) return kit::clamp_in_place(offset, knob_low, knob_high);
  return offset;
}

inline constexpr uint32_t unblended = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x4003

constexpr kit::Needle flag_needle(uint32_t bitmap, PIXPOINT pivot_on_face, PIXPOINT centre, bool hidden,
                                  NEEDLE_UPDATE_CALLBACK value, std::span<const NONLINEARITY> swing) {
  return kit::Needle{.bitmap = bitmap,
                     .at = pivot_on_face,
                     .flags = hidden ? IMAGE_HIDDEN | unblended : unblended,
                     .value = value,
                     .pivot = centre,
                     .calibration = swing};
}

// The index of the symbol knob, turning at most 6 degrees a frame.
template <Limits L>
constexpr kit::Needle knob_index(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {276, 258},
                     .flags = flags,
                     .value = knob_setting<L>,
                     .pivot = {4, 3},
                     .calibration = knob_dial,
                     .max_degrees_per_update = 6.0};
}

// The instrument's elements, depths 0 to 10, then the view's own (fdadi_vx's night images).
template <Limits L, typename... More>
constexpr auto adi_chain(More... more) {
  return kit::Chain{
      kit::StaticImage{.bitmap = 5488, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY, .failures = attitude_failures},
      kit::Sprite{.bitmap = 5504,
                  .at = {0, 0},
                  .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_TRANSPARENCY,  // 0x4001
                  .failures = attitude_failures,
                  .texture_centre = {163, 146},
                  .texture_scale_x = 0.33,
                  .texture_scale_y = 0.33,
                  .y = sphere_pitch<L>,
                  .scale_y = 1.0,
                  .angle = sphere_bank,
                  .scale_angle = -1.0},
      kit::Sprite{.bitmap = 5632,
                  .at = {0, 0},
                  .flags = IMAGE_NO_STATIC_BLENDING | 0x80 | IMAGE_USE_TRANSPARENCY,  // 0x4081
                  .failures = attitude_failures,
                  .texture_centre = {161, 148},
                  .angle = sphere_bank,
                  .scale_angle = -1.0},
      vertical_drum(5648, {26, 36}, unblended, symbol_position, 20.0),
      flag_needle(5664, {45, 245}, {-15, 19}, false, fd_flag_value, fd_flag_swing),
      flag_needle(28752, {45, 245}, {-15, 19}, true, fd_flag_value, fd_flag_swing),
      flag_needle(5680, {281, 245}, {-15, 49}, false, gyro_flag_value, gyro_flag_swing),
      flag_needle(28768, {281, 245}, {-15, 49}, true, gyro_flag_value, gyro_flag_swing),
      vertical_drum(5696, {27, 12}, unblended, pitch_bar_position, 12.0),
      kit::MovingImage{.bitmap = 5712,
                       .at = {27, 12},
                       .flags = unblended,
                       .x = roll_bar_position,
                       .range_x = {0.0, 12.0},
                       .y = fixed_axis,
                       .range_y = {0.0, 0.0}},
      knob_index<L>(5728, IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY),
      more...,
  };
}

// A flag drawn in view or stowed.
template <auto& Chain>
void show_flag(size_t in_view_depth, size_t stowed_depth, bool in_view) {
  Chain.set_shown(in_view_depth, in_view);
  Chain.set_shown(stowed_depth, !in_view);
}

template <auto& Chain>
void set_fd_flag(bool in_view) {
  show_flag<Chain>(adi_depth::fd_flag_in_view, adi_depth::fd_flag_stowed, in_view);
  attitude_director.fd_flag_shown = kit::flag(in_view);
}

template <auto& Chain>
void set_gyro_flag(bool in_view) {
  show_flag<Chain>(adi_depth::gyro_flag_in_view, adi_depth::gyro_flag_stowed, in_view);
  attitude_director.adi_gyro_flag_shown = kit::flag(in_view);
}

// A copy draws the flags where the director has put them.
template <auto& Chain>
void show_flags_as_set() {
  show_flag<Chain>(adi_depth::fd_flag_in_view, adi_depth::fd_flag_stowed, kit::on(attitude_director.fd_flag_shown));
  show_flag<Chain>(adi_depth::gyro_flag_in_view, adi_depth::gyro_flag_stowed,
                   kit::on(attitude_director.adi_gyro_flag_shown));
}

}  // namespace tarnopel::instruments
