// The radio navigation stations the host's receivers hear, and the geometry the receivers read
// them by.
//
// The stations come from a navaid file (host/data/region.nav is the region's, built into the
// host), one transmitter a line; see the README for the format. A database is parsed once,
// when it is created; the receivers only read it, frame after frame.
//
// The earth is a sphere: distances and bearings are great-circle ones, bearings are the
// initial course of the great circle, in degrees true unless a name says magnetic. Magnetic =
// true - variation (variation east positive).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class NavaidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GeoPoint {
  double latitude_deg = 0.0;   // north positive
  double longitude_deg = 0.0;  // east positive
};

constexpr double earth_radius_nm = 3440.065;  // mean radius, 6371 km
constexpr double feet_per_nm = 6076.12;

// --- Geometry ------------------------------------------------------------------------------------

double wrap360(double deg);  // into [0, 360)
double wrap180(double deg);  // into [-180, 180)
double distance_nm(GeoPoint a, GeoPoint b);
double bearing_deg(GeoPoint from, GeoPoint to);  // true, [0, 360); 0 for the same point
GeoPoint destination(GeoPoint from, double bearing_deg, double distance_nm);
// The distance a DME measures: along the line of sight, for a ground distance and a height of
// the aircraft above the antenna.
double slant_distance_nm(double ground_nm, double height_ft);
// How far two antennas see each other over a smooth earth (with the usual refraction), by their
// heights above the ground.
double line_of_sight_nm(double aircraft_height_ft, double antenna_height_ft);

enum class ToFrom : uint8_t { none = 0, to = 1, from = 2 };
// On a given radial (magnetic, from the station), is a course flown toward the station or away
// from it? Abeam (exactly 90 degrees off) counts as from.
ToFrom to_from(double course_deg, double radial_deg);
// How far the course line lies off the aircraft, as the needle shows it: degrees, positive
// when the line lies to the right of an aircraft flying the course (fly right). Flying the
// reciprocal of the course the sense is reversed, as on any course indicator: a localizer's back
// course reads this way. Within [-90, 90].
double course_deviation_deg(double course_deg, double radial_deg);
// The needle units of a deviation: full scale at `full_scale_deg`, limited there.
double deviation_units(double deviation_deg, double full_scale_deg, double full_scale_units);
// The angle of the aircraft above an antenna, degrees, by its height above the antenna's ground
// and its ground distance.
double elevation_angle_deg(double height_ft, double ground_nm);

// --- Stations ------------------------------------------------------------------------------------

enum class NavaidKind : uint8_t {
  vor,
  vor_dme,
  dme,
  localizer,
  glideslope,
  ndb,
  outer_marker,
  middle_marker,
  inner_marker,
};

enum class NavaidBand : uint8_t { vhf, lf, marker };

struct Navaid {
  NavaidKind kind = NavaidKind::vor;
  std::string ident;
  // VHF stations and markers: in units of 10 kHz (11030 is 110.30 MHz, markers 7500);
  // NDBs: in units of 100 Hz (3520 is 352.0 kHz).
  uint32_t frequency = 0;
  GeoPoint position;
  double elevation_ft = 0.0;  // the ground at the antenna, above mean sea level
  double range_nm = 0.0;
  double course_deg = 0.0;       // localizer: its course, magnetic; glide slope: its localizer's
  double glide_angle_deg = 0.0;  // glide slope: the path angle
  int glideslope = -1;           // localizer: its glide slope's index in the database, or -1
  int localizer = -1;            // glide slope: its localizer's index
  std::string name;
  int line = 0;  // where the file gives it

  NavaidBand band() const;
  bool measures_distance() const { return kind == NavaidKind::vor_dme || kind == NavaidKind::dme; }
  // A VOR or a localizer: what a navigation receiver steers by.
  bool gives_course() const {
    return kind == NavaidKind::vor || kind == NavaidKind::vor_dme || kind == NavaidKind::localizer;
  }
  // 1 outer, 2 middle, 3 inner; 0 for any other station.
  int marker_code() const;
  // Height of the antenna above its ground, by the station's kind (the radio horizon's other end).
  double antenna_height_ft() const;
};

const char* navaid_kind_name(NavaidKind kind);  // as the file writes it: "VOR", "VORDME", ...

// --- Geometry of the stations --------------------------------------------------------------------

// The radial the aircraft is on: degrees magnetic, from the station.
double radial_deg(GeoPoint station, GeoPoint aircraft, double variation_deg);
// Where the station lies from the nose, degrees clockwise, [0, 360).
double relative_bearing_deg(GeoPoint aircraft, double true_heading_deg, GeoPoint station);
// How far the localizer's beam lies off the aircraft, degrees as seen from the antenna, in the
// sense of course_deviation_deg along the localizer's course (so reversed on the back course).
double localizer_deviation_deg(const Navaid& localizer, GeoPoint aircraft, double variation_deg);
// The aircraft's angle above the glide slope antenna minus the path angle: positive above.
double glideslope_deviation_deg(const Navaid& glideslope, GeoPoint aircraft, double altitude_ft);
// The aircraft is inside the marker's cone: above the beacon, within `cone_deg` of its vertical
// and within its range.
bool in_marker_cone(const Navaid& marker, GeoPoint aircraft, double altitude_ft, double cone_deg);

class NavaidDatabase {
 public:
  NavaidDatabase() = default;  // no stations

  // Parses a navaid file's text. Throws NavaidError naming `origin` and the line.
  static NavaidDatabase parse(std::string_view text, std::string_view origin);
  // Reads and parses a navaid file. Throws NavaidError when it cannot be read or parsed.
  static NavaidDatabase load(const std::filesystem::path& file);
  // The region's stations: host/data/region.nav as it was built into the host, parsed at the
  // first call (a host's creation) and kept.
  static const NavaidDatabase& region();
  static std::string_view region_text();

  // Every station, by band, then frequency, then the file's order.
  std::span<const Navaid> stations() const { return stations_; }
  std::span<const Navaid> vhf(uint32_t frequency_10khz) const { return on(NavaidBand::vhf, frequency_10khz); }
  std::span<const Navaid> ndb(uint32_t frequency_100hz) const { return on(NavaidBand::lf, frequency_100hz); }
  std::span<const Navaid> markers() const;
  // The first station of that kind and ident, or nullptr.
  const Navaid* find(std::string_view ident, NavaidKind kind) const;

 private:
  std::span<const Navaid> on(NavaidBand band, uint32_t frequency) const;

  std::vector<Navaid> stations_;
};

}  // namespace host
