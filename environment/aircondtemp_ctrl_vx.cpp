// aircondtemp_ctrl_vx: the temperature regulation of the two zones, the cockpit (left) and the
// cabin (right). Each zone has its temperature selector (0..80, 16 to 32 degrees C) and its mode
// switch: automatic, off, or held to cold or hot, from where the spring brings it back to off
// shortly after release.
//
// While conditioned air comes in (the cabin air supply, PP.11 and the main converter AC), a zone
// in automatic creeps toward its selected temperature and its duct runs hotter the colder the
// zone is; otherwise the zone drifts cold or hot in the direction of the last manual command
// given on its own switch, with the duct at 15 or 55 degrees, also once the switch is back at
// off. Without conditioned air both zones drift toward the outside air and the ducts keep their
// temperatures.

#include "environment/environment_panel.h"

namespace tarnopel {

// The mode switches: 100 automatic, 0 off, 1..12 held in a manual position. The manual commands:
// 2 cold, 3 hot (cockpit); 4 cold, 5 hot (cabin). last_manual_press: the last manual position
// pressed, in the same codes. The targets are recomputed only while the regulation runs.
#define AIRCONDTEMP_CTRL_STATE(X)           \
  X(uint8_t, cockpit_temp_selector, 30)     \
  X(uint8_t, cabin_temp_selector, 30)       \
  X(uint8_t, cockpit_temp_mode_switch, 100) \
  X(uint8_t, cabin_temp_mode_switch, 100)   \
  X(uint8_t, cockpit_manual_command, 2)     \
  X(uint8_t, cabin_manual_command, 4)       \
  X(uint8_t, last_manual_press, 0)          \
  X(float, cockpit_zone_target_c, 15.0f)    \
  X(float, cabin_zone_target_c, 15.0f)
TARNOPEL_GAUGE_STATE(aircondtemp_ctrl_vx, AIRCONDTEMP_CTRL_STATE)

namespace {

namespace env = environment;

constexpr uint8_t automatic = 100, off = 0;
constexpr uint8_t selector_max = 80;

constexpr NONLINEARITY cockpit_scale[] = {
    {{39, 96}, 0}, {{15, 43}, 20}, {{61, 7}, 40}, {{139, 45}, 60}, {{84, 98}, 80}};
constexpr NONLINEARITY cabin_scale[] = {
    {{150, 97}, 0}, {{127, 44}, 20}, {{173, 6}, 40}, {{223, 44}, 60}, {{196, 99}, 80}};

double cockpit_selector(ELEMENT_NEEDLE*) { return state.cockpit_temp_selector; }
double cabin_selector(ELEMENT_NEEDLE*) { return state.cabin_temp_selector; }

constexpr kit::Needle selector_needle(PIXPOINT at, NEEDLE_UPDATE_CALLBACK value, std::span<const NONLINEARITY> scale) {
  return kit::Needle{
      .bitmap = 21248, .at = at, .flags = env::moving_part, .value = value, .pivot = {26, 17}, .calibration = scale};
}

// At load both switches stand in automatic.
constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 21120, .flags = env::face},
    kit::Icon{.bitmap = 20736, .at = {59, 140}, .flags = env::part},          // 1 cockpit automatic
    kit::Icon{.bitmap = 20608, .at = {59, 136}, .flags = env::hidden_part},   // 2 cockpit off
    kit::Icon{.bitmap = 22032, .at = {53, 127}, .flags = env::hidden_part},   // 3 cockpit cold
    kit::Icon{.bitmap = 22048, .at = {62, 127}, .flags = env::hidden_part},   // 4 cockpit hot
    kit::Icon{.bitmap = 20736, .at = {167, 140}, .flags = env::part},         // 5 cabin automatic
    kit::Icon{.bitmap = 20608, .at = {168, 136}, .flags = env::hidden_part},  // 6 cabin off
    kit::Icon{.bitmap = 22032, .at = {160, 127}, .flags = env::hidden_part},  // 7 cabin cold
    kit::Icon{.bitmap = 22048, .at = {170, 127}, .flags = env::hidden_part},  // 8 cabin hot
    selector_needle({61, 54}, cockpit_selector, cockpit_scale),               // 9 cockpit selector
    selector_needle({173, 54}, cabin_selector, cabin_scale),                  // 10 cabin selector
};

struct Zone {
  uint8_t& selector;
  uint8_t& mode;
  uint8_t& command;
  float& target;
  float& zone;
  float& duct;
  uint8_t cold, hot;  // its manual commands
  size_t automatic_image, off_image, cold_image, hot_image;
};

enum ZoneId : uint8_t { cockpit, cabin };

template <ZoneId Id>
Zone zone() {
  AircraftState& s = aircraft_state;
  if constexpr (Id == cockpit)
    return Zone{.selector = state.cockpit_temp_selector,
                .mode = state.cockpit_temp_mode_switch,
                .command = state.cockpit_manual_command,
                .target = state.cockpit_zone_target_c,
                .zone = s.cockpit_zone_temp_c,
                .duct = s.cockpit_duct_temp_c,
                .cold = 2,
                .hot = 3,
                .automatic_image = 1,
                .off_image = 2,
                .cold_image = 3,
                .hot_image = 4};
  else
    return Zone{.selector = state.cabin_temp_selector,
                .mode = state.cabin_temp_mode_switch,
                .command = state.cabin_manual_command,
                .target = state.cabin_zone_target_c,
                .zone = s.cabin_zone_temp_c,
                .duct = s.cabin_duct_temp_c,
                .cold = 4,
                .hot = 5,
                .automatic_image = 5,
                .off_image = 6,
                .cold_image = 7,
                .hot_image = 8};
}

// --- Mouse ---------------------------------------------------------------------------------

template <ZoneId Id, int Step>
void turn_selector() {
  uint8_t& selector = zone<Id>().selector;
  if constexpr (Step < 0) {
    if (selector > 0) --selector;
  } else {
    if (selector < selector_max) ++selector;
  }
}

template <ZoneId Id, uint8_t Mode>
void select_mode() {
  kit::select_position(zone<Id>().mode, Mode);
}

// Held to cold or hot: the first press takes the switch out of automatic or off with a click;
// while held, each repeat keeps it in the manual position against its spring.
template <ZoneId Id, bool Hot>
void manual_press() {
  const Zone z = zone<Id>();
  if (z.mode == off || z.mode == automatic) {
    sound::play(aircraft_state.sound_click);
    z.mode = 10;
  }
  if (z.mode >= 1 && z.mode <= 10) z.mode = static_cast<uint8_t>(z.mode + 2);
  state.last_manual_press = Hot ? z.hot : z.cold;
}

template <ZoneId Id>
constexpr std::array<kit::Box, 6> zone_boxes(int32_t x) {
  constexpr uint32_t repeat = MOUSE_LEFT_REPEAT, single = MOUSE_LEFTSINGLE;
  const int32_t selector_x = Id == cockpit ? 13 : 124;
  const int32_t cold_x = Id == cockpit ? 28 : 137;
  const int32_t hot_x = Id == cockpit ? 65 : 174;
  return {
      env::box({selector_x, 9}, {50, 87}, CURSOR_DOWNARROW, repeat, kit::mouse<turn_selector<Id, -1>>),
      env::box({selector_x + 50, 9}, {50, 87}, CURSOR_UPARROW, repeat, kit::mouse<turn_selector<Id, +1>>),
      env::box({x, 153}, {37, 20}, CURSOR_UPARROW, single, kit::mouse<select_mode<Id, automatic>>),
      env::box({x, 133}, {37, 20}, CURSOR_HAND, single, kit::mouse<select_mode<Id, off>>),
      env::box({cold_x, 113}, {37, 20}, CURSOR_DOWNARROW, repeat, kit::mouse<manual_press<Id, false>>),
      env::box({hot_x, 113}, {37, 20}, CURSOR_UPARROW, repeat, kit::mouse<manual_press<Id, true>>),
  };
}

constexpr auto cockpit_boxes = zone_boxes<cockpit>(46);
constexpr auto cabin_boxes = zone_boxes<cabin>(155);

constinit auto boxes = kit::boxes(nullptr, cockpit_boxes[0], cockpit_boxes[1], cabin_boxes[0], cabin_boxes[1],
                                  cockpit_boxes[2], cockpit_boxes[3], cockpit_boxes[4], cockpit_boxes[5],
                                  cabin_boxes[2], cabin_boxes[3], cabin_boxes[4], cabin_boxes[5]);

// --- Each frame ----------------------------------------------------------------------------

// 1. The spring brings a manual position back toward off.
void spring_return(const Zone& z) {
  if (z.mode != off && z.mode != automatic) --z.mode;
}

// 2. The switch picture. A manual position takes the command of the last press on this zone's
// own switch; a press on the other zone's switch leaves this zone's command as it was.
void switch_picture(const Zone& z) {
  const std::initializer_list<size_t> images = {z.automatic_image, z.off_image, z.cold_image, z.hot_image};
  if (z.mode == automatic) {
    chain.show_only(images, z.automatic_image);
  } else if (z.mode == off) {
    chain.show_only(images, z.off_image);
  } else {
    if (state.last_manual_press == z.cold)
      z.command = z.cold;
    else if (state.last_manual_press == z.hot)
      z.command = z.hot;
    chain.show_only(images, z.command == z.cold ? z.cold_image : z.hot_image);
  }
}

// 4. One zone with conditioned air coming in.
void regulate(const Zone& z) {
  z.target = static_cast<float>(16.0 + z.selector * 0.1 * 2.0);
  if (z.mode == automatic) {
    z.zone = env::approach(z.zone, z.target, 0.001f, 0.1f);
    z.duct = env::approach(z.duct, z.target - z.zone + 35.0f, 0.5f, 1.0f);
  } else if (z.command == z.cold) {
    z.zone -= 0.0025f;
    z.duct = env::approach(z.duct, 15.0f, 0.5f, 1.0f);
  } else {
    z.zone += 0.0025f;
    z.duct = env::approach(z.duct, 55.0f, 0.5f, 1.0f);
  }
}

void update() {
  const Zone cockpit_zone = zone<cockpit>();
  const Zone cabin_zone = zone<cabin>();
  spring_return(cockpit_zone);
  spring_return(cabin_zone);
  switch_picture(cockpit_zone);
  switch_picture(cabin_zone);

  const float outside = static_cast<float>(services::token(env::outside_air_token));  // 3.
  const AircraftState& s = aircraft_state;
  if (env::cabin_air_supply() && env::pp11() && s.ac_main_powered == 1) {
    regulate(cabin_zone);
    regulate(cockpit_zone);
  } else {  // 5.
    cabin_zone.zone = env::approach(cabin_zone.zone, outside, 0.001f, 0.1f);
    cockpit_zone.zone = env::approach(cockpit_zone.zone, outside, 0.001f, 0.1f);
  }
}

}  // namespace

constinit GAUGEHDR gauge_header_aircondtemp_ctrl_vx =
    kit::header(GaugeId::aircondtemp_ctrl_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
