// elec_breaker_vx: the main generator breakers ("DISJONCT. PRINC."), left and right, each
// under a guard, with the generator overheat lamps ("SURCHAUFFE") below them.
//
// A breaker switch is at "NORMAL" (the generator may connect) or "COUPE". The first click on
// a closed guard only lifts it; with the guard lifted the upper half sets "NORMAL", and
// "NORMAL" once more closes the guard over the switch ("CACHEMETAL"). Setting "COUPE"
// acknowledges an overheat of that generator: the fault goes from 1 to 2 and its lamp goes
// out (the generator stays off line until the failures panel clears the fault). The push under
// each lamp tests it: the lamp stays lit, with the electrical fault warning, until that
// breaker is set to "COUPE".
//
// Both sides are one implementation; the right side's boxes are 124 pixels right of the left.

#include "module/aircraft_state.h"
#include "module/kit.h"

namespace tarnopel {

// breaker_overheat_test_left/right: the "SURCHAUFFE" lamp test of that side, 1 once pushed.
#define ELEC_BREAKER_STATE(X)               \
  X(uint8_t, breaker_overheat_test_left, 0) \
  X(uint8_t, breaker_overheat_test_right, 0)
TARNOPEL_GAUGE_STATE(elec_breaker_vx, ELEC_BREAKER_STATE)

namespace {

constexpr uint32_t part = IMAGE_HIDDEN | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;  // 0x40000003
constexpr uint32_t lamp = part | IMAGE_USE_BRIGHT;                                  // 0x40000007

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 784,
                     .at = {0, 0},
                     .flags = IMAGE_NO_STATIC_BLENDING | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY},  // 0x4003
    kit::Icon{.bitmap = 1088, .at = {56, 25}, .flags = part},   // 1 left guard closed
    kit::Icon{.bitmap = 1088, .at = {181, 25}, .flags = part},  // 2 right guard closed
    kit::Icon{.bitmap = 1392, .at = {46, 0}, .flags = part},    // 3 left guard lifted
    kit::Icon{.bitmap = 1408, .at = {171, 0}, .flags = part},   // 4 right guard lifted
    kit::Icon{.bitmap = 1104, .at = {56, 25}, .flags = part},   // 5 left switch at "NORMAL", guard lifted
    kit::Icon{.bitmap = 1104, .at = {181, 25}, .flags = part},  // 6 right switch at "NORMAL", guard lifted
    kit::Icon{.bitmap = 1040, .at = {55, 44}, .flags = part},   // 7 left switch at "COUPE"
    kit::Icon{.bitmap = 1040, .at = {181, 44}, .flags = part},  // 8 right switch at "COUPE"
    kit::Icon{.bitmap = 512, .at = {53, 138}, .flags = lamp},   // 9 left "SURCHAUFFE"
    kit::Icon{.bitmap = 512, .at = {179, 138}, .flags = lamp},  // 10 right "SURCHAUFFE"
};

// One breaker with its guard, its generator's overheat fault, its lamp test and its images.
struct Side {
  uint8_t& breaker;
  uint8_t& guard_open;
  uint8_t& overheat_fault;
  uint8_t& lamp_test;
  size_t guard_closed_image, guard_lifted_image, normal_image, coupe_image, lamp_image;
};

enum SideId : uint8_t { left, right };

template <SideId Id>
Side side() {
  AircraftState& s = aircraft_state;
  if constexpr (Id == left)
    return Side{s.gen1_breaker_switch,
                s.gen1_breaker_guard_open,
                s.gen1_overheat_fault,
                state.breaker_overheat_test_left,
                1,
                3,
                5,
                7,
                9};
  else
    return Side{s.gen2_breaker_switch,
                s.gen2_breaker_guard_open,
                s.gen2_overheat_fault,
                state.breaker_overheat_test_right,
                2,
                4,
                6,
                8,
                10};
}

void update_breaker(const Side& b) {
  if (b.breaker == 1) {  // "NORMAL"
    const bool lifted = b.guard_open == 1;
    chain.set_shown(b.guard_closed_image, !lifted);
    chain.set_shown(b.guard_lifted_image, lifted);
    chain.set_shown(b.normal_image, lifted);
    chain.hide(b.coupe_image);
  } else if (b.breaker == 0) {  // "COUPE": the crew has seen the overheat
    chain.hide(b.guard_closed_image);
    chain.show(b.guard_lifted_image);
    chain.hide(b.normal_image);
    chain.show(b.coupe_image);
    if (b.overheat_fault == 1) b.overheat_fault = 2;
    b.lamp_test = 0;
    aircraft_state.elec_fault_warning = 0;
  }
}

void update_lamp(const Side& b) {
  const bool lit = aircraft_state.bus_pp11_powered == 1 && (b.lamp_test == 1 || b.overheat_fault == 1);
  chain.set_shown(b.lamp_image, lit);
  if (lit) aircraft_state.elec_fault_warning = 1;
}

void update() {
  const Side l = side<left>();
  const Side r = side<right>();
  update_breaker(l);
  update_breaker(r);
  update_lamp(l);
  update_lamp(r);
}

// Upper half of the switch: lifts a closed guard; else sets "NORMAL"; at "NORMAL" closes the
// guard over it.
template <SideId Id>
void normal_half() {
  const Side b = side<Id>();
  if (b.guard_open != 1) {
    b.guard_open = 1;
  } else if (b.breaker != 1) {
    sound::play(aircraft_state.sound_click);
    b.breaker = 1;
  } else {
    sound::play(aircraft_state.sound_cachemetal);
    b.guard_open = 0;
  }
}

// Lower half: lifts a closed guard; else sets "COUPE".
template <SideId Id>
void coupe_half() {
  const Side b = side<Id>();
  if (b.guard_open != 1) {
    b.guard_open = 1;
  } else if (b.breaker != 0) {
    sound::play(aircraft_state.sound_click);
    b.breaker = 0;
  }
}

template <SideId Id>
void test_lamp() {
  side<Id>().lamp_test = 1;
}

template <SideId Id>
constexpr kit::Box box(PIXPOINT at, PIXPOINT size, uint32_t cursor, MOUSE_FUNCTION function) {
  constexpr int32_t offset = Id == left ? 0 : 124;
  return kit::Box{
      .at = {at.x + offset, at.y}, .size = size, .cursor = cursor, .flags = MOUSE_LEFTSINGLE, .function = function};
}

constinit auto boxes = kit::boxes(nullptr,  //
                                  box<left>({38, 0}, {50, 45}, CURSOR_HAND, kit::mouse<normal_half<left>>),
                                  box<left>({38, 45}, {50, 45}, CURSOR_DOWNARROW, kit::mouse<coupe_half<left>>),
                                  box<left>({48, 90}, {30, 30}, CURSOR_HAND, kit::mouse<test_lamp<left>>),
                                  box<right>({38, 0}, {50, 45}, CURSOR_HAND, kit::mouse<normal_half<right>>),
                                  box<right>({38, 45}, {50, 45}, CURSOR_DOWNARROW, kit::mouse<coupe_half<right>>),
                                  box<right>({48, 90}, {30, 30}, CURSOR_HAND, kit::mouse<test_lamp<right>>));

}  // namespace

constinit GAUGEHDR gauge_header_elec_breaker_vx =
    kit::header(GaugeId::elec_breaker_vx, chain, boxes, kit::on_update<update>);

}  // namespace tarnopel
