// warn_vno_vx: the VNO. MACH lamp (overspeed) of the warning panel, on PP.11. The aircraft is
// over its limit at 300 kt indicated or at Mach 0.76 (15600 in the host's raw Mach scale, Mach
// x 20480), whichever it reaches first. The warning (overspeed_warning) also sounds the warning
// horn of the gear lever; the lamp has no gong.

#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_vno_vx)

namespace {

using warnings::on;

constexpr uint32_t airspeed_token = 0x3d;  // knots
constexpr uint32_t mach_token = 0x40;      // raw scale
constexpr double vno_kt = 300.0;
constexpr double mno_raw = 15600.0;

constinit auto chain = warnings::lamp_chain(25664);
constinit auto boxes = kit::boxes(nullptr);

void frame() {
  AircraftState& s = aircraft_state;
  const bool over_limit = services::token(airspeed_token) >= vno_kt || services::token(mach_token) >= mno_raw;
  s.overspeed_warning = kit::flag(over_limit && on(s.bus_pp11_powered));
  chain.set_shown(0, on(s.overspeed_warning) && on(s.bus_pp11_powered));
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_vno_vx = kit::header(GaugeId::warn_vno_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
