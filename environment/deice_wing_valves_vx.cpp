// deice_wing_valves_vx: the left and right wing de-icing valves with their switches and
// position flags, and the host's structural de-icing.
//
// A valve opens by 1 a frame only in flight, with its side's main air valve fully open, the
// engine's bleed available and its bus (PP.21 left, PP.22 right); it closes by 2 a frame on
// its bus alone. The host's structural de-icing is a toggle: it is toggled on while a valve
// stands fully open on its bus and the host reads 0.0, and off once none does and the host
// reads anything above 0.0 (it reports its de-icing as non-zero on).

#include "environment/ice_panel.h"

namespace tarnopel {

// left_wing_deice_switch, right_wing_deice_switch: the valve switches, 0 off, 1 on.
#define DEICE_WING_VALVES_STATE(X)      \
  X(uint8_t, left_wing_deice_switch, 0) \
  X(uint8_t, right_wing_deice_switch, 0)
TARNOPEL_GAUGE_STATE(deice_wing_valves_vx, DEICE_WING_VALVES_STATE)

namespace {

using environment::flag_black;
using environment::flag_white;
using environment::picture;
using environment::toggle_down;
using environment::toggle_up;
using environment::valve_open;
using S = AircraftState;

constexpr uint32_t structural_deice_token = 0x389;  // non-zero on
constexpr uint32_t key_structural_deice_toggle = 0x10321;

struct WingSide {
  uint8_t State::*valve_switch;
  uint8_t S::*valve;
  uint8_t S::*main_air_valve;
  uint8_t S::*bleed_available;
  uint8_t S::*bus;
  size_t off_depth, on_depth;       // the switch pictures
  size_t black_depth, white_depth;  // the valve flags
};

constexpr WingSide left{.valve_switch = &State::left_wing_deice_switch,
                        .valve = &S::left_wing_deice_valve_pos,
                        .main_air_valve = &S::left_main_air_valve_pos,
                        .bleed_available = &S::engine_1_bleed_available,
                        .bus = &S::bus_pp21_powered,
                        .off_depth = 1,
                        .on_depth = 2,
                        .black_depth = 5,
                        .white_depth = 6};
constexpr WingSide right{.valve_switch = &State::right_wing_deice_switch,
                         .valve = &S::right_wing_deice_valve_pos,
                         .main_air_valve = &S::right_main_air_valve_pos,
                         .bleed_available = &S::engine_2_bleed_available,
                         .bus = &S::bus_pp22_powered,
                         .off_depth = 3,
                         .on_depth = 4,
                         .black_depth = 7,
                         .white_depth = 8};

constinit kit::Chain chain{
    environment::panel_face(21824),     picture(toggle_down, 17, 20, true),  // 1 left switch off
    picture(toggle_up, 17, 34, false),                                       // 2 left switch on
    picture(toggle_down, 64, 20, true),                                      // 3 right switch off
    picture(toggle_up, 64, 34, false),                                       // 4 right switch on
    picture(flag_black, 9, 85, false),                                       // 5 left valve shut
    picture(flag_white, 9, 85, false),                                       // 6 left valve open
    picture(flag_black, 61, 85, false),                                      // 7 right valve shut
    picture(flag_white, 61, 85, false),                                      // 8 right valve open
};

constinit auto boxes = kit::boxes(nullptr,  //
                                  environment::down_box<state.left_wing_deice_switch>(5, 8),
                                  environment::up_box<state.left_wing_deice_switch>(5, 37),
                                  environment::down_box<state.right_wing_deice_switch>(52, 8),
                                  environment::up_box<state.right_wing_deice_switch>(52, 37));

bool powered(const WingSide& w) { return kit::on(aircraft_state.*w.bus); }

// 2. and 3.
void work_valve(const WingSide& w, bool airborne) {
  AircraftState& s = aircraft_state;
  uint8_t& valve = s.*w.valve;
  const uint8_t position = state.*w.valve_switch;
  environment::show_toggle<chain>(w.off_depth, w.on_depth, position);
  if (position == 0) {
    if (powered(w)) environment::close_one_step(valve);
  } else if (position == 1) {
    if (airborne && s.*w.main_air_valve == valve_open && kit::on(s.*w.bleed_available) && powered(w))
      environment::open_one_step(valve);
  }
}

// 4.
void show_flags(const WingSide& w) {
  environment::show_valve_flags<chain>(w.black_depth, w.white_depth, aircraft_state.*w.valve, powered(w));
}

bool fully_open(const WingSide& w) { return aircraft_state.*w.valve == valve_open && powered(w); }

// 5.
void keep_host_structural_deice() {
  const bool wanted = fully_open(left) || fully_open(right);
  const double host = services::token(structural_deice_token);
  if (wanted ? host == 0.0 : host > 0.0) services::key_event(key_structural_deice_toggle, 0);
}

void frame() {
  // 1.
  const bool airborne = !environment::on_ground();
  work_valve(left, airborne);
  work_valve(right, airborne);
  show_flags(left);
  show_flags(right);
  keep_host_structural_deice();
}

}  // namespace

constinit GAUGEHDR gauge_header_deice_wing_valves_vx =
    kit::header(GaugeId::deice_wing_valves_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
