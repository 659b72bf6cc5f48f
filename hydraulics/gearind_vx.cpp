// gearind_vx: the landing gear indicator, on PP.11. For each leg a "TRAIN MOUV" lamp while the
// leg travels and a "TRAIN SORTI" lamp once it is down; the left main and nose legs also have a
// "TRAPPES" lamp while their doors stand open. With the navigation lights on the cockpit is
// taken to be dark and the "TRAPPES" and "TRAIN SORTI" lamps show their dimmed images. Without
// normal gear hydraulics the travel and door lamps stay out; the down lamps still tell.
// While the left leg is close to either end of its travel the indicator brings up the doors
// indicator window, which shares its place on the screen.

#include <cstdint>

#include "hydraulics/position_indicators.h"
#include "module/aircraft_state.h"
#include "module/kit.h"
#include "panels/panel_windows.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(gearind_vx)

namespace {

using hydraulics::lamp;

// Gear positions: 0 retracted .. 16383 extended.
constexpr double doors_open_above = 500.0;
constexpr double travelling_above = 4500.0;
constexpr double down_from = 11700.0;

constexpr size_t night_overlay = 1;

// A lamp drawn in a dimmed and a bright image.
struct TwoImageLamp {
  size_t dimmed, bright;
};

struct Leg {
  uint32_t position_token;
  size_t travelling;
  TwoImageLamp down;
};
constexpr Leg left{0x14d, 5, {8, 14}};
constexpr Leg nose{0x14c, 6, {9, 15}};
constexpr Leg right{0x14e, 7, {10, 16}};

// The right leg has no door lamp.
constexpr TwoImageLamp left_doors{2, 11};
constexpr TwoImageLamp nose_doors{3, 12};

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 21008, .at = {0, 0}, .flags = IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY},
    lamp(21024, 0, 0),     // 1 night overlay
    lamp(21056, 141, 27),  // 2 left "TRAPPES", dimmed
    lamp(21056, 171, 27),  // 3 nose "TRAPPES", dimmed
    lamp(21056, 171, 27),  // 4 a third "TRAPPES" lamp, which the aircraft does not use
    lamp(512, 14, 27),     // 5 left "TRAIN MOUV"
    lamp(512, 45, 27),     // 6 nose "TRAIN MOUV"
    lamp(512, 76, 27),     // 7 right "TRAIN MOUV"
    lamp(21072, 13, 59),   // 8 left "TRAIN SORTI", dimmed
    lamp(21072, 45, 59),   // 9 nose "TRAIN SORTI", dimmed
    lamp(21072, 76, 59),   // 10 right "TRAIN SORTI", dimmed
    lamp(21040, 141, 27),  // 11 left "TRAPPES", bright
    lamp(21040, 171, 27),  // 12 nose "TRAPPES", bright
    lamp(21040, 171, 27),  // 13 the third lamp, bright
    lamp(384, 13, 59),     // 14 left "TRAIN SORTI", bright
    lamp(384, 45, 59),     // 15 nose "TRAIN SORTI", bright
    lamp(384, 76, 59),     // 16 right "TRAIN SORTI", bright
};
constinit auto boxes = kit::boxes(nullptr);

// A lit lamp shows its dimmed or its bright image as the navigation lights say.
void show_lamp(const TwoImageLamp& lamp, bool lit) {
  const bool lights_on = aircraft_state.nav_lights_switch != 0;
  chain.set_shown(lamp.dimmed, lit && lights_on);
  chain.set_shown(lamp.bright, lit && !lights_on);
}

bool gear_hydraulics_live() {
  const AircraftState& s = aircraft_state;
  return kit::on(s.bus_pp11_powered) && s.gear_hyd_lost == 0;
}

void show_night_overlay() { chain.set_shown(night_overlay, aircraft_state.panel_night_lighting_on >= 1); }

void show_doors(const TwoImageLamp& doors, double position) {
  show_lamp(doors, position > doors_open_above && gear_hydraulics_live());
}

void show_travelling(const Leg& leg, double position) {
  chain.set_shown(leg.travelling, position > travelling_above && position < down_from && gear_hydraulics_live());
}

void show_down(const Leg& leg, double position) {
  show_lamp(leg.down, position >= down_from && kit::on(aircraft_state.bus_pp11_powered));
}

// Near either end of the left leg's travel the doors indicator window is opened, every frame
// while the leg is there.
void open_doors_window_near_the_ends(double left_position) {
  const bool near_up = left_position > 0.0 && left_position < 1000.0;
  const bool near_down = left_position > 15000.0 && left_position < 16000.0;
  if (!near_up && !near_down) return;
  panels::open_window(panel_ident::doors_indicator);
  aircraft_state.geardoors_panel_cycle = 2;
}

void frame() {
  show_night_overlay();
  const double left_position = services::token(left.position_token);
  const double nose_position = services::token(nose.position_token);
  const double right_position = services::token(right.position_token);
  show_doors(left_doors, left_position);
  show_doors(nose_doors, nose_position);
  show_travelling(left, left_position);
  show_travelling(nose, nose_position);
  show_travelling(right, right_position);
  show_down(left, left_position);
  show_down(nose, nose_position);
  show_down(right, right_position);
  open_doors_window_near_the_ends(left_position);
}

}  // namespace

constinit GAUGEHDR gauge_header_gearind_vx = kit::header(GaugeId::gearind_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
