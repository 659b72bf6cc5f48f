// elec_bus_bat_vx: the battery side of the DC synoptic, with the "SECOURS" switch that feeds
// bus PP.11 from the onboard-battery bus ("BARRE BAT. BORD") or from the safety-battery bus
// ("BARRE BATTERIE SECURITE"). Its callback computes the whole direct-current network of the
// aircraft, every frame, in this order:
//
//   1. the "SECOURS" switch image;                9. the generator currents;
//   2. the host's electrical failure flag;        10. the main buses;
//   3. battery capacity, safety batteries;        11. the generator-bus sections;
//   4. master selector on the onboard network;    12. the safety-battery-bus sections;
//   5. the battery current;                       13. PP.11 and the extinguisher supply;
//   6. the battery charge over time;              14. the DC voltmeter;
//   7. the ammeters;                              15. the synoptic lamps;
//   8. the generators on line;                    16. the host's switches, until aligned once.
//
// One battery store stands for the onboard battery ("BAT. BORD") and the two safety batteries
// ("BAT. SECURITE 1" and "2"): 1800 charge units with the safety batteries usable, 900 without.
// The charge is not integrated from the current: a discharge or a charging period is timed in
// whole host seconds from its start, and the charge follows from the time elapsed. A discharge
// counts down from the full capacity at the start of its period; a period stays open, and its
// time goes on counting, until the current turns the other way.

#include <algorithm>
#include <cmath>

#include "electrical/dc_network.h"

namespace tarnopel {

// Battery timing: which kind of period is being timed, the whole host second at which it
// began (both kinds share it) and the charge when a charging period began.
#define ELEC_BUS_BAT_STATE(X)             \
  X(uint8_t, battery_discharge_timing, 0) \
  X(uint8_t, battery_charge_timing, 0)    \
  X(uint32_t, battery_timer_start_s, 0)   \
  X(int16_t, battery_charge_at_charge_start, 0)
TARNOPEL_GAUGE_STATE(elec_bus_bat_vx, ELEC_BUS_BAT_STATE)

namespace {

using electrical::dc::bus_lamp;
using electrical::dc::flag;
using electrical::dc::lever;
using electrical::dc::on;

// Host tokens.
constexpr uint32_t electrical_failed = 0x117;  // 32-bit integer, 1 = failed
constexpr uint32_t time_seconds = 0x25c;
constexpr uint32_t engine1_speed_pct = 0x271;
constexpr uint32_t engine2_speed_pct = 0x284;
constexpr uint32_t on_ground = 0x3c;  // 1.0 on the ground, 0.0 airborne

// The host's own electrical switches (1.0 on) and the events that turn them on.
struct HostSwitch {
  uint32_t token;
  uint32_t on_event;
};
constexpr HostSwitch host_battery{0x16c, 0x102C1};
constexpr HostSwitch host_master{0x16b, 0x102C2};
constexpr HostSwitch host_avionics{0x2e4, 0x102F5};
constexpr HostSwitch host_generator1{0x235, 0x1033B};
constexpr HostSwitch host_generator2{0x23f, 0x1033C};

constexpr uint32_t full_capacity = 1800;
constexpr uint32_t onboard_battery_alone = 900;

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 800, .at = {0, 0}, .flags = electrical::dc::background},
    kit::Icon{.bitmap = 1056, .at = {28, 59}, .flags = lever},                 // 1 "SECOURS" at 1
    kit::Icon{.bitmap = 1072, .at = {47, 59}, .flags = IMAGE_HIDDEN | lever},  // 2 "SECOURS" at 2
    kit::Icon{.bitmap = 1280, .at = {90, 7}, .flags = bus_lamp},               // 3 PP.11
    kit::Icon{.bitmap = 1280, .at = {90, 119}, .flags = bus_lamp},             // 4 tie, battery buses to generator side
    kit::Icon{.bitmap = 1280, .at = {377, 119}, .flags = bus_lamp},            // 5 safety-battery bus, generator side
    kit::Icon{.bitmap = 1136, .at = {35, 152}, .flags = bus_lamp},             // 6 "BAT. BORD"
    kit::Icon{.bitmap = 1136, .at = {140, 152}, .flags = bus_lamp},            // 7 "BAT. SECURITE 1"
    kit::Icon{.bitmap = 1136, .at = {201, 152}, .flags = bus_lamp},            // 8 "BAT. SECURITE 2"
    kit::Icon{.bitmap = 1136, .at = {140, 52}, .flags = bus_lamp},             // 9 PP.24
    kit::Icon{.bitmap = 1136, .at = {200, 52}, .flags = bus_lamp},             // 10 PP.23
    kit::Icon{.bitmap = 1136, .at = {265, 52}, .flags = bus_lamp},             // 11 PP.22
    kit::Icon{.bitmap = 1136, .at = {325, 52}, .flags = bus_lamp},             // 12 PP.21
};

// --- 5. Battery current --------------------------------------------------------------------

// The battery alone carries the consumers: the flight instruments and autopilot on the TADG
// supply are the big load.
int8_t consumer_load() { return aircraft_state.tadg_supply_on == 1 ? -50 : -10; }

// The generators are those of the previous frame: they are put on line further down.
int8_t battery_current() {
  AircraftState& s = aircraft_state;
  if (!on(s.master_on_network)) return 0;
  if (s.battery_commutator == 2 && (on(s.starter_engaged_1) || on(s.starter_engaged_2)) &&
      s.ground_power_connected == 0) {
    state.battery_charge_timing = 0;
    return -120;  // the starters, on the batteries in series
  }
  if (s.gen1_online == 0 && s.gen2_online == 0) {
    state.battery_charge_timing = 0;
    return consumer_load();
  }
  if (s.battery_commutator == 1) {
    // A generator charges the batteries, at 50 A until they are nearly full, then tapering
    // to 0 at full charge.
    state.battery_discharge_timing = 0;
    const int64_t capacity = s.battery_capacity;
    // A charge set above the capacity would give a current beyond the ammeter's byte.
    if (s.battery_charge > capacity - 50)
      return kit::saturate<int8_t>(static_cast<double>(capacity - s.battery_charge));
    return 50;
  }
  state.battery_charge_timing = 0;
  return consumer_load();
}

// --- 6. Battery charge over time -----------------------------------------------------------

// Whole seconds since the open period began. A host clock set back before the start counts
// as no time at all.
uint32_t elapsed_s(double now_s) {
  const uint32_t e = kit::saturate<uint32_t>(std::trunc(now_s - static_cast<double>(state.battery_timer_start_s)));
  aircraft_state.battery_timer_elapsed_s = e;
  return e;
}

void start_period(double now_s) { state.battery_timer_start_s = kit::saturate<uint32_t>(now_s); }

// A discharge counts from the full capacity at the start of the period, at the rate of the
// current flowing now, and stops at flat. Any other current leaves the charge as it is.
//
// A battery run flat stays flat until a charge ends the period. Counted from the start at the
// rate of the moment, the lighter load that follows the loss of PP.11 (the TADG supply drops
// with it, -50 A becomes -10 A) would otherwise give the flat battery a third of its time
// back: the buses would come back, the load with them, and the network would flicker between
// flat and live every frame.
void discharge(int8_t current, int64_t e, bool period_opened_now) {
  AircraftState& s = aircraft_state;
  if (!period_opened_now && s.battery_charge <= 0) return;
  const int64_t capacity = s.battery_capacity;
  int64_t left = 0;
  switch (current) {
    case -120: left = capacity - 3 * e; break;
    case -50: left = capacity - e; break;
    case -10: left = capacity - e / 3; break;
    default: return;
  }
  s.battery_charge = kit::saturate<int16_t>(static_cast<double>(std::max<int64_t>(left, 0)));
}

void follow_charge(int8_t current) {
  AircraftState& s = aircraft_state;
  const double now_s = services::token(time_seconds);
  elapsed_s(now_s);

  bool discharge_opened_now = false;
  if (current < -1 && state.battery_discharge_timing != 1) {
    start_period(now_s);
    state.battery_discharge_timing = 1;
    discharge_opened_now = true;
  }
  if (state.battery_discharge_timing == 1) discharge(current, elapsed_s(now_s), discharge_opened_now);

  if (current > 0 && state.battery_charge_timing != 1) {
    start_period(now_s);
    state.battery_charge_at_charge_start = s.battery_charge;
    state.battery_charge_timing = 1;
  }
  if (state.battery_charge_timing == 1 && current > 0) {
    // One unit a second from the charge at the start of the period, never past the capacity.
    // (A charging current flows only below full, so the charge is below the capacity here.)
    // Limited, since the host's clock may jump ahead by more than the charge missing: the
    // charge would pass full, the current turn into a discharge and nothing bring it back.
    const int64_t capacity = s.battery_capacity;
    const int64_t charged = state.battery_charge_at_charge_start + static_cast<int64_t>(elapsed_s(now_s));
    s.battery_charge = kit::saturate<int16_t>(static_cast<double>(std::min(charged, capacity)));
  }
}

// --- 8. Generators ---------------------------------------------------------------------------

struct Generator {
  uint32_t engine_speed_token;
  uint8_t AircraftState::*overheat_fault;
  uint8_t AircraftState::*breaker_switch;
  uint8_t AircraftState::*hp_cock_open;
};
constexpr Generator left_generator{engine1_speed_pct, &AircraftState::gen1_overheat_fault,
                                   &AircraftState::gen1_breaker_switch, &AircraftState::hp_cock_open_1};
constexpr Generator right_generator{engine2_speed_pct, &AircraftState::gen2_overheat_fault,
                                    &AircraftState::gen2_breaker_switch, &AircraftState::hp_cock_open_2};

// A generator is on line above 20 % engine speed with its breaker at "NORMAL", its HP cock
// open, no overheat (active or acknowledged), no host electrical failure and no ground power
// connected: the ground power unit takes the generators off line.
uint8_t on_line(const Generator& g, bool host_failed) {
  const AircraftState& s = aircraft_state;
  return flag(services::token(g.engine_speed_token) > 20.0 && !host_failed && s.*g.overheat_fault == 0 &&
              s.ground_power_connected == 0 && s.*g.breaker_switch == 1 && s.*g.hp_cock_open == 1);
}

// --- 9. Generator currents -------------------------------------------------------------------

// Two generators share the load; one alone carries it. The TADG supply is most of it.
uint8_t generator_current(uint8_t self, uint8_t other) {
  if (!on(self)) return 0;
  const bool tadg = aircraft_state.tadg_supply_on == 1;
  if (on(other)) return tadg ? 25 : 13;
  return tadg ? 45 : 26;
}

// --- 14. DC voltmeter ------------------------------------------------------------------------

uint8_t dc_voltmeter() {
  const AircraftState& s = aircraft_state;
  // The reserve battery is not modelled: its test button reads nothing.
  if (s.reserve_battery_button_hold >= 1) return 0;
  const bool charged = s.battery_charge > 0;
  switch (s.dc_voltmeter_selector) {
    case 0: return on(s.bus_generators_powered) ? 28 : 0;                 // "RESEAU"
    case 1: return on(s.gen1_online) ? 28 : 0;                            // "GENE G"
    case 2: return on(s.gen2_online) ? 28 : 0;                            // "GENE D"
    case 3:                                                               // "B.S.1"
    case 4: return on(s.safety_batteries_connected) && charged ? 24 : 0;  // "B.S.2"
    case 5: return s.elec_master_selector == 2 && charged ? 24 : 0;       // "BAT. BORD"
    default: return 0;
  }
}

// --- 16. Host switches -----------------------------------------------------------------------

void turn_on_if_off(bool wanted_on, double host_reads, const HostSwitch& sw) {
  if (wanted_on && host_reads == 0.0) services::key_event(sw.on_event, 0);
}

// Once after loading, the host's battery, master, avionics and generator switches are turned
// on to match the simulated network; when all five read on, the module leaves them to the
// crew of the host for good. It never turns one off.
void align_host_switches() {
  AircraftState& s = aircraft_state;
  if (s.host_switches_synced != 0) return;
  const double battery = services::token(host_battery.token);
  const double master = services::token(host_master.token);
  const double avionics = services::token(host_avionics.token);
  const double generator1 = services::token(host_generator1.token);
  const double generator2 = services::token(host_generator2.token);
  turn_on_if_off(on(s.safety_batteries_connected) || on(s.master_on_network), battery, host_battery);
  turn_on_if_off(on(s.tadg_supply_on), avionics, host_avionics);
  turn_on_if_off(s.elec_master_selector == 2, master, host_master);
  turn_on_if_off(on(s.gen1_online), generator1, host_generator1);
  turn_on_if_off(on(s.gen2_online), generator2, host_generator2);
  if (battery == 1.0 && master == 1.0 && avionics == 1.0 && generator1 == 1.0 && generator2 == 1.0) {
    s.host_switches_synced = 1;
  }
}

// --- The frame -------------------------------------------------------------------------------

void update() {
  AircraftState& s = aircraft_state;

  // 1. The "SECOURS" switch.
  chain.set_shown(1, s.pp11_supply_switch == 1);
  chain.set_shown(2, s.pp11_supply_switch != 1);

  // 2. The host's electrical failure.
  const bool host_failed = services::token_int(electrical_failed) == 1;

  // 3. Without the safety batteries only the onboard battery is usable, except at "start",
  // where the commutator puts them all in series.
  s.safety_batteries_connected = flag(s.battery_commutator == 1 && s.elec_master_selector == 2);
  s.battery_capacity =
      on(s.safety_batteries_connected) || s.battery_commutator == 2 ? full_capacity : onboard_battery_alone;

  // 4. The master selector on the onboard network ("RESEAU BORD").
  s.master_on_network = flag(s.elec_master_selector == 2);

  // 5. and 6. The battery current, with the generators of the previous frame, and the
  // charge it leaves.
  const int8_t current = battery_current();
  s.battery_current = current;
  follow_charge(current);

  // 7. The safety-battery ammeter reads only while those batteries are in the circuit.
  s.batnorm_ammeter_value = current;
  s.batstby_ammeter_value = on(s.safety_batteries_connected) || s.battery_commutator == 2 ? current : 0;

  // 8. The generators, from the engine speeds.
  s.gen1_online = on_line(left_generator, host_failed);
  s.gen2_online = on_line(right_generator, host_failed);
  const bool both_generators = on(s.gen1_online) && on(s.gen2_online);
  const bool ground_power = on(s.ground_power_connected);

  // 9. The generator ammeters.
  s.gen1_current = generator_current(s.gen1_online, s.gen2_online);
  s.gen2_current = generator_current(s.gen2_online, s.gen1_online);

  // 10. A generator or the ground power unit feeds every bus; otherwise the batteries feed
  // their buses while the master selector is on the onboard network and they are not flat.
  if (s.gen1_online + s.gen2_online >= 1 || ground_power) {
    s.bus_generators_powered = 1;
    s.bus_bat_secu_powered = 1;
    s.bus_bat_bord_powered = 1;
  } else {
    s.bus_generators_powered = 0;
    if (on(s.master_on_network) && s.battery_charge > 0) {
      s.bus_bat_secu_powered = s.safety_batteries_connected;
      s.bus_bat_bord_powered = 1;
    } else {
      s.bus_bat_secu_powered = 0;
      s.bus_bat_bord_powered = 0;
    }
  }

  // 11. PP.32 and PP.33 are shed on one generator; PP.32 also on the ground unless the ground
  // power unit feeds the aircraft.
  const bool airborne = services::token(on_ground) == 0.0;
  if (on(s.bus_generators_powered)) {
    const bool full_supply = both_generators || ground_power;
    s.bus_pp41_powered = 1;
    s.bus_pp42_powered = 1;
    s.bus_pp31_powered = 1;
    s.bus_pp33_powered = flag(full_supply);
    s.bus_pp32_powered = flag(full_supply && (airborne || ground_power));
  } else {
    s.bus_pp41_powered = 0;
    s.bus_pp42_powered = 0;
    s.bus_pp31_powered = 0;
    s.bus_pp33_powered = 0;
    s.bus_pp32_powered = 0;
  }

  // 12. On the safety batteries alone one radio side is shed, the one the load-shedding
  // selector does not keep.
  if (on(s.bus_bat_secu_powered) && on(s.bus_generators_powered)) {
    s.bus_pp21_powered = 1;
    s.bus_pp22_powered = 1;
    s.bus_pp23_powered = 1;
    s.bus_pp24_powered = 1;
  } else if (on(s.bus_bat_secu_powered)) {
    const bool radio_side_1 = s.radio_load_shed_switch == 1;
    s.bus_pp21_powered = 1;
    s.bus_pp22_powered = 1;
    s.bus_pp23_powered = flag(radio_side_1);
    s.bus_pp24_powered = flag(!radio_side_1);
  } else {
    s.bus_pp21_powered = 0;
    s.bus_pp22_powered = 0;
    s.bus_pp23_powered = 0;
    s.bus_pp24_powered = 0;
  }

  // 13. The extinguisher supply, once live, holds.
  s.bus_pp11_powered = s.pp11_supply_switch == 1 ? s.bus_bat_bord_powered : s.bus_bat_secu_powered;
  s.bus_pp11_hyd_powered = s.bus_pp11_powered;
  if (on(s.bus_pp11_powered)) s.extinguisher_supply_powered = 1;

  // 14. The DC voltmeter, for the source its selector names.
  s.dc_voltmeter_value = dc_voltmeter();

  // 15. The synoptic.
  chain.set_shown(3, on(s.bus_pp11_powered));
  chain.set_shown(4, on(s.bus_generators_powered) && on(s.bus_bat_secu_powered));
  chain.set_shown(5, on(s.bus_generators_powered));
  chain.set_shown(6, s.elec_master_selector == 2 && on(s.bus_bat_bord_powered));
  const bool safety_lamps = on(s.safety_batteries_connected) && on(s.bus_bat_secu_powered);
  chain.set_shown(7, safety_lamps);
  chain.set_shown(8, safety_lamps);
  chain.set_shown(9, on(s.bus_pp24_powered));
  chain.set_shown(10, on(s.bus_pp23_powered));
  chain.set_shown(11, on(s.bus_pp22_powered));
  chain.set_shown(12, on(s.bus_pp21_powered));

  // 16. The host's switches, until they have been aligned once.
  align_host_switches();
}

constexpr auto secours = &AircraftState::pp11_supply_switch;
using kit::position_box;

constinit auto boxes =
    kit::boxes(nullptr, position_box<secours, 1>({1, 38}, {45, 50}), position_box<secours, 2>({46, 38}, {45, 50}));

}  // namespace

constinit GAUGEHDR gauge_header_elec_bus_bat_vx =
    kit::header(GaugeId::elec_bus_bat_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
