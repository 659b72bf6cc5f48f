#include "host/receivers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace host {

namespace {

constexpr uint32_t TOKEN_LATITUDE = 0x1000;
constexpr uint32_t TOKEN_LONGITUDE = 0x1001;
constexpr uint32_t TOKEN_VARIATION = 0x1003;
constexpr uint32_t TOKEN_GROUND_SPEED = 0x1004;
constexpr uint32_t TOKEN_TRACK = 0x1006;
constexpr uint32_t TOKEN_ALTITUDE = 0x4a;
constexpr uint32_t TOKEN_HEADING = 0x54;
constexpr uint32_t TOKEN_MARKER = 0x162;

constexpr double localizer_code = 0x80;
constexpr double glideslope_code = 0x40;

constexpr NavReceiver nav_table[] = {
    // frequency course signal code to/from deviation gs valid, deviation bearing radial dme, speed
    {0x18, 0x2d, 0x31, 0x2e, 0x2b, 0x28, 0x2c, 0x29, 0x226, 0x1048, 0x1f, 0x1049},             // NAV 1
    {0x1b, 0x1050, 0x1051, 0x37, 0x1052, 0x1053, 0x1054, 0x1055, 0x3b, 0x1056, 0x23, 0x1057},  // NAV 2
};

constexpr AdfReceiver adf_table[] = {
    {0x1040, 0x1041, 0x27},    // ADF 1
    {0x1042, 0x1043, 0x1044},  // ADF 2
};

// The ADF panels read their receivers' frequencies, and the bearing indicator the second ADF's
// bearing, through these expressions.

struct Aircraft {
  GeoPoint position;
  double altitude_ft;
  double heading_true;
  double variation;
  double ground_speed_kt;
  double track_true;
};

Aircraft read_aircraft(const TokenStore& t) {
  const double variation = t.get(TOKEN_VARIATION);
  return Aircraft{
      GeoPoint{t.get(TOKEN_LATITUDE), t.get(TOKEN_LONGITUDE)},
      t.get(TOKEN_ALTITUDE),
      wrap360(t.get(TOKEN_HEADING) + variation),
      variation,
      t.get(TOKEN_GROUND_SPEED),
      t.get(TOKEN_TRACK),
  };
}

// A station the aircraft hears: how far it is and how far it can be heard from.
struct Heard {
  const Navaid* station = nullptr;
  double distance_nm = std::numeric_limits<double>::infinity();
  double range_nm = 0.0;

  double strength() const { return Receivers::full_signal * (1.0 - 0.9 * distance_nm / range_nm); }
  void keep_nearer(const Heard& other) {
    if (other.station != nullptr && other.distance_nm < distance_nm) *this = other;
  }
};

double radial_of(const Navaid& s, const Aircraft& a) { return radial_deg(s.position, a.position, a.variation); }

double relative_bearing(const Navaid& s, const Aircraft& a) {
  return relative_bearing_deg(a.position, a.heading_true, s.position);
}

// A localizer covers a sector either side of its front and back courses; a glide slope, a
// narrower one either side of its localizer's course, on the approach side of its antenna.
bool covers(const Navaid& s, const Aircraft& a, const NavaidDatabase& db) {
  if (s.kind == NavaidKind::localizer) {
    return std::abs(localizer_deviation_deg(s, a.position, a.variation)) <= Receivers::localizer_coverage_deg;
  }
  if (s.kind == NavaidKind::glideslope) {
    const Navaid& loc = db.stations()[static_cast<size_t>(s.localizer)];
    const double off_course = localizer_deviation_deg(loc, a.position, a.variation);
    const double approach_side = wrap180(bearing_deg(s.position, a.position) - (s.course_deg + a.variation + 180.0));
    return std::abs(off_course) <= Receivers::glideslope_coverage_deg && std::abs(approach_side) < 90.0;
  }
  return true;
}

// Whether the aircraft hears the station: within its range, the radio horizon for the VHF
// stations (an NDB's ground wave follows the earth), and its coverage.
Heard hear(const Navaid& s, const Aircraft& a, const NavaidDatabase& db) {
  double range = s.range_nm;
  if (s.band() == NavaidBand::vhf) {
    range = std::min(range, line_of_sight_nm(a.altitude_ft - s.elevation_ft, s.antenna_height_ft()));
  }
  const double distance = distance_nm(s.position, a.position);
  if (!(distance <= range) || !covers(s, a, db)) return Heard{};  // a position that is not a number hears nothing
  return Heard{&s, distance, range};
}

void step_nav(const NavReceiver& r, const NavaidDatabase& db, const Aircraft& a, TokenStore& t) {
  Heard source;
  Heard glideslope;
  Heard dme;
  if (const auto frequency = decode_nav_frequency(t.get(r.frequency))) {
    for (const Navaid& s : db.vhf(*frequency)) {
      const Heard heard = hear(s, a, db);
      if (s.gives_course()) source.keep_nearer(heard);
      if (s.kind == NavaidKind::glideslope) glideslope.keep_nearer(heard);
      if (s.measures_distance()) dme.keep_nearer(heard);
    }
  }

  double signal = 0.0;
  double code = 0.0;
  ToFrom sense = ToFrom::none;
  double deviation = 0.0;
  double bearing = Receivers::no_bearing;
  double radial = 0.0;
  if (source.station != nullptr) {
    const Navaid& s = *source.station;
    const bool localizer = s.kind == NavaidKind::localizer;
    // A localizer's beam has its own course; a VOR's deviation is from the selected one.
    const double course = localizer ? s.course_deg : t.get(r.course);
    radial = radial_of(s, a);
    signal = source.strength();
    if (localizer) code = localizer_code + (s.glideslope >= 0 ? glideslope_code : 0.0);
    sense = to_from(course, radial);
    deviation = deviation_units(course_deviation_deg(course, radial),
                                localizer ? Receivers::localizer_full_scale_deg : Receivers::vor_full_scale_deg,
                                Receivers::course_full_scale);
    bearing = relative_bearing(s, a);
  }
  t.set(r.signal, signal);
  t.set(r.code, code);
  t.set(r.to_from, static_cast<double>(sense));
  t.set(r.deviation, deviation);
  t.set(r.bearing, bearing);
  t.set(r.radial, radial);

  double glideslope_deviation = 0.0;
  if (glideslope.station != nullptr) {
    glideslope_deviation = deviation_units(glideslope_deviation_deg(*glideslope.station, a.position, a.altitude_ft),
                                           Receivers::glideslope_full_scale_deg, Receivers::glideslope_full_scale);
  }
  t.set(r.glideslope_valid, glideslope.station != nullptr ? 1.0 : 0.0);
  t.set(r.glideslope_deviation, glideslope_deviation);

  double distance = Receivers::no_distance;
  double speed = 0.0;
  if (dme.station != nullptr) {
    const Navaid& d = *dme.station;
    distance = slant_distance_nm(dme.distance_nm, a.altitude_ft - d.elevation_ft);
    const double toward = bearing_deg(a.position, d.position);
    speed = std::abs(a.ground_speed_kt * std::cos((a.track_true - toward) * std::numbers::pi / 180.0));
  }
  t.set(r.dme_distance, distance);
  t.set(r.dme_speed, speed);
}

void step_adf(const AdfReceiver& r, const NavaidDatabase& db, const Aircraft& a, TokenStore& t) {
  Heard ndb;
  if (const auto frequency = decode_adf_frequency(t.get(r.frequency))) {
    for (const Navaid& s : db.ndb(*frequency)) ndb.keep_nearer(hear(s, a, db));
  }
  t.set(r.signal, ndb.station != nullptr ? ndb.strength() : 0.0);
  t.set(r.bearing, ndb.station != nullptr ? relative_bearing(*ndb.station, a) : Receivers::no_bearing);
}

// The marker whose cone the aircraft is in (the nearest, should two overlap): within the cone's
// half-angle from the vertical above the beacon, and within the marker's range.
double marker_overhead(const NavaidDatabase& db, const Aircraft& a) {
  int code = 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Navaid& m : db.markers()) {
    if (!in_marker_cone(m, a.position, a.altitude_ft, Receivers::marker_cone_deg)) continue;
    const double ground = distance_nm(m.position, a.position);
    if (ground < nearest) {
      nearest = ground;
      code = m.marker_code();
    }
  }
  return code;
}

}  // namespace

std::optional<uint32_t> decode_nav_frequency(double bcd) {
  if (!(bcd >= 0.0 && bcd <= 65535.0)) return std::nullopt;
  const auto word = static_cast<uint32_t>(bcd);
  uint32_t f = 1;  // the leading 1 of 1xx.xx MHz, which the word leaves out
  for (int shift = 12; shift >= 0; shift -= 4) {
    const uint32_t digit = (word >> shift) & 0xf;
    if (digit > 9) return std::nullopt;
    f = f * 10 + digit;
  }
  return f;
}

std::optional<uint32_t> decode_adf_frequency(double khz) {
  if (!(khz > 0.0 && khz < 100000.0)) return std::nullopt;
  return static_cast<uint32_t>(std::lround(khz * 10.0));
}

Receivers::Receivers() : Receivers(NavaidDatabase::region()) {}

Receivers::Receivers(const NavaidDatabase& stations) : stations_(&stations) {}

std::span<const NavReceiver> Receivers::nav_receivers() { return nav_table; }
std::span<const AdfReceiver> Receivers::adf_receivers() { return adf_table; }

void Receivers::step(TokenStore& tokens) const {
  const Aircraft a = read_aircraft(tokens);
  for (const NavReceiver& r : nav_table) step_nav(r, *stations_, a, tokens);
  for (const AdfReceiver& r : adf_table) step_adf(r, *stations_, a, tokens);
  tokens.set(TOKEN_MARKER, marker_overhead(*stations_, a));
}

}  // namespace host
