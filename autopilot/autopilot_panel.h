// The autopilot control panel, ap_vx on the main panel and its copy apseul_vx on the
// autopilot-only window: the push-buttons, the pitch wheel and the turn knob, and every frame the
// autopilot's laws, flown through the host's autopilot.
//
// Modes. ENGAGE switches the host autopilot on; once airborne, pitch hold takes the present
// attitude and vertical speed. The lateral modes are HDG SEL (the heading bug), LOC-VOR (VOR
// tracking on the flight director's target heading, the host's GPS hold, or the host's approach
// hold on an ILS) and the turn knob, which flies a bank of up to 30 degrees through the ailerons
// and cancels the other two. The pitch modes are pitch hold with its wheel (0.4 degree a click),
// the two altitude holds HOLD and SOFT, and GLIDE P. on the flight director's glide-slope rate,
// with the elevator trim worked below 100 feet. Advancing a throttle to 0.95 during an ILS
// approach starts the go-around: heading hold on the bug and a pitch reference raised toward 10
// degrees while climbing slower than 2000 ft/min. While engaged the autopilot coordinates turns
// with the rudder from the ball, unless the host coordinates them itself. Switching the host
// autopilot off by any means clears every mode.
//
// The pitch laws fly through the host's altitude hold: it is given a vertical-speed reference
// and an altitude reference it never reaches (69000 ft climbing, 0 ft descending), so it flies
// the rate worked out here.
//
// ap_vx does all the per-frame work. apseul_vx shows the same lights from the same state, has its
// own wheel image, takes the same clicks, and engages the host's yaw damper with ENGAGE where
// ap_vx couples the rudder; only ap_vx's GLIDE P. re-arms the disconnect gong. A twin's unit is
// its data:
//
//   constexpr autopilot::PanelSide side{...};
//   constinit auto chain = autopilot::panel_chain(...the images above the lights...);
//   using Panel = autopilot::Panel<side, chain>;
//   ... Panel::boxes(), kit::on_update<Panel::frame>
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "autopilot/host_autopilot.h"

namespace tarnopel::autopilot {

// The pitch wheel's image: rolled up or down for three ticks after a click, else at rest.
struct WheelImage {
  uint8_t* up_clicked;
  uint8_t* down_clicked;
  uint8_t* timer_on;
  uint32_t* until_tick;
};

struct PanelSide {
  // ap_vx: runs the autopilot every frame, couples the rudder on ENGAGE and re-arms the
  // disconnect gong with GLIDE P. apseul_vx: mirrors the lights, engages the host's yaw damper.
  bool runs_the_autopilot;
  bool night_images;  // a night face, knob and wheel images (each wheel image's twin 3 deeper)
  size_t wheel_down, wheel_rest, wheel_up;
  size_t first_light;  // the six lights, in the order of `light`
  WheelImage wheel;
};

namespace light {
constexpr size_t hold = 0, glide_path = 1, loc_vor = 2, heading_select = 3, engage = 4, soft = 5, count = 6;
}  // namespace light

// The night images of ap_vx.
namespace night_depth {
constexpr size_t face = 1, day_knob = 9, knob = 10, wheel_offset = 3;
}  // namespace night_depth

// ---------------------------------------------------------------------------------------------
// The panel's images

inline constexpr uint32_t light_image = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;
inline constexpr uint32_t labels_image = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;

// The turn knob's pointer: selected bank -> the point of the face it aims at.
inline constexpr NONLINEARITY turn_knob_scale[] = {
    {{88, 4}, -40}, {{90, 2}, -25},  {{93, 0}, -20},  {{96, -2}, -15}, {{99, -3}, -10}, {{102, -4}, -5}, {{107, -5}, 0},
    {{112, -4}, 5}, {{115, -3}, 10}, {{118, -2}, 15}, {{121, 0}, 20},  {{124, 2}, 25},  {{126, 4}, 40},
};

inline double knob_bank(ELEMENT_NEEDLE*) { return static_cast<double>(aircraft_state.ap_turn_knob_bank); }

constexpr kit::Needle turn_knob(uint32_t bitmap, uint32_t flags) {
  return kit::Needle{.bitmap = bitmap,
                     .at = {108, 23},
                     .flags = flags,
                     .value = knob_bank,
                     .pivot = {23, 28},
                     .calibration = turn_knob_scale};
}

// The pitch wheel: rolled down, at rest, rolled up.
constexpr kit::Icon wheel_image(uint32_t bitmap, int32_t y, uint32_t flags) {
  return kit::Icon{.bitmap = bitmap, .at = {174, y}, .flags = flags};
}
constexpr int32_t wheel_down_y = 14, wheel_rest_y = 18, wheel_up_y = 33;

constexpr kit::Icon push_button_light(int32_t x, int32_t y) {
  return kit::Icon{.bitmap = 17760, .at = {x, y}, .flags = light_image};
}

// The images of a panel, then its six push-button lights.
template <typename... Above>
constexpr auto panel_chain(Above... above) {
  return kit::Chain{
      above...,
      push_button_light(147, 78),  // HOLD
      push_button_light(85, 78),   // GLIDE P.
      push_button_light(56, 78),   // LOC-VOR
      push_button_light(27, 48),   // HDG SEL
      push_button_light(27, 18),   // ENGAGE
      push_button_light(178, 78),  // SOFT
  };
}

// ---------------------------------------------------------------------------------------------
// The laws, as pure functions of their inputs

// Pitch hold: the vertical speed taken off per degree of pitch error, by the size of the error.
constexpr double pitch_gain(double error) {
  const double e = error < 0.0 ? -error : error;
  if (e >= 1.5) return 1500.0;
  if (e >= 1.0) return 1000.0;
  if (e >= 0.5) return 500.0;
  if (e >= 0.1) return 100.0;
  return 0.0;  // within 0.1 degree (or not a number)
}

// The vertical speed the host is given in GLIDE P.: whole hundreds rounded down once the
// command is 50 or more below one, so -750 goes as -800 and -740 as -740.
constexpr int32_t glide_path_rate(int32_t command) {
  const int64_t hundreds = 100 * static_cast<int64_t>(command / 100);
  if (command > hundreds - 50) return command;
  return static_cast<int32_t>(std::max<int64_t>(hundreds - 100, std::numeric_limits<int32_t>::min()));
}

// The aileron position that holds a bank selected with the turn knob (-30..30, not 0).
constexpr int32_t aileron_base_for(int32_t knob) {
  const int32_t k = knob < 0 ? -knob : knob;
  const int32_t base = k <= 5 ? 180 : k <= 10 ? 200 : k <= 15 ? 280 : k <= 20 ? 310 : k <= 25 ? 340 : 370;
  return knob < 0 ? -base : base;
}

// The aileron position sent to roll toward the knob's bank k from the present bank b: full
// aileron 15 degrees or more away, the base and a step that grows with the bank error.
constexpr int32_t aileron_command(int32_t knob, int32_t bank, int32_t base) {
  const int64_t k = knob, b = bank, s = base;
  int64_t value = s;
  if (b >= k + 15)
    value = 8000;
  else if (b <= k - 15)
    value = -8000;
  else if (b >= k + 10)
    value = s + 6000;
  else if (b <= k - 10)
    value = s - 6000;
  else if (b >= k + 5)
    value = s + 3000;
  else if (b <= k - 5)
    value = s - 3000;
  else if (b >= k + 1)
    value = s + 1000;
  else if (b <= k - 1)
    value = s - 1000;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The rudder from the ball, with the bank at 5 degrees or more: 100 a frame against the ball,
// up to 5000 for a ball within 20, up to 12000 beyond; a centred ball brings it back.
constexpr int32_t toward_neutral(int32_t rudder) {
  return rudder > 100 ? rudder - 100 : rudder < -100 ? rudder + 100 : 0;
}

constexpr int32_t rudder_step(int32_t rudder, double ball) {
  if (ball >= -20.0 && ball < -5.0) return rudder > 5000 ? rudder : rudder + 100;
  if (ball < -20.0) return rudder > 12000 ? rudder : rudder + 100;
  if (ball > 5.0 && ball <= 20.0) return rudder < -5000 ? rudder : rudder - 100;
  if (ball > 20.0) return rudder < -12000 ? rudder : rudder - 100;
  return toward_neutral(rudder);
}

// The go-around raises the pitch reference slowly at first, faster from 2 degrees, slowly again
// from 7.5, and holds it at 10.
constexpr double go_around_pitch(double reference) {
  if (reference < 2.0) return reference + 0.001;
  if (reference < 7.5) return reference + 0.01;
  if (reference < 10.0) return reference + 0.001;
  return 10.0;
}

inline int32_t knob_step(int32_t bank, int32_t step) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(bank) + step, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------------------------------------
// The host autopilot as read at the top of the frame

struct HostHolds {
  double master, altitude_hold, heading_hold, nav_hold, approach_hold, glideslope_hold, wing_leveller;
  double bank_360, on_ground, vertical_speed;

  bool on() const { return master == 1.0; }
  bool reads_off() const { return master == 0.0; }
  bool airborne() const { return on_ground == 0.0; }
  double vertical_speed_fpm() const { return vertical_speed / raw_per_fpm; }
};

inline HostHolds read_host_holds() {
  return HostHolds{
      .master = services::token(token::master),
      .altitude_hold = services::token(token::altitude_hold),
      .heading_hold = services::token(token::heading_hold),
      .nav_hold = services::token(token::nav_hold),
      .approach_hold = services::token(token::approach_hold),
      .glideslope_hold = services::token(token::glideslope_hold),
      .wing_leveller = services::token(token::wing_leveller),
      .bank_360 = services::token(token::bank_360),
      .on_ground = services::token(token::on_ground),
      .vertical_speed = services::token(token::vertical_speed),
  };
}

// Releases the host holds that read on.
inline void release_holds_that_are_on(const HostHolds& h) {
  if (h.wing_leveller == 1.0) send(key::wing_leveller_off);
  if (h.heading_hold == 1.0) send(key::heading_hold_off);
  if (h.nav_hold == 1.0) {
    send(key::nav_hold_off);
    send(key::approach_hold_off);
  }
  if (h.glideslope_hold == 1.0 || h.approach_hold == 1.0) send(key::glideslope_hold_off);
}

inline bool knob_centred() { return !kit::on(aircraft_state.ap_turn_knob_off_centre); }

inline bool throttle_advanced() {
  return services::token(token::throttle_1) >= 0.95 || services::token(token::throttle_2) >= 0.95;
}

inline bool ils_tuned() {
  return kit::on(aircraft_state.nav1_code_localizer) || kit::on(aircraft_state.nav1_code_glideslope);
}

// ---------------------------------------------------------------------------------------------
// The push-buttons and the turn knob that both panels take alike

// The modes the crew selects, cleared when the autopilot is disengaged: HDG SEL, LOC-VOR, both
// altitude holds, GLIDE P. and the turn knob.
inline void clear_selected_modes() {
  AircraftState& s = aircraft_state;
  s.ap_heading_select = 0;
  s.ap_nav_mode = 0;
  s.ap_alt_hold = 0;
  s.ap_alt_soft = 0;
  s.ap_glide_path = 0;
  s.ap_turn_knob_off_centre = 0;
  s.ap_turn_knob_bank = 0;
}

// The turn knob out of its detent cancels the other lateral modes and GLIDE P.
inline void cancel_lateral_modes() {
  AircraftState& s = aircraft_state;
  s.ap_heading_select = 0;
  s.ap_nav_mode = 0;
  s.ap_glide_path = 0;
}

inline void turn_knob_by(int32_t step) {
  AircraftState& s = aircraft_state;
  send(key::wing_leveller_off);
  send(key::heading_hold_off);
  cancel_lateral_modes();
  send(key::nav_hold_off);
  send(key::glideslope_hold_off);
  s.ap_turn_knob_bank = knob_step(s.ap_turn_knob_bank, step);
  s.ap_turn_knob_off_centre = 1;
}

// The left turn works without the autopilot being available; the right turn needs it.
inline void turn_knob_left() {
  if (host_autopilot_on()) turn_knob_by(-5);
}

inline void turn_knob_right() {
  if (host_autopilot_on() && available()) turn_knob_by(+5);
}

// Back in the detent the host's wing leveller takes over.
inline void turn_knob_centre() {
  AircraftState& s = aircraft_state;
  if (!(host_autopilot_on() && available())) return;
  send(key::heading_hold_off);
  cancel_lateral_modes();
  send(key::nav_hold_off);
  send(key::glideslope_hold_off);
  send(key::wing_leveller_on);
  s.ap_turn_knob_bank = 0;
  s.ap_turn_knob_off_centre = 0;
}

inline void heading_select_button() {
  AircraftState& s = aircraft_state;
  const bool on = host_autopilot_on();
  if (on && s.ap_heading_select == 0 && available() && knob_centred()) {
    s.ap_heading_select = 1;
    send(key::heading_hold);
    send(key::wing_leveller_off);
    s.ap_glide_path = 0;
  } else if (on && s.ap_heading_select == 1 && available()) {
    s.ap_heading_select = 0;
    send(key::wing_leveller_on);
  }
}

// LOC-VOR engages the host's GPS hold when the host navigates by GPS, its approach hold with an
// ILS tuned, and otherwise VOR tracking through the heading hold on the flight director's target
// heading (the heading bug's heading stays while HDG SEL flies it).
inline void loc_vor_button() {
  AircraftState& s = aircraft_state;
  const bool on = host_autopilot_on();
  if (on && s.ap_nav_mode == 0 && available() && knob_centred()) {
    if (services::token(token::gps_nav_source) == 1.0) {
      s.ap_nav_mode = 2;
      send(key::gps_hold_on);
      send(key::wing_leveller_off);
    } else if (ils_tuned()) {
      s.ap_nav_mode = 3;
      send(key::approach_hold_on);
      send(key::wing_leveller_off);
    } else {
      s.ap_nav_mode = 1;
      if (!kit::on(s.ap_heading_select)) send(key::heading_bug, s.fd_nav_target_heading);
      send(key::heading_hold);
      send(key::wing_leveller_off);
    }
  } else if (on && s.ap_nav_mode != 0) {
    s.ap_nav_mode = 0;
    s.ap_glide_path = 0;
    send(key::nav_hold_off);
    send(key::approach_hold_off);
    if (!kit::on(s.ap_heading_select)) send(key::heading_hold_off);
  }
}

// HOLD and SOFT each end the other and, once the flight director has the glide slope, GLIDE P.
inline void hold_button() {
  AircraftState& s = aircraft_state;
  const bool on = host_autopilot_on();
  if (on && s.ap_alt_hold == 0 && available()) {
    s.ap_alt_soft = 0;
    s.ap_alt_hold = 1;
    if (s.fd_glideslope_state > 0) s.ap_glide_path = 0;
  } else if (on && s.ap_alt_hold == 1 && available()) {
    s.ap_alt_capture = 0;
    s.ap_alt_hold = 0;
  }
}

inline void soft_button() {
  AircraftState& s = aircraft_state;
  const bool on = host_autopilot_on();
  if (on && s.ap_alt_soft == 0 && available()) {
    s.ap_alt_capture = 0;
    s.ap_alt_hold = 0;
    s.ap_alt_soft = 1;
    if (s.fd_glideslope_state > 0) s.ap_glide_path = 0;
  } else if (on && s.ap_alt_soft == 1 && available()) {
    s.ap_alt_soft = 0;
  }
}

// ---------------------------------------------------------------------------------------------
// A panel

template <const PanelSide& Side, auto& Chain>
struct Panel {
  static constexpr bool acts = Side.runs_the_autopilot;

  static void show(size_t which) { Chain.show(Side.first_light + which); }
  static void hide(size_t which) { Chain.hide(Side.first_light + which); }

  // --- Mouse -----------------------------------------------------------------------------------

  // The wheel returns to pitch hold, moving its reference 0.4 degree a click.
  template <int Direction>
  static void roll_wheel() {
    AircraftState& s = aircraft_state;
    *(Direction > 0 ? Side.wheel.up_clicked : Side.wheel.down_clicked) = 1;
    if (host_autopilot_on() && s.ap_pitch_hold == 1 && s.ap_available == 1) {
      s.ap_alt_hold = 0;
      s.ap_alt_soft = 0;
      s.ap_alt_capture = 0;
      s.ap_pitch_reference += 0.4 * Direction;
      s.ap_glide_path = 0;
    }
  }

  // Disengaging with ENGAGE gives the host's heading bug the cockpit's, clears every mode and
  // ap_was_engaged, so that the disconnect monitor gives no warning.
  static void engage_button() {
    AircraftState& s = aircraft_state;
    if (host_autopilot_reads_off() && s.ap_available == 1) {
      send(key::master_on);
      if constexpr (acts)
        s.ap_rudder_coordination = 1;
      else
        send(key::yaw_damper_on);
      s.ap_was_engaged = 1;
    } else if (host_autopilot_on()) {
      send(key::master_off);
      if constexpr (acts)
        s.ap_rudder_coordination = 0;
      else
        send(key::yaw_damper_off);
      send(key::heading_bug, static_cast<int32_t>(s.heading_bug_deg));
      s.ap_was_engaged = 0;
      clear_selected_modes();
      release_every_hold();
    }
  }

  // GLIDE P. arms the localizer with it.
  static void glide_path_button() {
    AircraftState& s = aircraft_state;
    if constexpr (acts) s.ap_gong_inhibited = 0;
    const bool on = host_autopilot_on();
    if (on && s.ap_glide_path == 0 && available() && knob_centred()) {
      s.ap_glide_path = 1;
      send(key::wing_leveller_off);
      s.ap_glide_path_latched = 1;
      s.ap_nav_mode = 3;
    } else if (on && s.ap_glide_path == 1) {
      s.ap_glide_path = 0;
      s.ap_glide_path_latched = 0;
    }
  }

  static constexpr kit::Box box(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t cursor, MOUSE_FUNCTION f) {
    return kit::Box{.at = {x, y}, .size = {w, h}, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = f};
  }

  static constexpr auto boxes() {
    return kit::boxes(nullptr,  //
                      box(162, 12, 32, 24, CURSOR_DOWNARROW, kit::mouse<roll_wheel<-1>>),
                      box(162, 37, 32, 27, CURSOR_UPARROW, kit::mouse<roll_wheel<+1>>),
                      box(60, 0, 34, 46, CURSOR_DOWNARROW, kit::mouse<turn_knob_left>),
                      box(94, 0, 28, 46, CURSOR_HAND, kit::mouse<turn_knob_centre>),
                      box(122, 0, 34, 46, CURSOR_UPARROW, kit::mouse<turn_knob_right>),
                      box(27, 18, 18, 14, CURSOR_HAND, kit::mouse<engage_button>),
                      box(27, 48, 18, 14, CURSOR_HAND, kit::mouse<heading_select_button>),
                      box(56, 78, 18, 14, CURSOR_HAND, kit::mouse<loc_vor_button>),
                      box(85, 78, 18, 14, CURSOR_HAND, kit::mouse<glide_path_button>),
                      box(147, 78, 18, 14, CURSOR_HAND, kit::mouse<hold_button>),
                      box(178, 78, 18, 14, CURSOR_HAND, kit::mouse<soft_button>));
  }

  // --- The frame -------------------------------------------------------------------------------
  // apseul_vx runs the same steps for their lights and its wheel, without their actions.

  // 1.
  static void night_face() {
    if constexpr (Side.night_images) {
      const bool night = kit::on(aircraft_state.panel_night_lighting_on);
      Chain.set_shown(night_depth::face, night);
      Chain.set_shown(night_depth::knob, night);
      Chain.set_shown(night_depth::day_knob, !night);
    }
  }

  // 2. HDG SEL lasts only while the host's heading hold is on.
  static void follow_heading_hold(const HostHolds& h) {
    if constexpr (acts) {
      if (h.heading_hold == 0.0) aircraft_state.ap_heading_select = 0;
    }
  }

  // 3. Pitch hold engages, airborne, on the present attitude and vertical speed.
  static void engage_pitch_hold(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (h.on() && s.ap_pitch_hold == 0 && available() && h.airborne() && s.ap_glide_path == 0) {
      show(light::engage);
      if constexpr (acts) {
        send(key::altitude_hold_on);
        s.ap_vs_command = whole(h.vertical_speed_fpm());
        s.ap_pitch_reference = -services::token(token::pitch);
        s.ap_pitch_settled = 0;
        s.ap_pitch_hold = 1;
        s.ap_rudder_coordination = 1;
      }
    } else {
      hide(light::engage);  // shown again in step 11
    }
  }

  // 4. Pitch hold: the vertical speed less the pitch error times a gain. Within 0.1 degree the
  // present rate is taken once. The host's altitude reference is put beyond reach in the
  // direction of the present rate.
  static bool pitch_hold_law_applies(const HostHolds& h) {
    const AircraftState& s = aircraft_state;
    return s.ap_pitch_hold == 1 && s.ap_alt_hold == 0 && s.ap_alt_soft == 0 && s.ap_glide_path == 0 && available() &&
           h.airborne();
  }

  static void pitch_hold_law(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    hide(light::hold);
    hide(light::soft);
    if constexpr (acts) {
      const double e = -services::token(token::pitch) - s.ap_pitch_reference;
      s.ap_pitch_error = e;
      const double v = h.vertical_speed_fpm();
      const double gain = pitch_gain(e);
      if (gain > 0.0) {
        s.ap_vs_command = whole(v - e * gain);
      } else if (e > -0.1 && e < 0.1 && !kit::on(s.ap_pitch_settled)) {
        s.ap_vs_command = whole(v);
        s.ap_pitch_settled = 1;
      }
      const double altitude = services::token(token::altitude);
      if (v > 0.0) {
        s.ap_altitude_reference = whole(altitude);
        send(key::altitude_reference, 69000);
        send(key::vertical_speed_reference, s.ap_vs_command);
      } else if (v < 0.0) {
        s.ap_altitude_reference = whole(altitude);
        send(key::altitude_reference, 0);
        send(key::vertical_speed_reference, s.ap_vs_command);
      } else if (v == 0.0) {
        send(key::altitude_reference, whole(altitude));
        send(key::vertical_speed_reference, s.ap_vs_command);
      }
    }
  }

  // 5. An altitude hold levels off on the altitude of its first frame; the pitch reference
  // follows the attitude, so that pitch hold takes over smoothly.
  static void capture_altitude(double window_ft) {
    AircraftState& s = aircraft_state;
    const double altitude = services::token(token::altitude);
    if (s.ap_alt_capture == 0) {
      s.ap_altitude_reference = whole(altitude);
      s.ap_vs_command = 0;
      send(key::vertical_speed_reference, 0);
      s.ap_alt_capture = 1;
    }
    s.ap_pitch_reference = -services::token(token::pitch);
    s.ap_pitch_settled = 0;
    if (s.ap_alt_capture == 1) {
      send(key::altitude_reference, s.ap_altitude_reference);
      if (std::fabs(altitude - s.ap_altitude_reference) < window_ft) s.ap_alt_capture = 2;
    }
  }

  static void altitude_holds() {
    const AircraftState& s = aircraft_state;
    if (s.ap_alt_soft == 1 && available()) {
      show(light::soft);
      if constexpr (acts) capture_altitude(1.5);
    }
    if (s.ap_alt_hold == 1 && available()) {
      show(light::hold);
      if constexpr (acts) capture_altitude(0.5);
    }
  }

  // 6.
  static void altitude_lights(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (s.ap_alt_hold == 0) {
      hide(light::hold);
      if constexpr (acts) {
        if (s.ap_alt_soft == 0) s.ap_alt_capture = 0;
      }
    }
    if (s.ap_alt_soft == 0) {
      hide(light::soft);
      if constexpr (acts) {
        if (s.ap_alt_hold == 0) s.ap_alt_capture = 0;
      }
    }
    if (h.altitude_hold == 0.0) {
      hide(light::hold);
      hide(light::soft);
    }
  }

  // 7. HDG SEL gives way to VOR tracking once the flight director steers on the course.
  static void heading_select(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if constexpr (acts) {
      if (s.fd_nav_steering == 1 && s.ap_nav_mode == 1) s.ap_heading_select = 0;
    }
    if (h.on() && s.ap_heading_select == 1 && available()) {
      show(light::heading_select);
      if constexpr (acts) send(key::heading_bug, static_cast<int32_t>(s.heading_bug_deg));
    } else {
      hide(light::heading_select);
    }
  }

  // 8. The go-around climb, while a throttle stays at 0.95: the navigation holds released, the
  // pitch reference raised while climbing slower than 2000 ft/min.
  static void go_around_climb(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    const bool advanced = throttle_advanced();
    if (s.ap_go_around == 1 && available() && advanced) {
      if (h.wing_leveller == 1.0) send(key::wing_leveller_off);
      if (h.nav_hold == 1.0) {
        send(key::nav_hold_off);
        send(key::approach_hold_off);
      }
      if (h.glideslope_hold == 1.0 || h.approach_hold == 1.0) send(key::glideslope_hold_off);
      s.ap_nav_mode = 0;
      if (h.heading_hold == 1.0) send(key::heading_hold);
      s.ap_glide_path = 0;
      s.ap_glide_path_latched = 0;
      const double climb_fpm = h.vertical_speed * 3.281 * 60.0 / 256.0;
      if (climb_fpm < 2000.0) s.ap_pitch_reference = go_around_pitch(s.ap_pitch_reference);
    }
    if (!advanced) s.ap_go_around = 0;
  }

  // 9. LOC-VOR, every frame while the mode lasts. On an ILS, a throttle at 0.95 starts the
  // go-around: the approach released, HDG SEL on the bug.
  static void start_go_around() {
    AircraftState& s = aircraft_state;
    s.ap_go_around = 1;
    send(key::nav_hold_off);
    send(key::approach_hold_off);
    send(key::glideslope_hold_off);
    s.ap_nav_mode = 0;
    s.ap_heading_select = 1;
    send(key::heading_hold);
    send(key::wing_leveller_off);
    s.ap_glide_path = 0;
    s.ap_glide_path_latched = 0;
  }

  static void loc_vor(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (!(h.on() && s.ap_nav_mode > 0 && available())) {
      hide(light::loc_vor);
      return;
    }
    show(light::loc_vor);
    if constexpr (acts) {
      if (services::token(token::gps_nav_source) == 1.0) {
        send(key::gps_hold_on);
        s.ap_nav_mode = 2;
      } else if (ils_tuned()) {
        if (throttle_advanced() && services::token(token::go_around_block) == 0.0) {
          start_go_around();
        } else {
          send(key::nav_hold_off);
          send(key::approach_hold_on);
          s.ap_nav_mode = 3;
        }
      } else {
        send(key::nav_hold_off);
        s.ap_nav_mode = 1;
      }
      // VOR tracking steers through the host's heading hold on the computer's heading. The
      // hold's event switches it, so it goes out only while the hold reads off: sent every
      // frame, it would switch the host's heading hold on and off 18 times a second.
      if (s.ap_nav_mode == 1 && s.fd_nav_steering == 1) {
        s.ap_heading_select = 0;
        send(key::heading_bug, s.fd_nav_target_heading);
        if (h.heading_hold == 0.0) send(key::heading_hold);
      }
    }
  }

  // 10. GLIDE P. flies the flight director's glide-slope rate: below 500 ft corrected by the
  // deviation, below 100 ft as it stands, with the elevator trim worked by the attitude; above
  // 500 ft 100 ft/min against a rate more than 20 ft/min off. On the ground the trim is set.
  static void trim_by_pitch() {
    const double p = services::token(token::pitch);
    if (p <= -1.2)
      send(key::trim_step_nose_high);
    else if (p < -0.3)
      send(key::elevator_trim_set, 0);
    else if (p >= -0.3)
      send(key::trim_step_nose_low);
  }

  static void glide_path(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (!(h.on() && s.ap_glide_path == 1 && available())) {
      hide(light::glide_path);
      return;
    }
    show(light::glide_path);
    if constexpr (acts) {
      if (s.fd_glideslope_state > 0) {
        s.ap_alt_hold = 0;
        s.ap_alt_soft = 0;
      }
      const double height_ft = services::token(token::radio_height) * 3.281;
      const double t = s.fd_target_vs / raw_per_fpm;
      const double v = h.vertical_speed_fpm();
      if (height_ft <= 100.0) {
        s.ap_vs_command = whole(t);
        trim_by_pitch();
      } else if (height_ft <= 500.0) {
        s.ap_vs_command = whole(t - 10.0 * services::token(token::glideslope_deviation));
      } else if (v > t + 20.0) {
        s.ap_vs_command = whole(t - 100.0);
      } else if (v < t - 20.0) {
        s.ap_vs_command = whole(t + 100.0);
      } else {
        s.ap_vs_command = whole(t);
      }
      send(key::altitude_reference, 0);
      send(key::vertical_speed_reference, glide_path_rate(s.ap_vs_command));
      if (h.on_ground == 1.0) {
        const double trim = std::trunc(services::token(token::elevator_trim_value)) + 100.0;
        s.ap_ground_trim_value = trim > 3000.0 ? kit::saturate<int32_t>(trim) : 3000;
        send(key::elevator_trim_set, s.ap_ground_trim_value);
      }
    }
  }

  // 11.
  static void engage_light(const HostHolds& h) {
    if (h.on() && available()) show(light::engage);
  }

  // 12. Without availability the host autopilot is switched off and its holds released.
  static void drop_out(const HostHolds& h) {
    if (available()) return;
    if (h.on()) send(key::master_off);
    release_holds_that_are_on(h);
  }

  // 13. The host autopilot off, by any means, clears every mode.
  static void clear_modes(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (!h.reads_off()) return;
    if constexpr (acts) {
      s.ap_pitch_hold = 0;
      clear_selected_modes();
      *Side.wheel.timer_on = 0;
      *Side.wheel.until_tick = 0;
      *Side.wheel.up_clicked = 0;
      *Side.wheel.down_clicked = 0;
      if (s.ap_rudder_state == 1) s.ap_rudder_state = 2;
      release_holds_that_are_on(h);
    }
    for (size_t l = 0; l < light::count; ++l) hide(l);
    if constexpr (acts) s.ap_rudder_coordination = 0;
  }

  // 14. The bank in whole degrees; the host's 0..360 reading outside 0..359 leaves it.
  static void bank_whole(const HostHolds& h) {
    const double b = h.bank_360;
    if (b >= 180.0 && b <= 359.0)
      aircraft_state.ap_bank_whole = whole(360.0 - b);
    else if (b >= 0.0 && b < 180.0)
      aircraft_state.ap_bank_whole = whole(-b);
  }

  // 15. With the knob centred the host's wing leveller holds the wings level unless one of its
  // lateral holds flies.
  static void knob_centred_lateral(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    if (!(h.on() && knob_centred() && available())) return;
    if (h.heading_hold == 0.0 && h.nav_hold == 0.0 && h.approach_hold == 0.0) {
      send(key::wing_leveller_on);
      s.ap_turn_knob_bank = 0;
    } else if (h.heading_hold == 1.0 || h.nav_hold == 1.0 || h.approach_hold == 1.0) {
      send(key::wing_leveller_off);
      s.ap_turn_knob_bank = 0;
    }
  }

  // 16. and 17. The turn knob flies its bank through the ailerons.
  static void turn_knob_aileron(const HostHolds& h) {
    AircraftState& s = aircraft_state;
    s.ap_turn_knob_bank = std::clamp(s.ap_turn_knob_bank, -30, 30);
    if (s.ap_turn_knob_bank != 0) s.ap_aileron_base = aileron_base_for(s.ap_turn_knob_bank);
    if (kit::on(s.ap_turn_knob_off_centre) && h.on())
      send(key::aileron, aileron_command(s.ap_turn_knob_bank, s.ap_bank_whole, s.ap_aileron_base));
  }

  // 18. The wheel shows a click rolled for three ticks.
  static bool still_rolled(uint8_t& clicked, double tick) {
    const WheelImage& w = Side.wheel;
    if (!kit::on(*w.timer_on)) {
      *w.until_tick = kit::saturate<uint32_t>(std::trunc(tick + 3.0));
      *w.timer_on = 1;
    }
    if (static_cast<double>(*w.until_tick) > tick) return true;
    clicked = 0;
    *w.timer_on = 0;
    *w.until_tick = 0;
    return false;
  }

  static void wheel_image() {
    const WheelImage& w = Side.wheel;
    const double tick = services::token(token::ticks);
    size_t shown = Side.wheel_rest;
    if (kit::on(*w.up_clicked)) {
      if (still_rolled(*w.up_clicked, tick)) shown = Side.wheel_up;
    } else if (kit::on(*w.down_clicked)) {
      if (still_rolled(*w.down_clicked, tick)) shown = Side.wheel_down;
    }
    const bool night = Side.night_images && kit::on(aircraft_state.panel_night_lighting_on);
    for (size_t d : {Side.wheel_down, Side.wheel_rest, Side.wheel_up}) {
      Chain.set_shown(d, !night && d == shown);
      if constexpr (Side.night_images) Chain.set_shown(d + night_depth::wheel_offset, night && d == shown);
    }
  }

  // 19. Turn coordination: the rudder follows the ball in a turn and returns to neutral once the
  // wings are within 5 degrees of level or the autopilot is off.
  static void turn_coordination() {
    AircraftState& s = aircraft_state;
    s.auto_coordination_result = services::calculator("(A:AUTO COORDINATION,bool)");
    if (s.ap_rudder_coordination == 1 && s.auto_coordination_result != 1.0) {
      s.ap_rudder_state = 1;
      const double bank = services::token(token::bank);
      if (bank >= 5.0 || bank <= -5.0) {
        s.ap_rudder_value = rudder_step(s.ap_rudder_value, services::token(token::ball));
        send(key::rudder, s.ap_rudder_value);
      } else if (bank > -5.0 && bank < 5.0) {
        s.ap_rudder_state = 2;
      }
    }
    if (s.ap_rudder_state == 2) {
      s.ap_rudder_value = toward_neutral(s.ap_rudder_value);
      send(key::rudder, s.ap_rudder_value);
      if (s.ap_rudder_value == 0) s.ap_rudder_state = 0;
    }
  }

  static void frame() {
    night_face();                           // 1
    const HostHolds h = read_host_holds();  // 2
    follow_heading_hold(h);
    engage_pitch_hold(h);  // 3
    if (pitch_hold_law_applies(h))
      pitch_hold_law(h);  // 4
    else
      altitude_holds();                      // 5
    altitude_lights(h);                      // 6
    heading_select(h);                       // 7
    if constexpr (acts) go_around_climb(h);  // 8
    loc_vor(h);                              // 9
    glide_path(h);                           // 10
    engage_light(h);                         // 11
    if constexpr (acts) drop_out(h);         // 12
    clear_modes(h);                          // 13
    if constexpr (acts) {
      bank_whole(h);            // 14
      knob_centred_lateral(h);  // 15
      turn_knob_aileron(h);     // 16, 17
    }
    wheel_image();                            // 18
    if constexpr (acts) turn_coordination();  // 19
  }
};

}  // namespace tarnopel::autopilot
