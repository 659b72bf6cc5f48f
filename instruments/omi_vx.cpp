// omi_vx: the marker lamps. The blue lamp lights over the outer marker, the amber one over the
// middle marker and the white one over the inner marker, while the marker receiver has PP.11 and
// the marker switch is on. The marker tones are the host's own.
//
// The lamps' frame is also where the cockpit rings the master gong and the fire bell of the
// warning panel and plays the air-conditioning sound, in that order after the lamps.

#include "instruments/navigation.h"

namespace tarnopel {

TARNOPEL_NO_GAUGE_STATE(omi_vx)

namespace {

namespace nav = instruments::nav;

namespace depth {
constexpr size_t outer = 1, middle = 2, inner = 3;
}  // namespace depth

constinit kit::Chain chain{
    kit::StaticImage{.bitmap = 10560, .at = {0, 0}, .flags = IMAGE_USE_TRANSPARENCY},  // 0
    kit::Icon{.bitmap = 10608, .at = {70, 0}, .flags = nav::bright_part},              // 1 blue, outer
    kit::Icon{.bitmap = 10592, .at = {35, 0}, .flags = nav::bright_part},              // 2 amber, middle
    kit::Icon{.bitmap = 10576, .at = {0, 0}, .flags = nav::bright_part},               // 3 white, inner
};

constinit auto boxes = kit::boxes(nullptr);

// 1. One lamp for the beacon overhead, none between beacons.
void marker_lamps() {
  const double beacon = nav::marker_heard();
  chain.set_shown(depth::outer, beacon == nav::outer_marker);
  chain.set_shown(depth::middle, beacon == nav::middle_marker);
  chain.set_shown(depth::inner, beacon == nav::inner_marker);
}

void frame() {
  marker_lamps();  // 1
  // 2. call site: warnings::dispatch_master_gong() - the first new warning gets the gong
  // 2. call site: warnings::ring_fire_bell() - the continuous fire bell, after the gong
  // 3. call site: environment::play_aircond_sound() - the air-conditioning start, loop and stop
}

}  // namespace

constinit GAUGEHDR gauge_header_omi_vx = kit::header(GaugeId::omi_vx, chain, boxes, kit::on_update<frame>);

}  // namespace tarnopel
