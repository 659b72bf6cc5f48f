// What the host's own aircraft feels of a hydraulic failure. The host flies its speed brakes,
// wheel brakes and flight controls whatever the cockpit's hydraulics say; once a frame this
// routine makes it feel the pressures the hydraulic systems have: speed brakes blow back or fall
// without green, the brakes are lost without green and red, and the flight controls are held at
// neutral when neither green, blue nor a yellow pump can power them. It runs in the per-frame
// service of toggle_pan_start, after the gauge's own icon.
#pragma once

namespace tarnopel::hydraulics {

void make_host_feel_hydraulic_loss();

}  // namespace tarnopel::hydraulics
