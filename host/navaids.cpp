/*
 * Reads radio stations from text, keeps them in a sorted list and supplies the geometry that turns
 * positions into instrument readings. NavaidDatabase::parse takes the text line by line, checks
 * each field, sorts the stations by band and frequency and then pairs glide slopes with localizers
 * by index. Lookups by frequency rely on that order, and the pairing has to come after the sort. A
 * bad line stops the parse with a NavaidError that names origin and line. The geometry treats the
 * earth as a sphere, with angles in degrees, ground distances in nautical miles and heights in
 * feet.
 */
#include "host/navaids.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>

// The region's navaid file, as the build embedded it (host/data/region.nav).
extern "C" const char tarnopel_region_nav[];
extern "C" const char tarnopel_region_nav_end[];

namespace host {

namespace {

constexpr double deg = std::numbers::pi / 180.0;

// Heights of the antennas above their ground, feet: a VOR's counterpoise, a localizer's array,
// a glide slope's and a DME's masts, an NDB's mast. Markers radiate straight up.
double antenna_height(NavaidKind kind) {
  switch (kind) {
    case NavaidKind::vor:
    case NavaidKind::vor_dme: return 25.0;
    case NavaidKind::dme: return 20.0;
    case NavaidKind::localizer: return 12.0;
    case NavaidKind::glideslope: return 30.0;
    case NavaidKind::ndb: return 60.0;
    default: return 0.0;
  }
}

struct KindName {
  NavaidKind kind;
  std::string_view name;
};
// Read in both directions: parse_line finds the kind by its name, navaid_kind_name goes back. The
// latter returns name.data() as a C string, so each name has to end in a zero, as these literals
// do.
constexpr KindName kind_names[] = {
    {NavaidKind::vor, "VOR"},         {NavaidKind::vor_dme, "VORDME"},   {NavaidKind::dme, "DME"},
    {NavaidKind::localizer, "LOC"},   {NavaidKind::glideslope, "GS"},    {NavaidKind::ndb, "NDB"},
    {NavaidKind::outer_marker, "OM"}, {NavaidKind::middle_marker, "MM"}, {NavaidKind::inner_marker, "IM"},
};

// The VHF navigation band, in 10 kHz: 108.00 to 117.95 MHz every 50 kHz; the ILS channels are
// the odd tenths up to 111.95.
constexpr uint32_t vhf_low = 10800;
constexpr uint32_t vhf_high = 11795;
constexpr uint32_t ils_high = 11195;
constexpr uint32_t marker_frequency = 7500;  // 75 MHz
// The NDB band, in 100 Hz: 190 to 1750 kHz.
constexpr uint32_t ndb_low = 1900;
constexpr uint32_t ndb_high = 17500;

// Errors of one line of one file.
class LineError {
 public:
  LineError(std::string_view origin, int line) : origin_(origin), line_(line) {}
  [[noreturn]] void fail(const std::string& message) const {
    throw NavaidError(std::string(origin_) + ":" + std::to_string(line_) + ": " + message);
  }

 private:
  std::string_view origin_;
  int line_;
};

bool parse_double(std::string_view s, double& out) {
  if (s.empty()) return false;
  if (s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Asking that end reaches the last character refuses 12abc; isfinite refuses inf and nan, which
  // from_chars accepts.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A decimal number with at most `decimals` places, in units of 10^-decimals, exactly.
bool parse_scaled(std::string_view s, int decimals, uint32_t& out) {
  // The digits are gathered as one integer with the point left out, then padded with zeros. With
  // two decimals 110.3 becomes 1103 with one place, and one more zero makes 11030; 108 becomes
  // 10800. No floating point is involved, so frequencies can be compared for equality.
  uint64_t value = 0;
  int places = -1;  // digits after the point; -1 before it
  bool digits = false;
  for (char c : s) {
    if (c == '.') {
      if (places >= 0) return false;
      places = 0;
    } else if (c >= '0' && c <= '9') {
      if (places >= 0 && ++places > decimals) return false;
      value = value * 10 + static_cast<uint64_t>(c - '0');
      digits = true;
      if (value > 1'000'000'000) return false;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  for (int p = std::max(places, 0); p < decimals; ++p) value *= 10;
  out = static_cast<uint32_t>(value);
  return true;
}

std::string mhz_text(uint32_t f) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", f / 100, f % 100);
  return text;
}

std::string khz_text(uint32_t f) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u", f / 10, f % 10);
  return text;
}

// The frequency field of a station of the given kind, checked against its band.
uint32_t parse_frequency(NavaidKind kind, std::string_view field, const LineError& error) {
  uint32_t f = 0;
  // Units differ by kind: 100 Hz for an NDB, 10 kHz for the rest. 3505 is 350.5 kHz for an NDB, so
  // a stored frequency means something only together with its band.
  const bool ndb = kind == NavaidKind::ndb;
  if (!parse_scaled(field, ndb ? 1 : 2, f)) {
    error.fail("frequency '" + std::string(field) + "' is not a number of " +
               (ndb ? "kHz with at most one decimal" : "MHz with at most two decimals"));
  }
  const std::string kind_text(navaid_kind_name(kind));
  switch (kind) {
    case NavaidKind::ndb:
      if (f < ndb_low || f > ndb_high) {
        error.fail("NDB frequency " + khz_text(f) + " kHz is outside the band 190.0-1750.0 kHz");
      }
      return f;
    case NavaidKind::outer_marker:
    case NavaidKind::middle_marker:
    case NavaidKind::inner_marker:
      if (f != marker_frequency) error.fail("a marker transmits on 75.00 MHz, not " + mhz_text(f));
      return f;
    default: break;
  }
  if (f < vhf_low || f > vhf_high) {
    error.fail(kind_text + " frequency " + mhz_text(f) + " MHz is outside the band 108.00-117.95 MHz");
  }
  if (f % 5 != 0) error.fail(kind_text + " frequency " + mhz_text(f) + " MHz is not on a 50 kHz channel");
  // Dropping the last digit leaves tenths of a MHz: 11035 gives 1103, odd, an ILS channel; 11020
  // gives 1102, even, a VOR channel. A DME matches neither branch below and may use both.
  const bool odd_tenth = (f / 10) % 2 == 1;
  if (kind == NavaidKind::localizer || kind == NavaidKind::glideslope) {
    if (f > ils_high || !odd_tenth) {
      error.fail(kind_text + " frequency " + mhz_text(f) + " MHz is not an ILS channel (odd tenths, 108.10-111.95)");
    }
  } else if ((kind == NavaidKind::vor || kind == NavaidKind::vor_dme) && f <= ils_high && odd_tenth) {
    error.fail(kind_text + " frequency " + mhz_text(f) + " MHz is an ILS channel (odd tenths below 112.00)");
  }
  return f;
}

double parse_number(std::string_view what, std::string_view field, double low, double high, const LineError& error) {
  double value = 0.0;
  if (!parse_double(field, value)) error.fail(std::string(what) + " '" + std::string(field) + "' is not a number");
  if (value < low || value > high) {
    std::ostringstream message;
    message << what << " " << field << " is outside " << low << " to " << high;
    error.fail(message.str());
  }
  return value;
}

bool valid_ident(std::string_view ident) {
  if (ident.empty() || ident.size() > 5) return false;
  return std::all_of(ident.begin(), ident.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

constexpr int field_count = 8;  // kind ident frequency latitude longitude elevation range course

// Splits a line (its comment already cut) into the eight fields and the name, the rest.
int split(std::string_view line, std::string_view (&fields)[field_count], std::string_view& name) {
  // A carriage return counts as blank, so lines that end in CRLF split the same way.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  size_t pos = 0;
  int count = 0;
  while (true) {
    while (pos < line.size() && blank(line[pos])) ++pos;
    if (pos == line.size()) break;
    // Once eight fields are found, the rest of the line is the name, with blanks inside it kept
    // and those at its end cut. With nothing after the eighth field, name stays empty.
    if (count == field_count) {
      size_t end = line.size();
      while (end > pos && blank(line[end - 1])) --end;
      name = line.substr(pos, end - pos);
      break;
    }
    const size_t start = pos;
    while (pos < line.size() && !blank(line[pos])) ++pos;
    fields[count++] = line.substr(start, pos - start);
  }
  return count;
}

Navaid parse_line(std::string_view line, int number, const LineError& error) {
  std::string_view f[field_count];
  std::string_view name;
  const int count = split(line, f, name);
  if (count < field_count) {
    error.fail("expected: kind ident frequency latitude longitude elevation range course [name] (" +
               std::to_string(count) + " of 8 fields)");
  }
  Navaid s;
  s.line = number;
  const auto kind =
      std::find_if(std::begin(kind_names), std::end(kind_names), [&](const KindName& k) { return k.name == f[0]; });
  if (kind == std::end(kind_names)) {
    error.fail("unknown kind '" + std::string(f[0]) + "' (VOR, VORDME, DME, LOC, GS, NDB, OM, MM, IM)");
  }
  s.kind = kind->kind;
  if (!valid_ident(f[1])) error.fail("ident '" + std::string(f[1]) + "': 1 to 5 capital letters or digits");
  s.ident = f[1];
  s.frequency = parse_frequency(s.kind, f[2], error);
  s.position.latitude_deg = parse_number("latitude", f[3], -90.0, 90.0, error);
  s.position.longitude_deg = parse_number("longitude", f[4], -180.0, 180.0, error);
  s.elevation_ft = parse_number("elevation", f[5], -1500.0, 30000.0, error);
  s.range_nm = parse_number("range", f[6], 0.01, 500.0, error);
  if (s.kind == NavaidKind::localizer) {
    // 360 is accepted and stored as 0, so one direction has one value.
    s.course_deg = wrap360(parse_number("localizer course", f[7], 0.0, 360.0, error));
  } else if (s.kind == NavaidKind::glideslope) {
    s.glide_angle_deg = parse_number("glide path angle", f[7], 1.0, 10.0, error);
  } else if (f[7] != "-") {
    error.fail("a course or angle is given for LOC and GS only: '-' for a " + std::string(navaid_kind_name(s.kind)));
  }
  s.name = name;
  return s;
}

// Each glide slope joins the nearest localizer on its frequency, and takes its course.
void link_glideslopes(std::vector<Navaid>& stations, std::string_view origin) {
  // Works on the sorted list, because the pair is stored as indices into it: sorting or inserting
  // afterwards would leave them pointing at other stations.
  for (size_t g = 0; g < stations.size(); ++g) {
    Navaid& gs = stations[g];
    if (gs.kind != NavaidKind::glideslope) continue;
    const LineError error(origin, gs.line);
    int best = -1;
    double best_nm = std::numeric_limits<double>::infinity();
    for (size_t l = 0; l < stations.size(); ++l) {
      const Navaid& loc = stations[l];
      if (loc.kind != NavaidKind::localizer || loc.frequency != gs.frequency) continue;
      const double nm = distance_nm(loc.position, gs.position);
      if (nm < best_nm) {
        best_nm = nm;
        best = static_cast<int>(l);
      }
    }
    if (best < 0) error.fail("glide slope " + gs.ident + " has no localizer on " + mhz_text(gs.frequency) + " MHz");
    Navaid& loc = stations[static_cast<size_t>(best)];
    // A localizer takes one glide slope. A second one whose nearest localizer is the same is an
    // error; it does not move on to the next nearest.
    if (loc.glideslope >= 0) {
      error.fail("localizer " + loc.ident + " (line " + std::to_string(loc.line) + ") already has a glide slope");
    }
    loc.glideslope = static_cast<int>(g);
    gs.localizer = best;
    gs.course_deg = loc.course_deg;
  }
}

// Band comes first because frequencies of different bands may be in different units. parse sorts
// by this order and on() searches by it; if the two differed, the search would miss stations.
bool before(const Navaid& a, NavaidBand band, uint32_t frequency) {
  return a.band() < band || (a.band() == band && a.frequency < frequency);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

double wrap360(double d) {
  // fmod keeps the sign, so -30 stays -30 and then becomes 330. A tiny negative such as -1e-20
  // rounds to exactly 360 when 360 is added; the last line turns that into 0, which keeps the
  // result below 360.
  double r = std::fmod(d, 360.0);
  if (r < 0.0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

// The result runs from -180 up to, but not including, 180: 190 gives -170, and 180 gives -180.
double wrap180(double d) { return wrap360(d + 180.0) - 180.0; }

double distance_nm(GeoPoint a, GeoPoint b) {
  const double p1 = a.latitude_deg * deg;
  const double p2 = b.latitude_deg * deg;
  const double dp = p2 - p1;
  const double dl = (b.longitude_deg - a.longitude_deg) * deg;
  // The haversine form stays accurate for points close together. A longitude difference across the
  // date line needs no wrapping, since the squared sine of its half is the same for 358 degrees as
  // for 2.
  const double h =
      std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2.0 * earth_radius_nm * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1.0 - h)));
}

double bearing_deg(GeoPoint from, GeoPoint to) {
  const double p1 = from.latitude_deg * deg;
  const double p2 = to.latitude_deg * deg;
  const double dl = (to.longitude_deg - from.longitude_deg) * deg;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  if (x == 0.0 && y == 0.0) return 0.0;
  return wrap360(std::atan2(y, x) / deg);
}

GeoPoint destination(GeoPoint from, double bearing, double distance) {
  const double d = distance / earth_radius_nm;
  const double p1 = from.latitude_deg * deg;
  const double l1 = from.longitude_deg * deg;
  const double t = bearing * deg;
  const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(t));
  const double l2 =
      l1 + std::atan2(std::sin(t) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
  return GeoPoint{p2 / deg, wrap180(l2 / deg)};
}

double slant_distance_nm(double ground_nm, double height_ft) {
  const double h = height_ft / feet_per_nm;
  return std::sqrt(ground_nm * ground_nm + h * h);
}

double line_of_sight_nm(double aircraft_height_ft, double antenna_height_ft) {
  // An aircraft at 10000 ft and an antenna at 25 ft give 1.23 * (100 + 5) = 129.15. A height below
  // zero counts as zero, so the root stays defined.
  return 1.23 * (std::sqrt(std::max(0.0, aircraft_height_ft)) + std::sqrt(std::max(0.0, antenna_height_ft)));
}

ToFrom to_from(double course, double radial) {
  // On course 90, an aircraft on radial 270 still has the station ahead: the difference is 180, so
  // the answer is to. Exactly 90 apart counts as from.
  return std::abs(wrap180(course - radial)) > 90.0 ? ToFrom::to : ToFrom::from;
}

double course_deviation_deg(double course, double radial) {
  // The result stays within 90 degrees either way and is positive when the course line lies to the
  // right of an aircraft flying that course. Course 90 and radial 85 give 5. On the other side of
  // the station radial 265 gives d = -175, folded to -180 + 175 = -5, so the sense holds on both
  // sides.
  const double d = wrap180(course - radial);
  if (d > 90.0) return 180.0 - d;
  if (d < -90.0) return -180.0 - d;
  return d;
}

double deviation_units(double deviation, double full_scale_deg, double full_scale_units) {
  // With 10 degrees and 127 units as full scale, 5 degrees give 63.5 and 20 degrees stay at 127.
  // full_scale_deg must not be zero, and full_scale_units must not be negative, since clamp needs
  // its bounds in order.
  return std::clamp(deviation / full_scale_deg * full_scale_units, -full_scale_units, full_scale_units);
}

double elevation_angle_deg(double height_ft, double ground_nm) {
  return std::atan2(height_ft, ground_nm * feet_per_nm) / deg;
}

// ---------------------------------------------------------------------------------------------
// Stations

NavaidBand Navaid::band() const {
  if (kind == NavaidKind::ndb) return NavaidBand::lf;
  return marker_code() != 0 ? NavaidBand::marker : NavaidBand::vhf;
}

int Navaid::marker_code() const {
  switch (kind) {
    case NavaidKind::outer_marker: return 1;
    case NavaidKind::middle_marker: return 2;
    case NavaidKind::inner_marker: return 3;
    default: return 0;
  }
}

double Navaid::antenna_height_ft() const { return antenna_height(kind); }

const char* navaid_kind_name(NavaidKind kind) {
  for (const KindName& k : kind_names) {
    if (k.kind == kind) return k.name.data();
  }
  return "?";
}

double radial_deg(GeoPoint station, GeoPoint aircraft, double variation) {
  // Variation is subtracted, so it counts as positive to the east: a true bearing of 100 with
  // variation 6 is radial 94.
  return wrap360(bearing_deg(station, aircraft) - variation);
}

double relative_bearing_deg(GeoPoint aircraft, double true_heading, GeoPoint station) {
  return wrap360(bearing_deg(aircraft, station) - true_heading);
}

double localizer_deviation_deg(const Navaid& loc, GeoPoint aircraft, double variation) {
  // course_deg is compared with a radial that has variation taken off, so it has to be a magnetic
  // course. An aircraft approaching on course 90 is near radial 270; on 268 the difference of -178
  // folds to -2.
  return course_deviation_deg(loc.course_deg, radial_deg(loc.position, aircraft, variation));
}

double glideslope_deviation_deg(const Navaid& gs, GeoPoint aircraft, double altitude_ft) {
  return elevation_angle_deg(altitude_ft - gs.elevation_ft, distance_nm(gs.position, aircraft)) - gs.glide_angle_deg;
}

bool in_marker_cone(const Navaid& marker, GeoPoint aircraft, double altitude_ft, double cone_deg) {
  const double height = altitude_ft - marker.elevation_ft;
  if (height <= 0.0) return false;
  const double ground = distance_nm(marker.position, aircraft);
  // The cone stands on the marker and widens with height: 1000 ft up with cone_deg 45, its radius
  // is 1000 ft. The slant distance then cuts it off at the marker's range.
  return ground * feet_per_nm <= height * std::tan(cone_deg * deg) &&
         slant_distance_nm(ground, height) <= marker.range_nm;
}

NavaidDatabase NavaidDatabase::parse(std::string_view text, std::string_view origin) {
  NavaidDatabase db;
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    db.stations_.push_back(parse_line(line, number, LineError(origin, number)));
  }
  // Stations equal in band and frequency are ordered by line. Lines differ within one text, so the
  // result is fixed even though std::sort is not stable.
  std::sort(db.stations_.begin(), db.stations_.end(), [](const Navaid& a, const Navaid& b) {
    return before(a, b.band(), b.frequency) || (!before(b, a.band(), a.frequency) && a.line < b.line);
  });
  link_glideslopes(db.stations_, origin);
  return db;
}

NavaidDatabase NavaidDatabase::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw NavaidError("cannot read the navaid file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

std::string_view NavaidDatabase::region_text() {
  return std::string_view(tarnopel_region_nav, static_cast<size_t>(tarnopel_region_nav_end - tarnopel_region_nav));
}

const NavaidDatabase& NavaidDatabase::region() {
  static const NavaidDatabase db = parse(region_text(), "region.nav");
  return db;
}

std::span<const Navaid> NavaidDatabase::on(NavaidBand band, uint32_t frequency) const {
  const auto first = std::lower_bound(stations_.begin(), stations_.end(), 0,
                                      [&](const Navaid& s, int) { return before(s, band, frequency); });
  auto last = first;
  while (last != stations_.end() && last->band() == band && last->frequency == frequency) ++last;
  // The span points into stations_, so it holds as long as the database lives and its list is
  // unchanged. Without a match it is empty; several matches come in the order of their lines.
  return {first, last};
}

// parse_frequency lets markers through on a single frequency, so one lookup finds them all.
std::span<const Navaid> NavaidDatabase::markers() const { return on(NavaidBand::marker, marker_frequency); }

const Navaid* NavaidDatabase::find(std::string_view ident, NavaidKind kind) const {
  // The kind has to match exactly: asking for vor does not find a VORDME. If an ident repeats
  // within a kind, the first in list order is returned, which is the one with the lowest
  // frequency.
  for (const Navaid& s : stations_) {
    if (s.kind == kind && s.ident == ident) return &s;
  }
  return nullptr;
}

}  // namespace host
