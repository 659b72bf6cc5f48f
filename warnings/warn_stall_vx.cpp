// warn_stall_vx: the DECROCH. lamp (stall) of the warning panel, on PP.31. While the host
// reports the stall warning the lamp is lit and the stall horn ("KLAXONCONT") sounds without a
// break; the horn stops with the lamp. It does not ask for the gong.

#include "sound/looping_sound.h"
#include "warnings/warning_lamp.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(warn_stall_vx)

namespace {

using warnings::on;

constexpr uint32_t stall_warning_token = 0x43;  // 1.0 while stalling

constinit auto chain = warnings::lamp_chain(25648);
constinit auto boxes = kit::boxes(nullptr);
constinit sound::Loop horn{};

void frame() {
  const AircraftState& s = aircraft_state;
  const bool stalling = services::token(stall_warning_token) == 1.0 && on(s.bus_pp31_powered);
  chain.set_shown(0, stalling);
  horn.keep(s.sound_klaxoncont, stalling);
}

}  // namespace

constinit GAUGEHDR gauge_header_warn_stall_vx =
    kit::header(GaugeId::warn_stall_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
