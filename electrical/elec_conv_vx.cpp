// elec_conv_vx: the static converters that make the aircraft's alternating current from the
// generator bus. Converter 1 normally feeds the main AC side; converter 2 runs on its own side,
// or takes over the main side when the main converter selector is set to it. The standby
// converter, fed from PP.11, keeps phases A and C alive on the batteries when the selected main
// converter stops (automatic), or runs whenever PP.11 is live (forced on).
//
// Switches: the standby converter switch (1 automatic, 2 forced on, 0 off), the main converter
// selector (1 converter 1, 2 converter 2, 0 neither) and the converter 2 switch (1 on, 0 off).
// Lamps: blue while the standby converter runs, amber while the selected main converter is
// stopped; the red lamp is never lit. The panel has a day and a night image set.

#include <cstddef>
#include <initializer_list>

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {
namespace {

constexpr uint32_t shown_image = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x3
constexpr uint32_t hidden_image = IMAGE_HIDDEN | shown_image;               // 0x40000003
constexpr uint32_t night_image = IMAGE_USE_BRIGHT | shown_image;            // 0x7
constexpr uint32_t hidden_night_image = IMAGE_HIDDEN | night_image;         // 0x40000007

constexpr kit::Icon image(uint32_t bitmap, PIXPOINT at, uint32_t flags) {
  return kit::Icon{.bitmap = bitmap, .at = at, .flags = flags};
}

// Depths of the chain.
namespace depth {
constexpr size_t standby_auto = 1, standby_off = 2, standby_forced = 3;  // day set
constexpr size_t main_conv1 = 4, main_none = 5, main_conv2 = 6;          // day set
constexpr size_t conv2_on = 7, conv2_off = 8;                            // day set
constexpr size_t blue_day = 9;
constexpr size_t night_background = 10;
constexpr size_t night = 10;  // a day image at depth d has its night twin at depth d + 10
constexpr size_t blue_night = 19, red = 20, amber = 21;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 4944, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},
    // By day
    image(12624, {13, 42}, shown_image),         // 1 standby converter switch at automatic
    image(4976, {13, 50}, hidden_image),         // 2 ... off
    image(12608, {13, 55}, hidden_image),        // 3 ... forced on
    image(5152, {43, 52}, shown_image),          // 4 main converter selector at converter 1
    image(4976, {55, 50}, hidden_image),         // 5 ... neither
    image(5184, {57, 52}, hidden_image),         // 6 ... converter 2
    image(12624, {134, 43}, shown_image),        // 7 converter 2 switch on
    image(5120, {134, 55}, hidden_image),        // 8 ... off
    image(21040, {11, 16}, hidden_night_image),  // 9 blue lamp
    // By night
    image(4960, {0, 0}, hidden_night_image),     // 10 night background
    image(5232, {13, 42}, night_image),          // 11 ... at automatic (declared shown; the first frame sorts the sets)
    image(4992, {13, 50}, hidden_night_image),   // 12 ... off
    image(5136, {13, 55}, hidden_night_image),   // 13 ... forced on
    image(5168, {43, 52}, hidden_night_image),   // 14 main converter selector at converter 1
    image(4992, {55, 50}, hidden_night_image),   // 15 ... neither
    image(5200, {57, 52}, hidden_night_image),   // 16 ... converter 2
    image(5232, {134, 43}, hidden_night_image),  // 17 converter 2 switch on
    image(5136, {134, 55}, hidden_night_image),  // 18 ... off
    image(21040, {11, 16}, hidden_night_image),  // 19 blue lamp
    // Day and night
    image(4912, {94, 16}, hidden_night_image),  // 20 red lamp
    image(4880, {54, 16}, hidden_night_image),  // 21 amber lamp
};

// One switch drawn in its positions: of its day and night images, only the one of the current
// position in the current set shows.
void show_switch(std::initializer_list<size_t> day_depths, size_t day_depth, bool by_night) {
  for (size_t d : day_depths) {
    chain.set_shown(d, !by_night && d == day_depth);
    chain.set_shown(d + depth::night, by_night && d == day_depth);
  }
}

// The switch images of a position; a position the panel does not have shows as the middle
// ("off", "neither") image.
size_t standby_switch_image(uint8_t position) {
  switch (position) {
    case 1: return depth::standby_auto;
    case 2: return depth::standby_forced;
    default: return depth::standby_off;
  }
}
size_t main_selector_image(uint8_t position) {
  switch (position) {
    case 1: return depth::main_conv1;
    case 2: return depth::main_conv2;
    default: return depth::main_none;
  }
}

void update() {
  AircraftState& s = aircraft_state;
  const bool by_night = s.panel_night_lighting_on == 1;
  const bool pp11 = s.bus_pp11_powered == 1;
  const bool generator_bus = s.bus_generators_powered == 1;

  // 1. The night background covers the day images.
  chain.set_shown(depth::night_background, by_night);

  // 2. Switch images.
  show_switch({depth::standby_auto, depth::standby_off, depth::standby_forced},
              standby_switch_image(s.standby_converter_switch), by_night);
  show_switch({depth::main_conv1, depth::main_none, depth::main_conv2}, main_selector_image(s.main_converter_selector),
              by_night);
  show_switch({depth::conv2_on, depth::conv2_off}, s.converter2_switch == 1 ? depth::conv2_on : depth::conv2_off,
              by_night);

  // 3. Converters, fed from the generator bus. With the selector at 2, converter 2 runs as the
  // main converter whatever its own switch says.
  s.converter1_running = (s.main_converter_selector == 1 && generator_bus) ? 1 : 0;
  if (s.main_converter_selector == 2 && generator_bus)
    s.converter2_state = 2;
  else
    s.converter2_state = (s.converter2_switch == 1 && generator_bus) ? 1 : 0;

  const bool main_converter_runs = s.converter1_running == 1 || s.converter2_state == 2;
  const bool selected_main_stopped = (s.main_converter_selector == 1 && s.converter1_running != 1) ||
                                     (s.main_converter_selector == 2 && s.converter2_state != 2);

  // 4. Standby converter, fed from PP.11. On automatic it takes over when the selected main
  // converter stops and hands back when one runs again; with the selector at 0 ("neither") it
  // keeps whatever it was doing.
  switch (s.standby_converter_switch) {
    case 1:
      if (!pp11)
        s.standby_converter_state = 0;
      else if (selected_main_stopped)
        s.standby_converter_state = 1;
      else if (main_converter_runs)
        s.standby_converter_state = 0;
      break;
    case 2: s.standby_converter_state = pp11 ? 2 : 0; break;
    default: s.standby_converter_state = 0; break;  // off
  }
  const bool standby_runs = s.standby_converter_state == 1 || s.standby_converter_state == 2;

  // 5. Lamps, lit from PP.11.
  const bool blue = standby_runs && pp11;
  chain.set_shown(depth::blue_day, blue && !by_night);
  chain.set_shown(depth::blue_night, blue && by_night);
  const bool amber = pp11 && (selected_main_stopped || (s.main_converter_selector == 0 && !generator_bus));
  chain.set_shown(depth::amber, amber);
  chain.hide(depth::red);

  // 6. The AC supplies: the main side from a main converter, phases A and C also from the
  // standby converter.
  const uint8_t main_side = main_converter_runs ? 1 : 0;
  s.ac_main_powered = main_side;
  s.ac_main_instr_powered = main_side;
  s.ac_26v_powered = main_side;
  const uint8_t phases = (main_converter_runs || standby_runs) ? 1 : 0;
  s.ac_phase_a_powered = phases;
  s.ac_phase_c_powered = phases;
}

void nothing() {}

constexpr auto standby = &AircraftState::standby_converter_switch;
constexpr auto selector = &AircraftState::main_converter_selector;
constexpr auto converter2 = &AircraftState::converter2_switch;

constinit auto boxes = kit::boxes(nullptr, kit::position_box<standby, 1>({0, 31}, {38, 17}, CURSOR_UPARROW),
                                  kit::position_box<standby, 0>({0, 48}, {38, 17}, CURSOR_DOWNARROW),
                                  kit::position_box<standby, 2>({0, 65}, {38, 17}, CURSOR_HAND),
                                  kit::position_box<selector, 1>({38, 41}, {17, 38}, CURSOR_UPARROW),
                                  kit::position_box<selector, 0>({55, 41}, {17, 38}, CURSOR_DOWNARROW),
                                  kit::position_box<selector, 2>({72, 41}, {17, 38}, CURSOR_UPARROW),
                                  kit::position_box<converter2, 1>({121, 41}, {38, 18}, CURSOR_UPARROW),
                                  kit::position_box<converter2, 0>({121, 59}, {38, 18}, CURSOR_DOWNARROW),
                                  // Between the selector and the converter 2 switch: a hand, and nothing moves.
                                  kit::Box{.at = {91, 48},
                                           .size = {19, 19},
                                           .cursor = CURSOR_HAND,
                                           .flags = MOUSE_LEFTSINGLE,
                                           .function = kit::mouse<nothing>});

}  // namespace

constinit GAUGEHDR gauge_header_elec_conv_vx = kit::header(GaugeId::elec_conv_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_conv_vx)

}  // namespace tarnopel
