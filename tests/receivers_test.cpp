// The radio navigation receivers: what each publishes for where the aircraft is and what it is
// tuned to, over the region's stations. Tuned and untuned, out of range and out of coverage, the
// signal flags, the frequency decoding, the deviations in the instruments' units, DME, ADF
// bearings with the heading, marker passage; and the receivers as the host runs them.

#include "host/receivers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "host/navaids.h"
#include "host/token_store.h"
#include "tests/host_test_support.h"

namespace {

using host::GeoPoint;
using host::Navaid;
using host::NavaidDatabase;
using host::NavaidKind;

constexpr double metres = 1.0 / 1852.0;       // in nautical miles
constexpr double ground = 820.0;              // the region's elevation, feet
constexpr double gs_tan = 0.052407779283041;  // tan 3 degrees

// The receivers' tokens, by name.
constexpr uint32_t NAV1_FREQ = 0x18, NAV1_COURSE = 0x2d, NAV1_SIGNAL = 0x31, NAV1_CODE = 0x2e, NAV1_TO_FROM = 0x2b,
                   NAV1_DEVIATION = 0x28, NAV1_GS_VALID = 0x2c, NAV1_GS_DEVIATION = 0x29, NAV1_BEARING = 0x226,
                   NAV1_RADIAL = 0x1048, DME1 = 0x1f, DME1_SPEED = 0x1049;
constexpr uint32_t NAV2_FREQ = 0x1b, NAV2_COURSE = 0x1050, NAV2_SIGNAL = 0x1051, NAV2_CODE = 0x37,
                   NAV2_TO_FROM = 0x1052, NAV2_DEVIATION = 0x1053, NAV2_GS_VALID = 0x1054, NAV2_BEARING = 0x3b,
                   DME2 = 0x23;
constexpr uint32_t ADF1_FREQ = 0x1040, ADF1_SIGNAL = 0x1041, ADF1_BEARING = 0x27;
constexpr uint32_t ADF2_FREQ = 0x1042, ADF2_SIGNAL = 0x1043, ADF2_BEARING = 0x1044;
constexpr uint32_t MARKER = 0x162;

const Navaid& station(std::string_view ident, NavaidKind kind) {
  const Navaid* s = NavaidDatabase::region().find(ident, kind);
  if (s == nullptr) throw std::runtime_error("no station " + std::string(ident));
  return *s;
}

const GeoPoint threshold27 = host::destination({45.5, 4.5}, 92.0, 1500 * metres);

// Out on the runway 27 approach: `nm` from the threshold, `off` degrees of bearing from the
// threshold (positive: south of the centreline).
GeoPoint approach27(double nm, double off = 0.0) { return host::destination(threshold27, 92.0 + off, nm); }

// The altitude of the 3-degree path of ILS 27 over a point.
double on_glide_path(GeoPoint p) {
  return ground + host::distance_nm(station("ISC", NavaidKind::glideslope).position, p) * host::feet_per_nm * gs_tan;
}

// The receivers on their own, over the region's stations, with the aircraft's tokens set as the
// flight model would publish them.
struct Radios {
  host::TokenStore t;
  host::Receivers receivers;

  Radios() { t.set(0x1003, 2.0); }  // the region's variation
  void at(GeoPoint p, double altitude_ft, double heading_mag = 270.0) {
    t.set(0x1000, p.latitude_deg);
    t.set(0x1001, p.longitude_deg);
    t.set(0x4a, altitude_ft);
    t.set(0x54, heading_mag);
  }
  void moving(double ground_speed_kt, double track_true) {
    t.set(0x1004, ground_speed_kt);
    t.set(0x1006, track_true);
  }
  void step() { receivers.step(t); }
  double operator[](uint32_t id) const { return t.get(id); }
};

// ---------------------------------------------------------------------------------------------

TEST(ReceiverFrequencies, NavWordsAreFourBcdDigitsAndAdfsTenthsOfKilohertz) {
  struct Nav {
    double word;
    std::optional<uint32_t> frequency;
  };
  const Nav nav[] = {
      {0x1030, 11030},        {0x0800, 10800},        {0x1795, 11795},      {0x0975, 10975},
      {0x1640, 11640},        {0x0000, 10000},  // 100.00 MHz: a valid word, no station
      {0x1a30, std::nullopt}, {0x103f, std::nullopt}, {-1.0, std::nullopt}, {0x10000, std::nullopt},
  };
  for (const Nav& c : nav) EXPECT_EQ(host::decode_nav_frequency(c.word), c.frequency) << std::hex << c.word;
  struct Adf {
    double khz;
    std::optional<uint32_t> frequency;
  };
  const Adf adf[] = {{352.0, 3520},  {405.5, 4055},       {1750.0, 17500},
                     {318.04, 3180}, {0.0, std::nullopt}, {-352.0, std::nullopt}};
  for (const Adf& c : adf) EXPECT_EQ(host::decode_adf_frequency(c.khz), c.frequency) << c.khz;
}

// NAV 1 tuned to each frequency in turn, 6 NM out on the runway 27 approach on the glide path,
// heading 270; and beyond the stations' reach.
TEST(NavReceivers, TunedUntunedAndOutOfRange) {
  struct Case {
    const char* what;
    double word;
    GeoPoint where;
    double altitude;
    bool course;  // a VOR or localizer is heard
    double code;
    bool glideslope;
    bool dme;
  };
  const GeoPoint approach = approach27(6.0);
  const double path = on_glide_path(approach);
  const GeoPoint bgr = station("BGR", NavaidKind::vor).position;
  const GeoPoint sco = station("SCO", NavaidKind::vor_dme).position;
  const Case cases[] = {
      {"ILS 27", 0x1030, approach, path, true, 0xc0, true, true},
      {"110.35, no station", 0x1035, approach, path, false, 0, false, false},
      {"not a BCD word", 0x1a30, approach, path, false, 0, false, false},
      {"the field's VOR/DME", 0x1640, approach, path, true, 0, false, true},
      {"ILS 34 from the east: its DME only", 0x0975, approach, path, false, 0, false, true},
      {"Bellegrange, 28 NM, on the ground", 0x1485, {45.5, 4.5}, ground, false, 0, false, false},
      {"Bellegrange, 28 NM, at 10000 ft", 0x1485, {45.5, 4.5}, 10000.0, true, 0, false, false},
      {"Sainte-Colombe 50 NM out at FL350", 0x1640, host::destination(sco, 90.0, 50.0), 35000.0, true, 0, false, true},
      {"... 70 NM out: past its range", 0x1640, host::destination(sco, 90.0, 70.0), 35000.0, false, 0, false, false},
      {"Bellegrange 70 NM out at FL350", 0x1485, host::destination(bgr, 90.0, 70.0), 35000.0, true, 0, false, false},
      {"a position that is not a number", 0x1030, {std::nan(""), std::nan("")}, path, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Radios r;
    r.at(c.where, c.altitude);
    r.t.set(NAV1_FREQ, c.word);
    r.t.set(NAV1_COURSE, 270.0);
    r.step();
    EXPECT_EQ(r[NAV1_SIGNAL] > 0.0, c.course);
    EXPECT_EQ(r[NAV1_CODE], c.code);
    EXPECT_EQ(r[NAV1_TO_FROM] != 0.0, c.course);
    EXPECT_EQ(r[NAV1_GS_VALID], c.glideslope ? 1.0 : 0.0);
    EXPECT_EQ(r[DME1] >= 0.0, c.dme);
    if (!c.course) {
      EXPECT_EQ(r[NAV1_DEVIATION], 0.0);
      EXPECT_EQ(r[NAV1_BEARING], 90.0);  // the pointer rests at the right wing
      EXPECT_EQ(r[NAV1_RADIAL], 0.0);
    }
    if (!c.glideslope) {
      EXPECT_EQ(r[NAV1_GS_DEVIATION], 0.0);
    }
    if (!c.dme) {
      EXPECT_EQ(r[DME1], -1.0);
      EXPECT_EQ(r[DME1_SPEED], 0.0);
    }
    // NAV 2, untuned, publishes nothing of it.
    EXPECT_EQ(r[NAV2_SIGNAL], 0.0);
    EXPECT_EQ(r[NAV2_CODE], 0.0);
    EXPECT_EQ(r[NAV2_BEARING], 90.0);
    EXPECT_EQ(r[DME2], -1.0);
  }
}

// The ILS 27 as heard on the approach: strength, to/from, bearing, DME; then NAV 2 on its own
// tokens tuned to the same frequency, and retuned away.
TEST(NavReceivers, OnTheIlsApproach) {
  Radios r;
  const GeoPoint p = approach27(6.0);
  r.at(p, on_glide_path(p), 270.0);
  r.t.set(NAV1_FREQ, 0x1030);
  r.t.set(NAV2_FREQ, 0x1030);
  r.t.set(NAV1_COURSE, 90.0);  // a localizer ignores the selected course
  r.step();
  const Navaid& loc = station("ISC", NavaidKind::localizer);
  const Navaid& dme = station("ISC", NavaidKind::dme);
  const double loc_nm = host::distance_nm(loc.position, p);
  // The radio horizon (1.23 (sqrt 1960 + sqrt 12) = 58.7 NM) is beyond the 18 NM range.
  EXPECT_NEAR(r[NAV1_SIGNAL], 2100.0 * (1.0 - 0.9 * loc_nm / 18.0), 1e-6);
  EXPECT_EQ(r[NAV1_TO_FROM], 1.0);
  // On the runway's line: the beam, 3.3 km further west, sees it a few hundredths of a degree off.
  EXPECT_NEAR(r[NAV1_DEVIATION], 0.0, 2.0);
  EXPECT_NEAR(r[NAV1_GS_DEVIATION], 0.0, 1e-6);
  EXPECT_NEAR(host::wrap180(r[NAV1_BEARING]), 0.0, 0.2);  // the localizer ahead
  EXPECT_NEAR(r[NAV1_RADIAL], 90.0, 0.1);
  EXPECT_NEAR(r[DME1], host::slant_distance_nm(host::distance_nm(dme.position, p), on_glide_path(p) - ground), 1e-9);
  EXPECT_NEAR(r[DME1], 6.18, 0.02);  // 6 NM, the glide slope 300 m in, 1960 ft up
  const std::array<uint32_t, 2> pairs[] = {
      {NAV1_SIGNAL, NAV2_SIGNAL},
      {NAV1_CODE, NAV2_CODE},
      {NAV1_TO_FROM, NAV2_TO_FROM},
      {NAV1_DEVIATION, NAV2_DEVIATION},
      {NAV1_GS_VALID, NAV2_GS_VALID},
      {NAV1_BEARING, NAV2_BEARING},
      {DME1, DME2},
  };
  for (const auto& [one, two] : pairs) EXPECT_EQ(r[one], r[two]) << std::hex << one;
  r.t.set(NAV2_FREQ, 0x1035);  // no station
  r.step();
  EXPECT_EQ(r[NAV2_SIGNAL], 0.0);
  EXPECT_EQ(r[NAV2_GS_VALID], 0.0);
  EXPECT_EQ(r[NAV1_CODE], 0xc0);
}

// The field's VOR, the aircraft 10 NM east on the 088 radial: the deviation from the selected
// course, in needle units (127 at 10 degrees), with its to/from.
TEST(NavReceivers, VorDeviationFollowsTheSelectedCourse) {
  Radios r;
  r.at(host::destination(station("SCO", NavaidKind::vor_dme).position, 90.0, 10.0), 5000.0);
  r.t.set(NAV1_FREQ, 0x1640);
  r.t.set(NAV2_FREQ, 0x1640);
  struct Case {
    double course, to_from, deviation;
  };
  const Case cases[] = {
      {88.0, 2, 0.0},  {90.0, 2, 25.4},   {83.0, 2, -63.5}, {100.0, 2, 127.0},
      {268.0, 1, 0.0}, {270.0, 1, -25.4}, {0.0, 2, -127.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.course);
    r.t.set(NAV1_COURSE, c.course);
    r.t.set(NAV2_COURSE, host::wrap360(c.course + 180.0));  // NAV 2 on the reciprocal
    r.step();
    EXPECT_NEAR(r[NAV1_RADIAL], 88.0, 1e-6);
    EXPECT_EQ(r[NAV1_TO_FROM], c.to_from);
    EXPECT_NEAR(r[NAV1_DEVIATION], c.deviation, 1e-6);
    EXPECT_EQ(r[NAV2_TO_FROM], 3.0 - c.to_from);
    EXPECT_NEAR(r[NAV2_DEVIATION], -c.deviation, 1e-6);
  }
}

// Where the ILS 27 localizer and glide slope are heard, and what their needles read.
TEST(NavReceivers, LocalizerAndGlideSlopeCoverage) {
  const Navaid& loc = station("ISC", NavaidKind::localizer);
  const GeoPoint rollout = host::destination(threshold27, 272.0, 1000 * metres);
  struct Case {
    const char* what;
    GeoPoint where;
    double altitude;
    bool localizer, glideslope;
    double deviation, to_from;
  };
  const GeoPoint half_scale =
      host::destination(loc.position, 92.0 + 1.25, host::distance_nm(loc.position, approach27(6.0)));
  const Case cases[] = {
      {"6 NM, on the path", approach27(6.0), on_glide_path(approach27(6.0)), true, true, 0.0, 1},
      {"6 NM, 1.25 degrees south of the beam: half scale, fly right", half_scale, 2800.0, true, true, 63.5, 1},
      {"12 NM: past the glide slope's 10 NM", approach27(12.0), 4500.0, true, false, 0.0, 1},
      {"20 NM: past the localizer's 18 NM", approach27(20.0), 6000.0, false, false, 0.0, 0},
      {"6 NM, 15 degrees north: full scale, no glide slope", approach27(6.0, -15.0), 2800.0, true, false, -127.0, 1},
      {"6 NM, 50 degrees off: outside the localizer's sector", approach27(6.0, 50.0), 2800.0, false, false, 0.0, 0},
      {"parked at the threshold", threshold27, ground, true, true, 0.0, 1},
      {"on the rollout, past the glide slope", rollout, ground, true, false, 0.0, 1},
      {"back course, 5 NM west", host::destination(loc.position, 272.0, 5.0), 2500.0, true, false, 0.0, 2},
      {"back course, 5 NM west, south of the centreline: still fly right", host::destination(loc.position, 271.0, 5.0),
       2500.0, true, false, 50.8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Radios r;
    r.at(c.where, c.altitude);
    r.t.set(NAV1_FREQ, 0x1030);
    r.step();
    EXPECT_EQ(r[NAV1_SIGNAL] > 0.0, c.localizer);
    EXPECT_EQ(r[NAV1_CODE], c.localizer ? 0xc0 : 0.0);
    EXPECT_EQ(r[NAV1_GS_VALID], c.glideslope ? 1.0 : 0.0);
    EXPECT_NEAR(r[NAV1_DEVIATION], c.deviation, 2.0);  // the runway's line and the beam: see above
    EXPECT_EQ(r[NAV1_TO_FROM], c.to_from);
  }
  // On the ground at the threshold the glide path is far above: fly up, full scale.
  Radios r;
  r.at(threshold27, ground);
  r.t.set(NAV1_FREQ, 0x1030);
  r.step();
  EXPECT_EQ(r[NAV1_GS_DEVIATION], -120.0);
}

TEST(NavReceivers, GlideSlopeDeviationInNeedleUnits) {
  const Navaid& gs = station("ISC", NavaidKind::glideslope);
  const GeoPoint p = approach27(5.0);
  const double ft = host::distance_nm(gs.position, p) * host::feet_per_nm;
  struct Case {
    double angle, units;
  };
  for (const Case c :
       {Case{3.0, 0.0}, Case{3.35, 60.0}, Case{2.65, -60.0}, Case{3.7, 120.0}, Case{5.0, 120.0}, Case{1.0, -120.0}}) {
    SCOPED_TRACE(c.angle);
    Radios r;
    r.at(p, ground + ft * std::tan(c.angle * std::numbers::pi / 180.0));
    r.t.set(NAV1_FREQ, 0x1030);
    r.step();
    EXPECT_EQ(r[NAV1_GS_VALID], 1.0);
    EXPECT_NEAR(r[NAV1_GS_DEVIATION], c.units, 1e-6);
  }
}

TEST(NavReceivers, DmeSlantDistanceAndGroundSpeed) {
  const Navaid& dme = station("SCO", NavaidKind::vor_dme);
  Radios r;
  r.t.set(NAV1_FREQ, 0x1640);
  r.at(dme.position, ground + host::feet_per_nm);  // overhead, a mile up
  r.step();
  EXPECT_NEAR(r[DME1], 1.0, 1e-9);
  r.at(host::destination(dme.position, 200.0, 3.0), ground + 4.0 * host::feet_per_nm);
  r.step();
  EXPECT_NEAR(r[DME1], 5.0, 1e-9);
  // The ground speed the DME shows is the speed toward (or away from) the station.
  const double toward = host::bearing_deg(host::destination(dme.position, 200.0, 3.0), dme.position);
  struct Case {
    double track, speed;
  };
  for (const Case c :
       {Case{toward, 240.0}, Case{toward + 180.0, 240.0}, Case{toward + 60.0, 120.0}, Case{toward - 90.0, 0.0}}) {
    SCOPED_TRACE(c.track);
    r.moving(240.0, host::wrap360(c.track));
    r.step();
    EXPECT_NEAR(r[DME1_SPEED], c.speed, 1e-6);
  }
}

// An NDB and the aircraft 10 NM west of it: the station lies east (090 true, 088 magnetic), and
// the relative bearing turns with the heading.
TEST(AdfReceivers, RelativeBearingWithTheHeading) {
  const Navaid& ftb = station("FTB", NavaidKind::ndb);
  const GeoPoint p = host::destination(ftb.position, 270.0, 10.0);
  const double to_station = host::bearing_deg(p, ftb.position);  // 090.1 true: the great circle
  struct Case {
    double heading_mag, relative;
  };
  for (const Case c : {Case{88.0, 0.0}, Case{358.0, 90.0}, Case{178.0, 270.0}, Case{268.0, 180.0}, Case{43.0, 45.0}}) {
    SCOPED_TRACE(c.heading_mag);
    Radios r;
    r.at(p, 3000.0, c.heading_mag);
    r.t.set(ADF1_FREQ, 318.0);
    r.t.set(ADF2_FREQ, 318.0);
    r.step();
    const double expected = host::wrap360(c.relative + to_station - 90.0);
    EXPECT_NEAR(host::wrap180(r[ADF1_BEARING] - expected), 0.0, 1e-6);
    EXPECT_NEAR(r[ADF2_BEARING], r[ADF1_BEARING], 1e-12);
    EXPECT_GT(r[ADF1_SIGNAL], 0.0);
  }
}

TEST(AdfReceivers, TunedUntunedAndOutOfRange) {
  const Navaid& ftb = station("FTB", NavaidKind::ndb);
  struct Case {
    const char* what;
    double khz;
    GeoPoint where;
    double altitude;
    bool heard;
  };
  const Case cases[] = {
      {"Fontbrune 10 NM away", 318.0, host::destination(ftb.position, 0.0, 10.0), 3000.0, true},
      {"untuned", 0.0, host::destination(ftb.position, 0.0, 10.0), 3000.0, false},
      {"a kilohertz off", 319.0, host::destination(ftb.position, 0.0, 10.0), 3000.0, false},
      {"40 NM away on the ground: the ground wave carries", 318.0, host::destination(ftb.position, 0.0, 40.0), ground,
       true},
      {"60 NM away: past its 50 NM", 318.0, host::destination(ftb.position, 0.0, 60.0), 30000.0, false},
      {"the 34 locator on 405.5", 405.5, threshold27, ground, true},
      {"405.0: nothing", 405.0, threshold27, ground, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Radios r;
    r.at(c.where, c.altitude);
    r.t.set(ADF1_FREQ, c.khz);
    r.step();
    EXPECT_EQ(r[ADF1_SIGNAL] > 0.0, c.heard);
    if (!c.heard) {
      EXPECT_EQ(r[ADF1_BEARING], 90.0);
    }
    EXPECT_EQ(r[ADF2_SIGNAL], 0.0);  // ADF 2 untuned
    EXPECT_EQ(r[ADF2_BEARING], 90.0);
  }
}

// Down the runway 27 approach on the glide path, from 5 NM to the threshold: the outer, middle
// and inner markers in turn, each for a stretch about twice the height over it.
TEST(MarkerReceiver, PassageOnTheApproach) {
  Radios r;
  std::string sequence;
  int last = -1;
  double outer_from = 0, outer_to = 0;
  for (double nm = 5.0; nm >= 0.0; nm -= 0.001) {
    const GeoPoint p = approach27(nm);
    r.at(p, on_glide_path(p));
    r.step();
    const int marker = static_cast<int>(r[MARKER]);
    if (marker == 1 && last != 1) outer_from = nm;
    if (marker != 1 && last == 1) outer_to = nm;
    if (marker != last) sequence += std::to_string(marker);
    last = marker;
  }
  EXPECT_EQ(sequence, "0102030");
  // Over the outer marker at about 1330 ft: heard for about 2 x 1330 ft of the way.
  EXPECT_GT(outer_from, 4.0);
  EXPECT_LT(outer_to, 4.0);
  EXPECT_NEAR(outer_from - outer_to, 2.0 * 1330.0 / host::feet_per_nm, 0.01);
  // On the ground over the inner marker: nothing.
  r.at(approach27(0.1), ground);
  r.step();
  EXPECT_EQ(r[MARKER], 0.0);
}

// ---------------------------------------------------------------------------------------------
// In the host

struct HostRadios : host_test::Fixture {
  explicit HostRadios(bool model) : Fixture({}, model) {
    host->start();  // parked first: the scenario's radios and position come after
    host->tokens().set(0x1000, threshold27.latitude_deg);
    host->tokens().set(0x1001, threshold27.longitude_deg);
    host->tokens().set(0x4a, ground);
    host->tokens().set(0x54, 270.0);
    host->tokens().set(0x1003, 2.0);
    host->tokens().set(NAV1_FREQ, 0x1030);
    host->set_calculator("(A:Adf active frequency:1,Kilohertz)", 352.0);
    host->set_calculator("(A:Adf active frequency:2,Kilohertz)", 405.5);
  }
};

TEST(ReceiversInTheHost, TheModelRunsThemAndTheCalculatorReadsTheAdfs) {
  HostRadios f(true);
  EXPECT_EQ(f->tokens().get(ADF1_FREQ), 352.0);  // the ADF panels tune through these expressions
  EXPECT_EQ(f->tokens().get(ADF2_FREQ), 405.5);
  f->run_frames(1);
  EXPECT_GT(f->tokens().get(NAV1_SIGNAL), 0.0);
  EXPECT_EQ(f->tokens().get(NAV1_CODE), 0xc0);
  EXPECT_GT(f->tokens().get(ADF1_SIGNAL), 0.0);
  EXPECT_GT(f->tokens().get(ADF2_SIGNAL), 0.0);
  // The locator of 34 lies south-south-east: behind the left wing of an aircraft on 270, and
  // the locator of 27 right behind it.
  const double adf2 = f->tokens().get(ADF2_BEARING);
  EXPECT_GT(adf2, 180.0);
  EXPECT_LT(adf2, 270.0);
  EXPECT_NEAR(f->tokens().get(ADF1_BEARING), 180.0, 1.0);
  EXPECT_NEAR(f->calculator("(A:ADF Radial:2,radians)"), adf2 * std::numbers::pi / 180.0, 1e-12);
  EXPECT_EQ(f->calculator("(A:Adf active frequency:1,Kilohertz)"), 352.0);
  f->tokens().set(ADF1_FREQ, 318.0);  // tuned by the token: the expression follows
  EXPECT_EQ(f->calculator("(A:Adf active frequency:1,Kilohertz)"), 318.0);
  EXPECT_EQ(f->calculator("(A:ADF Radial:1,radians)"), 0.0) << "not one of the receivers' expressions";
}

TEST(ReceiversInTheHost, ModelOffTheyDoNotRun) {
  HostRadios f(false);
  f->run_frames(3);
  EXPECT_EQ(f->tokens().get(NAV1_SIGNAL), 0.0);
  EXPECT_EQ(f->tokens().get(DME1), 0.0);
  EXPECT_EQ(f->tokens().get(ADF1_SIGNAL), 0.0);
  EXPECT_EQ(f->calculator("(A:Adf active frequency:2,Kilohertz)"), 405.5);
}

}  // namespace
