/*
 * Turns a table's pixel points into a continuous run of dial angles, interpolates a value along
 * them, and separately steps the drawn angle toward the result. No state is kept here: the caller
 * holds the dial angles and the last drawn angle between frames.
 */
#include "host/needle.h"

#include <cmath>
#include <numbers>

namespace host {

namespace {

// The difference a - b folded into (-180, 180].
double wrap180(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

}  // namespace

double bearing(PIXPOINT pivot, PIXPOINT point) {
  const double dx = point.x - pivot.x;
  const double dy = point.y - pivot.y;
  // Pixel y grows downward, so -dy points up, and passing dx first makes the angle grow clockwise
  // from there.
  double a = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
  if (a < 0.0) a += 360.0;
  return a;
}

std::vector<double> dial_angles(const ELEMENT_NEEDLE& needle) {
  const uint32_t n = needle.nonlinearity == nullptr ? 0 : needle.nonlinearity_count;
  std::vector<double> angles;
  if (n == 0) return angles;
  const NONLINEARITY* t = needle.nonlinearity;
  const PIXPOINT pivot = needle.header.position;
  // The angles are unwrapped along the table, so that a dial crossing 0 degrees interpolates
  // the short way between neighbouring points.
  angles.reserve(n);
  angles.push_back(bearing(pivot, t[0].point));
  for (uint32_t i = 1; i < n; ++i) {
    // Bearings 350 then 10 differ by -340, which folds to 20, so the second angle is 370.
    angles.push_back(angles.back() + wrap180(bearing(pivot, t[i].point) - bearing(pivot, t[i - 1].point)));
  }
  return angles;
}

// `dial` must come from dial_angles for this same needle, since its length also bounds the reads
// of the table.
double needle_angle(const ELEMENT_NEEDLE& needle, std::span<const double> dial, double value) {
  const size_t n = dial.size();
  if (n == 0) return value;
  const NONLINEARITY* t = needle.nonlinearity;
  if (n == 1) return dial[0];
  const bool ascending = t[n - 1].value >= t[0].value;
  // A table whose values fall flips the comparison, so one search serves both directions.
  auto before = [&](double a, double b) { return ascending ? a <= b : a >= b; };
  if (before(value, t[0].value)) return dial[0];
  for (size_t i = 1; i < n; ++i) {
    if (before(value, t[i].value)) {
      const double span = t[i].value - t[i - 1].value;
      const double f = span == 0.0 ? 1.0 : (value - t[i - 1].value) / span;
      return dial[i - 1] + f * (dial[i] - dial[i - 1]);
    }
  }
  return dial[n - 1];
}

double needle_angle(const ELEMENT_NEEDLE& needle, double value) {
  return needle_angle(needle, dial_angles(needle), value);
}

double rate_limited_angle(double drawn, double target, double max_degrees_per_frame, bool free_turning) {
  if (max_degrees_per_frame <= 0.0) return target;
  // From 350 to a target of 10, a free pointer turns +20, a calibrated one -340.
  const double delta = free_turning ? wrap180(target - drawn) : target - drawn;
  if (std::fabs(delta) <= max_degrees_per_frame) return target;
  return drawn + (delta > 0 ? max_degrees_per_frame : -max_degrees_per_frame);
}

}  // namespace host
