// elec_ext_pwr_vx: the crew's request for the ground power unit, plugged into the ground power
// socket ("PRISE PARC"). A click asks for the unit or cancels the request; the green lamp shows
// while the unit is plugged in. The unit can only be plugged in while the aircraft stands on
// the ground with its engines not both running; once the conditions lapse the request is
// cancelled and the crew has to ask again. The unit feeds the network only with the master
// selector at "PRISE PARC".
//
// The airport's ground equipment, another module, may show the unit beside the aircraft: it
// reads the named variable "airport_extpwr_connected", which follows the unit while the
// aircraft is on the ground.

#include "electrical/dc_network.h"

namespace tarnopel {
namespace {

using electrical::dc::flag;
using electrical::dc::on;

constexpr uint32_t engine1_speed_pct = 0x271;
constexpr uint32_t engine2_speed_pct = 0x284;
constexpr uint32_t on_ground = 0x3c;
constexpr uint32_t velocity_longitudinal = 0x227;
constexpr uint32_t velocity_lateral = 0x228;
constexpr uint32_t height_above_ground_m = 0x266;

constexpr const char* airport_unit = "airport_extpwr_connected";

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 832, .at = {0, 0}, .flags = electrical::dc::background},
    kit::Icon{.bitmap = 384, .at = {19, 67}, .flags = electrical::dc::bright_lamp},  // 1 green lamp: unit plugged in
};

struct Situation {
  double engine1_pct;
  double engine2_pct;
  double on_ground;
  double velocity_sum;
  double height_m;
};

// A unit may be plugged in on the ground, with the engines not both running, standing still.
bool unit_permitted(const Situation& a) {
  if (a.height_m > 2.0 && a.on_ground != 1.0) return false;          // in the air
  if (a.engine1_pct >= 40.0 && a.engine2_pct >= 40.0) return false;  // both engines running
  if (a.velocity_sum > 2.0 || a.velocity_sum < -2.0) return false;   // rolling
  return true;
}

void update() {
  AircraftState& s = aircraft_state;
  const Situation now{.engine1_pct = services::token(engine1_speed_pct),
                      .engine2_pct = services::token(engine2_speed_pct),
                      .on_ground = services::token(on_ground),
                      .velocity_sum = services::token(velocity_longitudinal) + services::token(velocity_lateral),
                      .height_m = services::token(height_above_ground_m)};

  s.ground_power_permitted = flag(unit_permitted(now));

  if (on(s.ground_power_permitted) && on(s.ground_power_requested)) {
    s.ground_power_available = 1;
    chain.show(1);
  } else {
    // The unit is taken away; the crew asks again once the conditions allow it.
    s.ground_power_available = 0;
    s.ground_power_requested = 0;
    chain.hide(1);
  }

  s.ground_power_connected = flag(s.elec_master_selector == 1 && on(s.ground_power_available));

  // The airport's equipment is told only while the aircraft is on the ground.
  if (now.height_m <= 2.0 || now.on_ground == 1.0) {
    const double shown = services::named_get(airport_unit);
    if (on(s.ground_power_available) && shown == 0.0) {
      services::named_set(airport_unit, 1.0);
    } else if (!on(s.ground_power_available) && shown > 0.0) {
      services::named_set(airport_unit, 0.0);
    }
  }
}

void toggle_request() {
  AircraftState& s = aircraft_state;
  s.ground_power_requested = on(s.ground_power_requested) ? 0 : 1;
}

constinit auto boxes =
    kit::boxes("ask to connect/disconnect ground power unit", kit::Box{.at = {3, 2},
                                                                       .size = {48, 48},
                                                                       .cursor = CURSOR_HAND,
                                                                       .flags = MOUSE_LEFTSINGLE,
                                                                       .function = kit::mouse<toggle_request>});

}  // namespace

constinit GAUGEHDR gauge_header_elec_ext_pwr_vx =
    kit::header(GaugeId::elec_ext_pwr_vx, chain, boxes, kit::on_update<update>);
TARNOPEL_NO_GAUGE_STATE(elec_ext_pwr_vx)

}  // namespace tarnopel
