// servos_vx: the "SERVO COMMANDES" panel. The main selector chooses which hydraulic systems
// feed the flight-control servos ("MARCHE BLEU", "BLEU ET VERT", "MARCHE VERT") and the
// "SENSATION ARTIFICIELLE" lever switches the artificial feel; both only move their images.
// The "SELECTEUR JAUNE" commands the two yellow pumps: it moves round a rectangle, centre 0,
// upper "A" 1, upper "M" 2, lower "A" 3, lower "M" 4, each step only from a neighbouring
// position, and "M" runs its pump (upper: pump 2, lower: pump 1) once the safety-battery bus
// gives it power. The four lamps ("GRIPPAGE VERT", "BAISSE PRESSION BLEU", "GRIPPAGE BLEU",
// "BAISSE PRESSION VERT") sit on the safety-battery bus; each has a test latch toggled from the
// small button beside it. The low-pressure lamps light from 1400 psi or less and raise the
// warnings the warning panel reads; a latched test lamp leaves its warning as it stands.
// No box makes a sound.

#include <cstdint>

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// servo_main_selector: 0 "BLEU ET VERT", 1 "MARCHE BLEU", 2 "MARCHE VERT".
// artificial_feel_lever: 1 "MARCHE", 0 "ARRET".
// lamp_test_latch_1..4: the test latches of lamps 1 to 4, 1 lit for test.
#define SERVOS_STATE(X)                \
  X(uint8_t, servo_main_selector, 0)   \
  X(uint8_t, artificial_feel_lever, 1) \
  X(uint8_t, lamp_test_latch_1, 0)     \
  X(uint8_t, lamp_test_latch_2, 0)     \
  X(uint8_t, lamp_test_latch_3, 0)     \
  X(uint8_t, lamp_test_latch_4, 0)
TARNOPEL_GAUGE_STATE(servos_vx, SERVOS_STATE)

namespace {

using S = AircraftState;

constexpr uint32_t part = IMAGE_USE_ERASE;             // 0x00000002
constexpr uint32_t hidden_part = IMAGE_HIDDEN | part;  // 0x40000002
constexpr uint32_t lamp = hydraulics::lamp_flags;

constexpr uint16_t low_pressure_psi = 1400;  // a low-pressure lamp lights at this or less

namespace depth {
constexpr size_t grippage_vert = 1, baisse_pression_bleu = 2, grippage_bleu = 3, baisse_pression_vert = 4;
constexpr size_t main_up = 5, main_middle = 6, main_down = 7;
constexpr size_t yellow_upper_m = 8, yellow_upper_a = 9, yellow_centre = 10, yellow_lower_a = 11, yellow_lower_m = 12;
constexpr size_t feel_on = 13, feel_off = 14;
}  // namespace depth

constexpr kit::Icon image(uint32_t bitmap, int32_t x, int32_t y, uint32_t flags) {
  return kit::Icon{.bitmap = bitmap, .at = {x, y}, .flags = flags};
}

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 4176, .at = {0, 0}, .flags = part},
    image(4368, 22, 2, lamp),            // 1 "GRIPPAGE VERT"
    image(4352, 126, 2, lamp),           // 2 "BAISSE PRESSION BLEU"
    image(4224, 22, 471, lamp),          // 3 "GRIPPAGE BLEU"
    image(4384, 126, 471, lamp),         // 4 "BAISSE PRESSION VERT"
    image(4416, 38, 47, hidden_part),    // 5 main selector up, "MARCHE BLEU"
    image(4400, 38, 197, part),          // 6 main selector middle, "BLEU ET VERT"
    image(4432, 34, 346, hidden_part),   // 7 main selector down, "MARCHE VERT"
    image(4480, 114, 45, hidden_part),   // 8 yellow selector at upper "M"
    image(4464, 191, 45, hidden_part),   // 9 upper "A"
    image(4448, 209, 197, part),         // 10 centre
    image(4608, 178, 346, hidden_part),  // 11 lower "A"
    image(4624, 97, 346, hidden_part),   // 12 lower "M"
    image(4208, 302, 47, part),          // 13 feel lever "MARCHE"
    image(4192, 302, 346, hidden_part),  // 14 feel lever "ARRET"
};

// --- Each frame ------------------------------------------------------------------------------

void show_main_selector() {
  const uint8_t v = state.servo_main_selector;
  const size_t shown = v == 1 ? depth::main_up : v == 2 ? depth::main_down : depth::main_middle;
  chain.show_only({depth::main_up, depth::main_middle, depth::main_down}, shown);
}

void show_feel_lever() {
  const bool on = state.artificial_feel_lever == 1;
  chain.show_only({depth::feel_on, depth::feel_off}, on ? depth::feel_on : depth::feel_off);
}

constexpr size_t yellow_selector_image(uint8_t position) {
  switch (position) {
    case 4: return depth::yellow_lower_m;
    case 3: return depth::yellow_lower_a;
    case 2: return depth::yellow_upper_m;
    case 1: return depth::yellow_upper_a;
    default: return depth::yellow_centre;
  }
}

void show_yellow_selector() {
  chain.show_only({depth::yellow_upper_m, depth::yellow_upper_a, depth::yellow_centre, depth::yellow_lower_a,
                   depth::yellow_lower_m},
                  yellow_selector_image(aircraft_state.yellow_selector));
}

// A test lamp: lit while its latch is set, and only with the bus.
void test_lamp(size_t lamp_depth, uint8_t latch, bool bus) { chain.set_shown(lamp_depth, bus && latch == 1); }

// A low-pressure lamp and the warning behind it. A latched test lights the lamp and leaves the
// warning as it stands; otherwise the warning is the pressure at 1400 psi or less, with the bus.
void low_pressure_lamp(size_t lamp_depth, uint8_t latch, uint16_t pressure, uint8_t& warning, bool bus) {
  if (latch == 1) {
    chain.set_shown(lamp_depth, bus);
    return;
  }
  warning = kit::flag(pressure <= low_pressure_psi && bus);
  chain.set_shown(lamp_depth, warning == 1);
}

void show_lamps() {
  AircraftState& s = aircraft_state;
  const bool bus = kit::on(s.bus_bat_secu_powered);
  test_lamp(depth::grippage_vert, state.lamp_test_latch_1, bus);
  low_pressure_lamp(depth::baisse_pression_bleu, state.lamp_test_latch_2, s.hyd_press_blue, s.blue_low_pressure_warning,
                    bus);
  test_lamp(depth::grippage_bleu, state.lamp_test_latch_3, bus);
  low_pressure_lamp(depth::baisse_pression_vert, state.lamp_test_latch_4, s.hyd_press_green,
                    s.green_low_pressure_warning, bus);
}

// A yellow pump's command at the "M" position of its pump: selected it reads 3 until a frame
// finds the bus powered, then 1; without the bus it falls back to 3. Anywhere else it is off.
void command_yellow_pump(uint8_t& command, uint8_t run_position) {
  const AircraftState& s = aircraft_state;
  if (s.yellow_selector != run_position) {
    command = 0;
    return;
  }
  const bool bus = kit::on(s.bus_bat_secu_powered);
  if (bus && command == 3)
    command = 1;
  else if (command == 0 || !bus)
    command = 3;
}

void frame() {
  AircraftState& s = aircraft_state;
  show_main_selector();
  show_feel_lever();
  show_yellow_selector();
  show_lamps();
  command_yellow_pump(s.yellow_pump2_command, 2);
  command_yellow_pump(s.yellow_pump1_command, 4);
}

// --- Boxes -----------------------------------------------------------------------------------

// A lever of this panel takes a position only from the positions listed (from any, when none
// is listed), silently.
template <auto& Position, uint8_t To, uint8_t... From>
void move() {
  if (sizeof...(From) == 0 || ((Position == From) || ...)) Position = To;
}

template <auto& Latch>
void toggle_latch() {
  Latch = kit::flag(Latch != 1);
}

constexpr kit::Box box(int32_t x, int32_t y, int32_t w, int32_t h, MOUSE_FUNCTION function) {
  return kit::Box{.at = {x, y}, .size = {w, h}, .cursor = CURSOR_HAND, .flags = MOUSE_LEFTSINGLE, .function = function};
}

constinit auto boxes =
    kit::boxes(nullptr,                                                                            //
               box(36, 39, 77, 125, kit::mouse<move<state.servo_main_selector, 1, 0>>),            // "MARCHE BLEU"
               box(36, 170, 77, 125, kit::mouse<move<state.servo_main_selector, 0>>),              // "BLEU ET VERT"
               box(36, 303, 77, 125, kit::mouse<move<state.servo_main_selector, 2, 0>>),           // "MARCHE VERT"
               box(309, 39, 77, 125, kit::mouse<move<state.artificial_feel_lever, 1, 0>>),         // "MARCHE"
               box(309, 303, 77, 125, kit::mouse<move<state.artificial_feel_lever, 0>>),           // "ARRET"
               box(131, 39, 77, 125, kit::mouse<move<aircraft_state.yellow_selector, 2, 1>>),      // upper "M"
               box(208, 59, 77, 105, kit::mouse<move<aircraft_state.yellow_selector, 1, 2, 0>>),   // upper "A"
               box(208, 170, 77, 125, kit::mouse<move<aircraft_state.yellow_selector, 0, 1, 3>>),  // centre
               box(208, 303, 77, 125, kit::mouse<move<aircraft_state.yellow_selector, 3, 0, 4>>),  // lower "A"
               box(131, 303, 77, 125, kit::mouse<move<aircraft_state.yellow_selector, 4, 3>>),     // lower "M"
               box(222, 28, 30, 30, kit::mouse<toggle_latch<state.lamp_test_latch_1>>),
               box(255, 28, 30, 30, kit::mouse<toggle_latch<state.lamp_test_latch_2>>),
               box(247, 489, 30, 30, kit::mouse<toggle_latch<state.lamp_test_latch_3>>),
               box(311, 489, 30, 30, kit::mouse<toggle_latch<state.lamp_test_latch_4>>));

}  // namespace

constinit GAUGEHDR gauge_header_servos_vx = kit::header(GaugeId::servos_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
