// The pilot's flights of tests/pilot_session.h, each from a freshly loaded cockpit, written
// against the cockpit's boxes (gauge pixels). Each checks, as it goes, that the aircraft did what
// the flight says, and throws when it did not.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

#include "tests/pilot_session.h"

namespace tarnopel_test::flights {

namespace token {
inline constexpr uint32_t hours = 0x3;
inline constexpr uint32_t on_ground = 0x3c;
inline constexpr uint32_t airspeed = 0x3d;
inline constexpr uint32_t altitude = 0x4a;
inline constexpr uint32_t throttle_1 = 0x22e, throttle_2 = 0x238;
inline constexpr uint32_t fuel_lever_1 = 0x230, fuel_lever_2 = 0x23a;
inline constexpr uint32_t engine_1 = 0x271, engine_2 = 0x284;
inline constexpr uint32_t gear_left = 0x14d;
inline constexpr uint32_t flaps_left = 0x38b;
inline constexpr uint32_t autopilot_master = 0x67;
}  // namespace token

inline constexpr uint32_t key_elevator = 0x11010;  // the simulator's own input: the yoke
inline constexpr uint32_t key_brakes = 0x11000;    // ... both brake pedals

// Runs frames until `done` holds, at most `limit`; false when it never did.
inline bool frames_until(Session& s, int limit, const std::function<bool()>& done) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    s.frames(1);
  }
  return done();
}

// The load panel asks for the start configuration; the pilot chooses one.
inline void choose_start(Session& s, bool easy) {
  s.frames(2);
  s.require(s.state("startup_sequence_step") == 0, "the cockpit waits for the start configuration");
  s.click("panload", easy ? 400 : 100, 100);  // "EASY START" on the right half, "COLD START" on the left
  s.frames(12);
  s.require(s.state("startup_sequence_step") == 11, "the start configuration is applied");
}

// From cold and dark to both engines at idle, by the cockpit's switches alone: the electrical
// network, the start power, the booster pumps, the HP cocks, each engine's start.
inline void cold_start_by_clicks(Session& s) {
  choose_start(s, false);
  s.require(s.state("elec_master_selector") == 0 && s.state("bus_pp11_powered") == 0, "cold and dark");

  s.click("elec_mas_sw_vx", 95, 30);  // "RESEAU BORD"
  s.click("tadg_sw_vx", 35, 35);      // the TADG supply on, its guard closed
  s.click("elec_conv_vx", 10, 38);    // standby converter: automatic
  s.click("elec_conv_vx", 45, 50);    // main converter: 1
  s.click("elec_conv_vx", 130, 48);   // converter 2 on
  s.frames(2);
  s.require(s.state("bus_pp11_powered") == 1, "PP.11 on the batteries");

  s.click("commut_batt_vx", 55, 170);  // the commutator through the centre to start
  s.click("commut_batt_vx", 60, 290);
  s.click("fuel_pumps_lh_vx", 19, 10);  // left pump C on, D on, A and B automatic
  s.click("fuel_pumps_lh_vx", 50, 55);
  s.click("fuel_pumps_lh_vx", 50, 35);
  s.click("fuel_pumps_lh_vx", 19, 80);
  s.click("fuel_pumps_rh_vx", 50, 10);  // right, the mirror
  s.click("fuel_pumps_rh_vx", 19, 55);
  s.click("fuel_pumps_rh_vx", 19, 35);
  s.click("fuel_pumps_rh_vx", 50, 80);
  s.frames(51);
  s.require(s.state("start_bus_voltage") == 130, "start power on the batteries in series");
  s.require(s.state("fuel_press_left") >= 250 && s.state("fuel_press_right") >= 250, "feed pressure");

  s.click("doors_ind_vx", 25, 40);  // the forward door opened and shut again
  s.frames(3);
  s.click("doors_ind_vx", 25, 40);
  s.click("fuel_valves_rh_vx", 50, 80);  // the right fuel valve shut and opened again
  s.frames(3);
  s.click("fuel_valves_rh_vx", 50, 40);
  s.frames(3);
  s.click("thr_hpbp_left_vx", 75, 250);  // HP cocks open: the levers forward to idle
  s.click("thr_hpbp_right_vx", 25, 250);
  s.frames(2);
  s.require(s.token(token::fuel_lever_1) == 1 && s.token(token::fuel_lever_2) == 1, "the host's fuel levers on");

  s.click("engstart_vx", 15, 20);  // start selector: engine 1
  s.click("engstart_vx", 38, 62);  // start master switch on
  s.frames(1);
  s.click("engstart_vx", 84, 75);  // the push-button
  s.require(frames_until(s, 400, [&] { return s.token(token::engine_1) == 55; }), "engine 1 at idle");
  s.click("engstart_vx", 75, 20);  // engine 2
  s.click("engstart_vx", 84, 75);
  s.require(frames_until(s, 400, [&] { return s.token(token::engine_2) == 55; }), "engine 2 at idle");

  s.click("commut_batt_vx", 55, 170);  // the commutator back to normal
  s.click("commut_batt_vx", 60, 40);
  s.click("engstart_vx", 45, 20);  // start selector to the centre, start master switch off
  s.click("engstart_vx", 38, 87);
  s.frames(10);
  s.require(s.state("gen1_online") == 1 && s.state("gen2_online") == 1, "both generators on line");
}

// The load panel's easy start: the aircraft puts itself in its running configuration and starts
// both engines.
inline void easy_start(Session& s) {
  choose_start(s, true);
  s.require(frames_until(s, 800, [&] { return s.token(token::engine_1) == 55 && s.token(token::engine_2) == 55; }),
            "both engines at idle");
  s.frames(20);
  s.require(s.state("gen1_online") == 1 && s.state("gen2_online") == 1, "both generators on line");
  s.require(s.state("elec_master_selector") == 2, "the network on board");
}

// The cabin and the lights for the flight, the radios tuned, the autopilot made ready.
inline void before_take_off(Session& s) {
  s.click("lights_nav_vx", 70, 60);     // navigation lights steady
  s.click("lights_beacon_vx", 90, 60);  // beacon on
  s.click("deice_pitotsw_vx", 50, 70);  // pitot heat, both
  s.click("deice_pitotsw_vx", 120, 70);
  s.click("airc_valve_left_vx", 110, 124);  // air conditioning valves open
  s.click("airc_valve_right_vx", 28, 124);
  s.click("synch_sw_vx", 40, 10);          // the synchronizer on
  s.click("lights_taxi_vx", 20, 55);       // taxi lights on
  s.click("lights_land_vx", 70, 75);       // one landing light out and on
  s.click("lights_nac_vx", 100, 55);       // the exit lighting on
  s.click("fuel_heat_vx", 80, 58);         // the right fuel temperature lamp's cold test
  s.click("hydrau_pump_red_vx", 65, 130);  // the red pump on
  s.click("servos_vx", 240, 100);          // the yellow selector to the upper "A", then "M": pump 2
  s.click("servos_vx", 160, 80);
  s.click("engstart_test_vx", 50, 16);  // the warning horn tested, and stopped
  s.frames(10);
  s.click("engstart_test_vx", 50, 16);
  s.click("radio_navcom1_vx", 31, 50);   // NAV/COM 1 on
  s.click("radio_navcom1_vx", 160, 90);  // NAV 1 from 108.00 to 110.30, the ILS of runway 27
  s.click("radio_navcom1_vx", 160, 90);
  for (int i = 0; i < 6; ++i) s.click("radio_navcom1_vx", 190, 90);
  s.click("radio_adf1_vx", 20, 30);  // ADF 1 audio
  // The autopilot's ready switch, unless the easy start has put it on.
  if (s.state("ap_ready_switch") != 1) s.click("ap_ready_vx", 20, 25);
  s.click("elec_dcvolt_sel_vx", 80, 140);  // the DC voltmeter's selector two steps on and back,
  s.click("elec_dcvolt_sel_vx", 80, 140);  // and its reserve battery button
  s.click("elec_dcvolt_sel_vx", 30, 140);
  s.click("elec_dcvolt_sel_vx", 30, 140);
  s.click("elec_dcvolt_sel_vx", 60, 35);
  s.frames(90);
  s.require(s.state("hyd_press_green") >= 2500 && s.state("hyd_press_blue") >= 2500, "green and blue from the engines");
}

// Flaps 20, full power, the brakes off, rotation at 133 kt, the gear and flaps up, and the climb
// on the autopilot, first holding its pitch, then the altitude and a heading.
inline void take_off_and_climb(Session& s) {
  s.click("flaps_lev_vx", 30, 200);  // three detents out: 20 degrees
  s.click("flaps_lev_vx", 30, 200);
  s.click("flaps_lev_vx", 30, 200);
  s.frames(200);
  s.require(s.token(token::flaps_left) == 20, "flaps 20");

  s.token(token::throttle_1, 1.0);  // the throttles, full forward
  s.token(token::throttle_2, 1.0);
  s.frames(108);
  s.click("parkb_lev_vx", 17, 50);  // the parking brake off, in two pulls
  s.click("parkb_lev_vx", 17, 50);
  s.require(frames_until(s, 1000, [&] { return s.token(token::airspeed) >= 40; }), "40 kt on the runway");
  s.send_key(key_brakes, 4000);  // a touch on the brakes
  s.frames(5);
  s.send_key(key_brakes, 0);
  s.require(frames_until(s, 1500, [&] { return s.token(token::airspeed) >= 133; }), "133 kt on the runway");
  s.send_key(key_elevator, 12000);
  s.require(frames_until(s, 200, [&] { return s.token(token::on_ground) == 0; }), "airborne");
  s.frames(72);
  s.send_key(key_elevator, 0);
  s.click("gear_lev_vx", 20, 60);  // gear up
  s.frames(200);
  s.require(s.token(token::gear_left) == 0, "the gear up");
  s.click("flaps_lev_vx", 30, 60);  // flaps up, three detents
  s.click("flaps_lev_vx", 30, 60);
  s.click("flaps_lev_vx", 30, 60);
  s.token(token::throttle_1, 0.85);
  s.token(token::throttle_2, 0.85);
  s.frames(300);

  s.click("deice_wing_valves_vx", 10, 40);  // the wing de-icing valves open
  s.click("deice_wing_valves_vx", 60, 40);
  s.click("ap_vx", 36, 25);  // ENGAGE: the pitch held
  s.frames(1440);
  s.require(s.token(token::autopilot_master) == 1, "the autopilot flies");
  s.click("fd_frs_vx", 67, 45);  // the flight director's drum a step on
  s.click("ap_vx", 156, 85);     // HOLD the altitude
  s.hold("adf_vx", 10, 186, 6);  // the heading bug round
  s.click("ap_vx", 36, 55);      // HDG SEL
  s.frames(720);
  s.require(s.token(token::altitude) > 3000, "climbed away");
  s.click("lights_land_vx", 65, 20);        // the landing light in
  s.click("deice_wing_valves_vx", 10, 15);  // the wing de-icing valves shut
  s.click("deice_wing_valves_vx", 60, 15);
  s.frames(120);
}

// Night: the panel lighting knob to night at 21:00, and back.
inline void night_and_day(Session& s) {
  s.token(token::hours, 21);
  s.click("elec_panlight_vx", 60, 40);
  s.frames(60);
  s.require(s.state("panel_night_lighting_on") == 1, "the panel by night");
  s.click("elec_panlight_vx", 20, 40);
  s.frames(30);
}

// An engine fire on the ground, from the failures page, and the drill: the HP and LP cocks shut,
// the extinguisher. Then a generator overheat and a green circuit leak, and the breaker opened
// and reset.
inline void engine_fire_drill(Session& s) {
  s.click("failures_vx", 780, 240);  // ENGINE 1 fire: on
  s.frames(2);
  s.click("failures_vx", 950, 700);  // VALID
  s.frames(10);
  s.require(s.state("engine_1_fire_state") != 0, "engine 1 on fire");
  s.click("thr_hpbp_left_vx", 75, 290);  // HP cock shut
  s.click("thr_hpbp_left_vx", 20, 20);   // LP cock shut
  s.frames(2);
  s.click("eng1_extinct_vx", 20, 20);  // the extinguisher
  s.frames(300);

  s.click("failures_vx", 790, 495);  // generator 2: on
  s.click("failures_vx", 790, 570);  // green circuit: on
  s.frames(2);
  s.click("failures_vx", 950, 700);  // VALID
  s.frames(60);
  s.require(s.state("gen2_overheat_fault") == 1, "generator 2 overheats");
  s.click("elec_breaker_vx", 187, 60);  // the right breaker's guard lifted ...
  s.click("elec_breaker_vx", 187, 60);  // ... and the breaker to "COUPE"
  s.frames(30);
  s.hold("elec_break_reset_vx", 140, 20, 4);  // the reset switch to the right
  s.frames(300);
}

// The flights, by name.
struct Flight {
  std::string_view name;
  void (*fly)(Session&);
};
inline void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

inline void cold_start_and_climb(Session& s) {
  cold_start_by_clicks(s);
  s.click("deice_eng_sw1_vx", 20, 65);  // engine de-icing, both
  s.click("deice_eng_sw2_vx", 20, 65);
  before_take_off(s);
  take_off_and_climb(s);
  night_and_day(s);
}

inline void easy_start_and_climb(Session& s) {
  easy_start(s);
  before_take_off(s);
  take_off_and_climb(s);
}

inline void easy_start_and_fire(Session& s) {
  easy_start(s);
  engine_fire_drill(s);
}

inline constexpr Flight all[] = {
    {"cold start by clicks, take-off, climb, night", cold_start_and_climb},
    {"easy start, take-off, climb", easy_start_and_climb},
    {"easy start, engine fire on the ground", easy_start_and_fire},
};

}  // namespace tarnopel_test::flights
