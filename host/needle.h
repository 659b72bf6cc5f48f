// How the host turns a needle's value into the angle it is drawn at.
//
// Angles are degrees clockwise from straight up. A needle with a calibration table points from
// its pivot toward the table's points, interpolating between neighbouring entries by value and
// holding the end points outside the table; a needle without a table takes its value as the
// angle. A rate limit turns the drawn needle at most so many degrees per frame toward its
// target: a calibrated needle along its dial (its angles are continuous along the table and
// may run past 360, so it never cuts through the dial's stop), a needle without a table the
// shorter way round, as a free-turning pointer does.
#pragma once

#include <span>
#include <vector>

#include "platform/panel.h"

namespace host {

// Angle of `point` seen from `pivot`.
double bearing(PIXPOINT pivot, PIXPOINT point);

double needle_angle(const ELEMENT_NEEDLE& needle, double value);

// The same, with the angles of the calibration points worked out once (dial_angles): a dial's
// points never move, and the draw pass turns every needle of the cockpit each frame.
std::vector<double> dial_angles(const ELEMENT_NEEDLE& needle);
double needle_angle(const ELEMENT_NEEDLE& needle, std::span<const double> dial, double value);

double rate_limited_angle(double drawn, double target, double max_degrees_per_frame, bool free_turning);

}  // namespace host
