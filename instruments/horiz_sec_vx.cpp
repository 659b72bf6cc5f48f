// horiz_sec_vx: the standby horizon, with a vertical gyro of its own on the TADG supply and AC
// phases A and C. Without power the gyro topples, 1 degree a frame, to its rest at 30 degrees
// of bank to the left (-30) and 14.7 degrees of pitch; when power returns it re-erects at
// 1 degree a frame. Its failure flag shows while the gyro has no power or the host reports an
// attitude failure. The aircraft symbol is fixed. A click on the instrument opens or closes the
// pedestal window.

#include "instruments/flight_instruments.h"
#include "panels/panel_windows.h"

namespace tarnopel {

// standby_bank_display, standby_pitch_display: the attitude the ball shows, degrees.
// standby_bank_erecting, standby_pitch_erecting: the gyro is coming back from its rest.
#define HORIZ_SEC_STATE(X)              \
  X(double, standby_bank_display, 0.0)  \
  X(uint8_t, standby_bank_erecting, 0)  \
  X(double, standby_pitch_display, 0.0) \
  X(uint8_t, standby_pitch_erecting, 0)
TARNOPEL_GAUGE_STATE(horiz_sec_vx, HORIZ_SEC_STATE)

namespace {

constexpr uint32_t part = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;                    // 0x3
constexpr uint32_t night_image = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | part;               // 0x40000007
constexpr uint32_t badge = IMAGE_HIDDEN | IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE;  // 0x40004002
constexpr double ball_pitch_limit = 20.0;
constexpr double rest_pitch = -14.7;

namespace depth {
constexpr size_t flag = 4, night_face = 5, night_ball = 6, night_bank_pointer = 7, night_symbol = 8;
constexpr size_t night_flag = 9, pedestal_badge = 10;
}  // namespace depth

double ball_pitch(ELEMENT_SPRITE*) {
  return kit::clamp_in_place(state.standby_pitch_display, -ball_pitch_limit, ball_pitch_limit);
}
double ball_bank(ELEMENT_SPRITE*) { return state.standby_bank_display; }
double symbol_position(ELEMENT_MOVING_IMAGE*) { return 10.0; }  // the centre of its travel, always

constexpr kit::Sprite ball(uint32_t bitmap, uint32_t flags) {
  return kit::Sprite{.bitmap = bitmap,
                     .at = {53, 56},
                     .flags = flags,
                     .texture_centre = {169, 172},
                     .texture_scale_x = 0.5,
                     .texture_scale_y = 0.5,
                     .y = ball_pitch,
                     .scale_y = 2.0,
                     .angle = ball_bank,
                     .scale_angle = -1.0};
}

constexpr kit::Sprite bank_pointer(uint32_t bitmap, uint32_t flags) {
  return kit::Sprite{.bitmap = bitmap,
                     .at = {53, 56},
                     .flags = flags,
                     .texture_centre = {169, 172},
                     .angle = ball_bank,
                     .scale_angle = -1.0};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 8720, .at = {0, 0}, .flags = part},
    ball(8736, 0x80 | part),  // 0x83
    bank_pointer(8752, part),
    instruments::vertical_drum(8768, {92, 138}, part, symbol_position, 20.0),
    kit::Icon{.bitmap = 8784, .at = {266, 111}, .flags = IMAGE_HIDDEN | part},
    kit::Icon{.bitmap = 8832, .at = {0, 0}, .flags = night_image},
    ball(8960, night_image | 0x80),  // 0x40000087
    bank_pointer(8976, night_image),
    instruments::vertical_drum(8992, {92, 138}, night_image, symbol_position, 20.0),
    kit::Icon{.bitmap = 9008, .at = {266, 111}, .flags = night_image},
    kit::Icon{.bitmap = 9328, .at = {230, 155}, .flags = badge},
};

// 1. The failure flag, by day or by night.
void failure_flag(bool powered, bool at_night) {
  const bool in_view = instruments::host_attitude_failed() || !powered;
  chain.set_shown(depth::flag, in_view && !at_night);
  chain.set_shown(depth::night_flag, in_view && at_night);
}

// The gyro without power falls toward its rest at -30 degrees of bank: from right of 150
// degrees it runs on through +180 to -180 and up to -32, from elsewhere the short way.
void topple_bank(double& d) {
  if (d > -28.0 && d <= 150.0)
    d -= 1.0;
  else if (d > 150.0 && d < 180.0)
    d += 1.0;
  else if (d >= 179.9)
    d = -180.0;
  else if (d >= -180.0 && d < -32.0)
    d += 1.0;
  else
    d = -30.0;
}

// Re-erection toward the aircraft's bank b, 1 degree a frame; true once the display has come
// back (it then shows b). Toward a bank of 150 degrees or more the display runs down from its
// rest through -180, on from 179.9, until it is within 2 degrees above b.
bool erect_bank(double& d, double b) {
  if (b >= -180.0 && b < -32.5) {
    if (b - 2.0 > d) {
      d += 1.0;
      return false;
    }
  } else if (b >= 150.0 && b < 180.0) {
    if (d <= -180.0) {
      d = 179.9;
      return false;
    }
    if (d < b || d > b + 2.0) {
      d -= 1.0;
      return false;
    }
  } else if (b > -27.5) {
    if (b - 2.0 > d) {
      d += 1.0;
      return false;
    }
  }
  d = b;
  return true;
}

// 3. The gyro in pitch. Without power it falls to its rest from the side of the aircraft's
// pitch, and counts as erecting only once it rests there; within -17 .. -13 degrees of pitch it
// stays where it is.
void pitch_gyro(bool powered) {
  double& d = state.standby_pitch_display;
  const double p = services::token(instruments::token_pitch);
  if (powered) {
    if (!kit::on(state.standby_pitch_erecting)) {
      d = p;
    } else if (p - 2.0 > d) {
      d += 1.0;
    } else {
      d = p;
      state.standby_pitch_erecting = 0;
    }
    return;
  }
  const auto rest = [&] {
    d = rest_pitch;
    state.standby_pitch_erecting = 1;
  };
  if (p < -17.0) {
    if (d < -17.0)
      d += 1.0;
    else
      rest();
  } else if (p > -13.0) {
    if (d > -13.0)
      d -= 1.0;
    else
      rest();
  }
}

void frame() {
  const AircraftState& s = aircraft_state;
  const bool powered = kit::on(s.ac_phase_a_powered) && kit::on(s.ac_phase_c_powered) && kit::on(s.tadg_supply_on);
  const bool at_night = instruments::night();
  failure_flag(powered, at_night);
  // 2. The gyro in bank.
  instruments::gyro_axis<topple_bank, erect_bank>(state.standby_bank_display, state.standby_bank_erecting,
                                                  services::token(instruments::token_bank), powered);
  pitch_gyro(powered);
  // 4. The night face, ball, pointer and symbol.
  for (size_t d : {depth::night_face, depth::night_ball, depth::night_bank_pointer, depth::night_symbol}) {
    chain.set_shown(d, at_night);
  }
  // 5. The pedestal badge, while the crew wants the panel toggles shown.
  chain.set_shown(depth::pedestal_badge, kit::on(s.panel_toggle_icons_shown));
}

constinit auto boxes =
    kit::boxes("display/hide pedestal", kit::Box{.at = {207, 139},
                                                 .size = {212, 205},
                                                 .cursor = CURSOR_HAND,
                                                 .flags = MOUSE_LEFTSINGLE,
                                                 .function = kit::mouse<panels::toggle_window<panel_ident::pedestal>>});

}  // namespace

constinit GAUGEHDR gauge_header_horiz_sec_vx = kit::header(GaugeId::horiz_sec_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
