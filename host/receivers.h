// The aircraft's radio navigation receivers: two VOR/ILS receivers with their DMEs, two ADFs and
// the marker receiver. Once a frame they read where the aircraft is and what each receiver is
// tuned to, and publish what the cockpit's radio and navigation instruments read.
//
// Inputs (tokens): 0x1000 latitude, 0x1001 longitude (degrees), 0x4a altitude (feet above mean
// sea level), 0x54 magnetic heading, 0x1003 magnetic variation (east positive), 0x1004 ground
// speed (knots), 0x1006 true track; the NAV frequencies 0x18 / 0x1b (four BCD digits without the
// leading 1: 0x1030 is 110.30 MHz), the NAV 1 / NAV 2 selected courses 0x2d / 0x1050, the ADF
// frequencies 0x1040 / 0x1042 (kHz).
//
// Outputs, NAV 1 (NAV 2):
//   0x31 (0x1051)  signal strength, 0 without a station
//   0x2e (0x37)    station code: 0x80 a localizer, 0x40 with a glide slope; 0 for a VOR or none
//   0x2b (0x1052)  1 to, 2 from; 0 without a station
//   0x28 (0x1053)  course deviation, +-127 full scale (10 degrees from a VOR's selected course,
//                  2.5 degrees from a localizer's), positive: fly right
//   0x2c (0x1054)  glide slope received, 1.0
//   0x29 (0x1055)  glide slope deviation, +-120 full scale at 0.7 degrees, positive: above the
//                  path (fly down)
//   0x226 (0x3b)   relative bearing of the station, degrees clockwise from the nose; 90 without
//   0x1048 (0x1056) radial the aircraft is on, degrees magnetic from the station; 0 without
//   0x1f (0x23)    DME slant distance, nautical miles; -1 without a DME
//   0x1049 (0x1057) DME ground speed, knots: the speed toward or away from the DME; 0 without
// ADF 1 (ADF 2): 0x27 (0x1044) relative bearing of the NDB, 90 without one; 0x1041 (0x1043)
// signal strength, 0 without. Marker: 0x162, 1 outer, 2 middle, 3 inner, 0 none.
//
// The step reads the database and the tokens and writes tokens only: no allocation, no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/navaids.h"
#include "host/token_store.h"

namespace host {

// The tokens of one VOR/ILS receiver.
struct NavReceiver {
  uint32_t frequency;  // read: BCD
  uint32_t course;     // read: the selected course, degrees
  uint32_t signal;
  uint32_t code;
  uint32_t to_from;
  uint32_t deviation;
  uint32_t glideslope_valid;
  uint32_t glideslope_deviation;
  uint32_t bearing;
  uint32_t radial;
  uint32_t dme_distance;
  uint32_t dme_speed;
};

// The tokens of one ADF.
struct AdfReceiver {
  uint32_t frequency;  // read: kHz
  uint32_t signal;
  uint32_t bearing;
};

// A host calculator expression that reads a receiver token: its value is the token's times
// `scale`.
// A NAV frequency token in 10 kHz (0x1030 -> 11030, i.e. 110.30 MHz); nothing when it is not
// four BCD digits.
std::optional<uint32_t> decode_nav_frequency(double bcd);
// An ADF frequency token (kHz) in 100 Hz (352.0 -> 3520); nothing when it is not above 0.
std::optional<uint32_t> decode_adf_frequency(double khz);

class Receivers {
 public:
  // Signal strength at the station; it falls linearly to a tenth of that at the edge of the
  // station's reception range, and is 0 beyond.
  static constexpr double full_signal = 2100.0;
  static constexpr double vor_full_scale_deg = 10.0;
  static constexpr double localizer_full_scale_deg = 2.5;
  static constexpr double glideslope_full_scale_deg = 0.7;
  static constexpr double course_full_scale = 127.0;
  static constexpr double glideslope_full_scale = 120.0;
  static constexpr double localizer_coverage_deg = 35.0;  // either side of the front and back courses
  static constexpr double glideslope_coverage_deg = 8.0;  // either side of the localizer's course
  static constexpr double marker_cone_deg = 45.0;         // half-angle of a marker's cone
  static constexpr double no_bearing = 90.0;              // where a pointer rests without a station
  static constexpr double no_distance = -1.0;

  Receivers();                                         // the region's stations
  explicit Receivers(const NavaidDatabase& stations);  // `stations` must outlive the receivers

  void step(TokenStore& tokens) const;

  static std::span<const NavReceiver> nav_receivers();  // NAV 1, NAV 2
  static std::span<const AdfReceiver> adf_receivers();  // ADF 1, ADF 2
  const NavaidDatabase& stations() const { return *stations_; }

 private:
  const NavaidDatabase* stations_;
};

}  // namespace host
