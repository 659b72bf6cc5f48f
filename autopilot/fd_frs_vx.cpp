// fd_frs_vx: the flight director mode selector. A drum of four modes (GO AROUND, ALT HOLD,
// ILS-VOR, APPROACH), the ILS-VOR lever (left, centre or right sense), the HEADING push-button
// and a pitch wheel each side, both setting the pitch attitude the pitch bar asks for. The
// selector only holds the pilot's choice; the flight director computer in fdadi_vx reads it
// every frame. Its callback shows the drum as it stands, by day or by night, and turns the
// wheels.
//
// fd_mode_selector holds the drum and the lever together: 1 GO AROUND, 2 ALT HOLD (the lever
// as fd_lever_position keeps it), 3 ILS-VOR centre, 4 APPROACH, 5 ILS-VOR left, 6 ILS-VOR
// right.

#include <cstddef>
#include <cstdint>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// fd_wheel_image_phase: the wheels' image, 0 or 1, turned by every wheel click.
#define FD_FRS_STATE(X) X(uint8_t, fd_wheel_image_phase, 0)
TARNOPEL_GAUGE_STATE(fd_frs_vx, FD_FRS_STATE)

namespace {

AircraftState& s = aircraft_state;

namespace position {
constexpr uint8_t go_around = 1, altitude_hold = 2, ils_vor = 3, approach = 4, ils_vor_left = 5, ils_vor_right = 6;
}
namespace lever {
constexpr uint8_t centre = 0, right = 1, left = 2;
}

namespace depth {
constexpr size_t ils_vor = 1, ils_vor_right = 2, ils_vor_left = 3, approach = 4, altitude_hold = 5, go_around = 6;
constexpr size_t left_wheel = 7, right_wheel = 9;  // phase 0; phase 1 one deeper
constexpr size_t altitude_hold_left = 11, altitude_hold_right = 12;
constexpr size_t night_panel = 13;
constexpr size_t night = 13;  // every day image has its night twin 13 deeper
}  // namespace depth

constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;
constexpr uint32_t night_part = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;  // 0x7, hidden

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 16928, .at = {0, 0}, .flags = part},
    kit::Icon{.bitmap = 16992, .at = {26, 12}, .flags = part},          // 1 ILS-VOR, lever centre
    kit::Icon{.bitmap = 17408, .at = {26, 12}, .flags = hidden_part},   // 2 ILS-VOR, lever right
    kit::Icon{.bitmap = 17264, .at = {26, 12}, .flags = hidden_part},   // 3 ILS-VOR, lever left
    kit::Icon{.bitmap = 16896, .at = {26, 12}, .flags = hidden_part},   // 4 APPROACH
    kit::Icon{.bitmap = 16752, .at = {26, 0}, .flags = hidden_part},    // 5 ALT HOLD, lever centre
    kit::Icon{.bitmap = 16960, .at = {26, 10}, .flags = hidden_part},   // 6 GO AROUND
    kit::Icon{.bitmap = 17024, .at = {8, 12}, .flags = part},           // 7 left wheel, phase 0
    kit::Icon{.bitmap = 17168, .at = {8, 12}, .flags = hidden_part},    // 8 left wheel, phase 1
    kit::Icon{.bitmap = 17200, .at = {109, 12}, .flags = part},         // 9 right wheel, phase 0
    kit::Icon{.bitmap = 17232, .at = {109, 12}, .flags = hidden_part},  // 10 right wheel, phase 1
    kit::Icon{.bitmap = 28688, .at = {26, 0}, .flags = hidden_part},    // 11 ALT HOLD, lever left
    kit::Icon{.bitmap = 28720, .at = {26, 0}, .flags = hidden_part},    // 12 ALT HOLD, lever right
    kit::Icon{.bitmap = 16944, .at = {0, 0}, .flags = night_part},      // 13 night panel
    kit::Icon{.bitmap = 17008, .at = {26, 12}, .flags = night_part},    // 14 to 19: night drum
    kit::Icon{.bitmap = 17424, .at = {26, 12}, .flags = night_part},
    kit::Icon{.bitmap = 17280, .at = {26, 12}, .flags = night_part},
    kit::Icon{.bitmap = 16912, .at = {26, 12}, .flags = night_part},
    kit::Icon{.bitmap = 16768, .at = {26, 0}, .flags = night_part},
    kit::Icon{.bitmap = 16976, .at = {26, 10}, .flags = night_part},
    kit::Icon{.bitmap = 17152, .at = {8, 12}, .flags = night_part},  // 20 to 23: night wheels
    kit::Icon{.bitmap = 17184, .at = {8, 12}, .flags = night_part},
    kit::Icon{.bitmap = 17216, .at = {109, 12}, .flags = night_part},
    kit::Icon{.bitmap = 17248, .at = {109, 12}, .flags = night_part},
    kit::Icon{.bitmap = 28704, .at = {26, 0}, .flags = night_part},  // 24, 25: night ALT HOLD left, right
    kit::Icon{.bitmap = 28736, .at = {26, 0}, .flags = night_part},
};

bool at_night() { return kit::on(s.panel_night_lighting_on); }

// 1. The night panel.
void night_panel() { chain.set_shown(depth::night_panel, at_night()); }

// 2. The drum as it stands, the one image of sixteen.
size_t drum_image() {
  switch (s.fd_mode_selector) {
    case position::go_around: return depth::go_around;
    case position::altitude_hold:
      if (s.fd_lever_position == lever::right) return depth::altitude_hold_right;
      if (s.fd_lever_position == lever::left) return depth::altitude_hold_left;
      return depth::altitude_hold;
    case position::ils_vor: return depth::ils_vor;
    case position::approach: return depth::approach;
    case position::ils_vor_left: return depth::ils_vor_left;
    default: return depth::ils_vor_right;
  }
}

void show_drum() {
  const size_t day = drum_image();
  const size_t image = at_night() ? day + depth::night : day;
  chain.show_only({1, 2, 3, 4, 5, 6, 11, 12, 14, 15, 16, 17, 18, 19, 24, 25}, image);
}

// 3. Both wheels turn together, whichever was clicked.
void show_wheels() {
  const size_t phase = state.fd_wheel_image_phase == 1 ? 1 : 0;
  const size_t shift = at_night() ? depth::night : 0;
  const size_t left = depth::left_wheel + phase + shift;
  const size_t right = depth::right_wheel + phase + shift;
  for (size_t d : {7, 8, 9, 10, 20, 21, 22, 23}) chain.set_shown(d, d == left || d == right);
}

void frame() {
  night_panel();
  show_drum();
  show_wheels();
}

// The wheels set the pitch in whole degrees, 23 either way.
constexpr double wheel_limit = 23.0;

void turn_wheel_image() { state.fd_wheel_image_phase = state.fd_wheel_image_phase == 1 ? 0 : 1; }

void wheel_nose_down() {
  double& pitch = s.fd_pitch_wheel;
  pitch = pitch - 1.0 <= -wheel_limit ? -wheel_limit : pitch - 1.0;
  turn_wheel_image();
}

void wheel_nose_up() {
  double& pitch = s.fd_pitch_wheel;
  pitch = pitch + 1.0 >= wheel_limit ? wheel_limit : pitch + 1.0;
  turn_wheel_image();
}

// The drum, one step a click, from GO AROUND at the top to APPROACH at the bottom. Leaving an
// ILS-VOR position for ALT HOLD keeps the lever where it was; coming back takes it up again.
void drum_up() {
  uint8_t& p = s.fd_mode_selector;
  switch (p) {
    case position::altitude_hold:
      s.fd_heading_engaged = 0;
      p = position::go_around;
      break;
    case position::ils_vor:
      p = position::altitude_hold;
      s.fd_lever_position = lever::centre;
      break;
    case position::approach: p = position::ils_vor_right; break;
    case position::ils_vor_left:
      p = position::altitude_hold;
      s.fd_lever_position = lever::left;
      break;
    case position::ils_vor_right:
      p = position::altitude_hold;
      s.fd_lever_position = lever::right;
      break;
    default: break;
  }
}

void drum_down() {
  uint8_t& p = s.fd_mode_selector;
  switch (p) {
    case position::go_around:
      s.fd_lever_position = lever::centre;
      p = position::altitude_hold;
      break;
    case position::altitude_hold:
      p = s.fd_lever_position == lever::right  ? position::ils_vor_right
          : s.fd_lever_position == lever::left ? position::ils_vor_left
                                               : position::ils_vor;
      break;
    case position::ils_vor:
      s.fd_heading_engaged = 0;
      p = position::approach;
      break;
    case position::ils_vor_left:
    case position::ils_vor_right: p = position::approach; break;
    default: break;
  }
}

// The lever in ILS-VOR moves the drum's position; in ALT HOLD it only sets the lever. Every
// move of the lever, even one that leaves it where it is in ALT HOLD, drops HEADING; at its
// stop in ILS-VOR, and in GO AROUND and APPROACH, the lever does nothing.
struct LeverSide {
  uint8_t position;           // ILS-VOR with the lever this side
  uint8_t opposite_position;  // and the other side
  uint8_t lever;              // the lever this side in ALT HOLD
  uint8_t opposite_lever;
};
constexpr LeverSide left_side{position::ils_vor_left, position::ils_vor_right, lever::left, lever::right};
constexpr LeverSide right_side{position::ils_vor_right, position::ils_vor_left, lever::right, lever::left};

template <const LeverSide& side>
void move_lever() {
  uint8_t& p = s.fd_mode_selector;
  uint8_t& l = s.fd_lever_position;
  if (p == position::ils_vor) {
    p = side.position;
  } else if (p == side.opposite_position) {
    p = position::ils_vor;
  } else if (p == position::altitude_hold && l <= lever::left) {
    l = l == side.opposite_lever ? lever::centre : side.lever;
  } else {
    return;
  }
  s.fd_heading_engaged = 0;
}

// HEADING steers the roll bar to the bug in ALT HOLD and ILS-VOR centre only.
void heading_button() {
  const uint8_t p = s.fd_mode_selector;
  if (p == position::altitude_hold || p == position::ils_vor) s.fd_heading_engaged = s.fd_heading_engaged == 1 ? 0 : 1;
}

constexpr kit::Box wheel_box(PIXPOINT at, uint32_t cursor, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = {26, 47}, .cursor = cursor, .flags = MOUSE_LEFT_REPEAT, .function = function};
}

constexpr kit::Box click_box(PIXPOINT at, PIXPOINT size, uint32_t cursor, MOUSE_FUNCTION function) {
  return kit::Box{.at = at, .size = size, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = function};
}

// The lower part of the drum-down area covers the top of the HEADING push-button; being listed
// first, the drum takes a click there.
constinit auto boxes = kit::boxes(nullptr, wheel_box({3, 0}, CURSOR_DOWNARROW, kit::mouse<wheel_nose_down>),
                                  wheel_box({106, 0}, CURSOR_DOWNARROW, kit::mouse<wheel_nose_down>),
                                  wheel_box({3, 47}, CURSOR_UPARROW, kit::mouse<wheel_nose_up>),
                                  wheel_box({106, 47}, CURSOR_UPARROW, kit::mouse<wheel_nose_up>),
                                  click_box({46, 0}, {43, 31}, CURSOR_UPARROW, kit::mouse<drum_up>),
                                  click_box({46, 31}, {43, 31}, CURSOR_DOWNARROW, kit::mouse<drum_down>),
                                  click_box({29, 12}, {17, 25}, CURSOR_DOWNARROW, kit::mouse<move_lever<left_side>>),
                                  click_box({89, 12}, {17, 25}, CURSOR_UPARROW, kit::mouse<move_lever<right_side>>),
                                  click_box({53, 54}, {29, 29}, CURSOR_HAND, kit::mouse<heading_button>));

}  // namespace

constinit GAUGEHDR gauge_header_fd_frs_vx = kit::header(GaugeId::fd_frs_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
