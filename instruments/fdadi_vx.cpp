// fdadi_vx: the captain's attitude director indicator. It runs the instrument's vertical gyro:
// while the TADG supply is live the sphere follows the host's attitude; without it the gyro
// topples, 1 degree a frame, to its rest at 60 degrees of bank and level pitch, and when the
// supply comes back it re-erects at 1 degree a frame, the way it turns from its rest, until it
// is back within 2 degrees of the aircraft's attitude. The gyro flag stows while the supply is
// live and the host reports no attitude failure. The knob at the lower right sets the aircraft
// symbol.
//
// The flight director computer runs in this gauge's callback, between the aircraft symbol and
// the gyro; it moves the command bars and puts the flags in view when the director has no power.

#include "autopilot/flight_director.h"
#include "instruments/attitude_director.h"

namespace tarnopel {

TARNOPEL_INSTRUMENT_FIELDS(fdadi_vx, instruments::attitude_director, ATTITUDE_DIRECTOR_STATE)

namespace {

using instruments::Limits;
namespace depth = instruments::adi_depth;

instruments::AttitudeDirector& adi = instruments::attitude_director;

constexpr uint32_t night_image =
    IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000007

constinit auto chain =
    instruments::adi_chain<Limits::in_place>(kit::Icon{.bitmap = 8288, .at = {0, 0}, .flags = night_image},
                                             instruments::knob_index<Limits::in_place>(8304, night_image));

// The computer sets the flags through the chain, so that the images move with the values.
constexpr autopilot::DirectorFlags director_flags{instruments::set_fd_flag<chain>, instruments::set_gyro_flag<chain>};

// 1. The aircraft symbol stands at the centre of its travel with the knob at 0.
void place_symbol() { adi.adi_symbol_y = 10.0 - 0.5 * static_cast<double>(adi.adi_symbol_offset); }

// 3. A host attitude failure puts both flags in view. Otherwise the live supply stows the gyro
// flag; without it the flight director computer has already put both flags in view.
void failure_flags(bool supply) {
  if (instruments::host_attitude_failed()) {
    instruments::set_gyro_flag<chain>(true);
    instruments::set_fd_flag<chain>(true);
  } else if (supply) {
    instruments::set_gyro_flag<chain>(false);
  }
}

// The gyro without power falls toward its rest at 60 degrees of bank: from beyond 120 degrees
// left wing down it runs on through -180 to +180 and down to 60, from elsewhere the short way.
void topple_bank(double& d) {
  if (d >= -180.0 && d < -120.0)
    d -= 1.0;
  else if (d < -180.0)
    d = 179.9;
  else if (d > 62.0 && d < 180.0)
    d -= 1.0;
  else if (d >= -120.0 && d < 58.0)
    d += 1.0;
  else
    d = 60.0;
}

// Re-erection toward the aircraft's bank b, 1 degree a frame, the way the gyro turns from its
// rest at 60 degrees; true once the display has come back (it then shows b). Toward a bank
// beyond 120 degrees the other way the display runs up through +180 and on from -180: the wrap
// is taken before the climb, or the display would climb past 180 for ever.
bool erect_bank(double& d, double b) {
  if (b > 62.0 && b < 180.0) {
    if (b - 2.0 > d) {
      d += 1.0;
      return false;
    }
  } else if (b >= -180.0 && b < -120.0) {
    if (d >= 179.9) {
      d = -180.0;
      return false;
    }
    if ((d > 0.0 && d > b) || (d >= -180.0 && b - 2.0 > d)) {
      d += 1.0;
      return false;
    }
  } else if (b >= -120.0 && b < 58.0) {
    if (b + 2.0 < d) {
      d -= 1.0;
      return false;
    }
  }
  d = b;
  return true;
}

// The pitch gyro without power falls to level.
void topple_pitch(double& d) {
  if (d > 2.0)
    d -= 1.0;
  else if (d < -2.0)
    d += 1.0;
  else
    d = 0.0;
}

// Re-erection toward the aircraft's pitch p, 1 degree a frame; within 2.5 degrees of level the
// display waits where it is, still erecting.
bool erect_pitch(double& d, double p) {
  if (p > 2.5) {
    if (p - 2.0 > d) {
      d += 1.0;
      return false;
    }
  } else if (p < -2.5) {
    if (p + 2.0 < d) {
      d -= 1.0;
      return false;
    }
  } else {
    return false;
  }
  d = p;
  return true;
}

// 6. The night face and knob index replace the day ones.
void night_images() {
  const bool at_night = instruments::night();
  chain.set_shown(depth::night_face, at_night);
  chain.set_shown(depth::night_knob_index, at_night);
  chain.set_shown(depth::face, !at_night);
  chain.set_shown(depth::knob_index, !at_night);
}

void frame() {
  const bool supply = kit::on(aircraft_state.tadg_supply_on);
  place_symbol();
  // 2. The flight director computer: the command bars, and the flags when the director has no
  // power or no command to give.
  autopilot::run_flight_director(director_flags);
  failure_flags(supply);
  // 4. and 5. The gyro in bank, then in pitch.
  instruments::gyro_axis<topple_bank, erect_bank>(adi.adi_bank_display, adi.adi_bank_erecting,
                                                  services::token(instruments::token_bank), supply);
  instruments::gyro_axis<topple_pitch, erect_pitch>(adi.adi_pitch_display, adi.adi_pitch_erecting,
                                                    services::token(instruments::token_pitch), supply);
  night_images();
}

// The symbol knob: the up arrow lowers the setting, the down arrow raises it, half a unit per
// repeat. The index needles lift a setting below -10 back to -10.
void symbol_knob_up() {
  float& offset = adi.adi_symbol_offset;
  offset = offset <= -19.5f ? -20.0f : offset - 0.5f;
}

void symbol_knob_down() {
  float& offset = adi.adi_symbol_offset;
  offset = offset >= 9.5f ? 10.0f : offset + 0.5f;
}

constinit auto boxes = kit::boxes(nullptr,
                                  kit::Box{.at = {235, 221},
                                           .size = {42, 71},
                                           .cursor = CURSOR_UPARROW,
                                           .flags = MOUSE_LEFT_REPEAT,
                                           .function = kit::mouse<symbol_knob_up>},
                                  kit::Box{.at = {277, 221},
                                           .size = {42, 71},
                                           .cursor = CURSOR_DOWNARROW,
                                           .flags = MOUSE_LEFT_REPEAT,
                                           .function = kit::mouse<symbol_knob_down>});

}  // namespace

constinit GAUGEHDR gauge_header_fdadi_vx = kit::header(GaugeId::fdadi_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
