// The flight director computer. It turns the mode set on the mode selector (fd_frs_vx) into a
// roll command and a pitch command and moves the two command bars of the captain's attitude
// director toward them; it also works out, for the autopilot, the heading that tracks the
// selected radial or localizer (fd_nav_target_heading), whether that steering is active
// (fd_nav_steering) and where the glide-slope capture stands (fd_glideslope_state).
//
// The commands are computed every frame whatever the mode; the mode only decides which command
// each bar follows and how fast. Roll commands are degrees of bank (the bank wanted plus the
// bank flown, so that 0 means the bank is right), pitch commands are bar units from degrees of
// pitch or from a vertical-speed error. A command c stands the bar at (c + 120) / 20: 0 centres
// the bar at 6 on its 0-to-12 travel.
//
// The attitude director runs the computer once a frame from its own callback, between its
// aircraft symbol and its gyro, and hands it the two flag setters of its chain, which move the
// flag images as well as the flag values:
//
//   constexpr autopilot::DirectorFlags director_flags{instruments::set_fd_flag<chain>,
//                                                     instruments::set_gyro_flag<chain>};
//   autopilot::run_flight_director(director_flags);
#pragma once

namespace tarnopel::autopilot {

// Puts a flag of the attitude director in view (true) or stows it (false).
using SetFlag = void (*)(bool in_view);

struct DirectorFlags {
  SetFlag fd;    // FD: the command bars are not to be followed
  SetFlag gyro;  // G: the gyro is not to be trusted
};

// One frame of the computer.
void run_flight_director(const DirectorFlags& flags);

}  // namespace tarnopel::autopilot
