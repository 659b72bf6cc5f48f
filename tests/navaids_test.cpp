// The navaid database and the geometry the receivers read it by: the region's file as the host
// carries it, the file format and its errors, great-circle distances and bearings, radials and
// to/from, course, localizer and glide slope deviations, slant distances and marker cones.

#include "host/navaids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

using host::GeoPoint;
using host::Navaid;
using host::NavaidDatabase;
using host::NavaidError;
using host::NavaidKind;
using host::ToFrom;

constexpr double metres = 1.0 / 1852.0;  // in nautical miles
constexpr double variation = 2.0;        // the region's, east
constexpr GeoPoint reference_point{45.5, 4.5};

const Navaid& station(std::string_view ident, NavaidKind kind) {
  const Navaid* s = NavaidDatabase::region().find(ident, kind);
  if (s == nullptr) throw std::runtime_error("no station " + std::string(ident));
  return *s;
}

// The runways of Sainte-Colombe: 09/27 centred on the reference point on 092/272 true, 3000 m;
// 16/34 centred 1200 m north-east of it on 162/342 true, 2400 m.
const GeoPoint threshold27 = host::destination(reference_point, 92.0, 1500 * metres);
const GeoPoint end09 = host::destination(reference_point, 272.0, 1500 * metres);
const GeoPoint centre34 = host::destination(reference_point, 45.0, 1200 * metres);
const GeoPoint threshold34 = host::destination(centre34, 162.0, 1200 * metres);
const GeoPoint end16 = host::destination(centre34, 342.0, 1200 * metres);

void expect_at(const Navaid& s, GeoPoint where, double within_m, const char* what) {
  EXPECT_LT(host::distance_nm(s.position, where), within_m * metres) << s.ident << " " << what;
}

// ---------------------------------------------------------------------------------------------
// The region's file

TEST(RegionNavaids, TheStationsStandWhereTheAirportNeedsThem) {
  const NavaidDatabase& db = NavaidDatabase::region();
  ASSERT_FALSE(NavaidDatabase::region_text().empty());
  EXPECT_EQ(db.stations().size(), 14u);  // 2 VORs, 2 ILS of 3, 3 markers, 3 NDBs

  // Each ILS: the localizer 300 m beyond the far end on the centreline, its course the
  // runway's magnetic heading; the glide slope 300 m past the threshold, 120 m to the left of
  // the centreline, 3 degrees; its DME with the glide slope. Localizer and glide slope know
  // each other.
  struct Ils {
    const char* ident;
    uint32_t frequency;
    GeoPoint threshold, far_end;
    double true_heading, course;
  };
  for (const Ils& ils :
       {Ils{"ISC", 11030, threshold27, end09, 272.0, 270.0}, Ils{"ISB", 10975, threshold34, end16, 342.0, 340.0}}) {
    SCOPED_TRACE(ils.ident);
    const Navaid& loc = station(ils.ident, NavaidKind::localizer);
    const Navaid& gs = station(ils.ident, NavaidKind::glideslope);
    expect_at(loc, host::destination(ils.far_end, ils.true_heading, 300 * metres), 1.0, "localizer");
    const GeoPoint abeam = host::destination(ils.threshold, ils.true_heading, 300 * metres);
    expect_at(gs, host::destination(abeam, ils.true_heading - 90.0, 120 * metres), 1.0, "glide slope");
    expect_at(station(ils.ident, NavaidKind::dme), gs.position, 0.1, "DME");
    EXPECT_EQ(loc.frequency, ils.frequency);
    EXPECT_EQ(loc.course_deg, ils.course);
    EXPECT_EQ(gs.course_deg, ils.course);
    EXPECT_EQ(gs.glide_angle_deg, 3.0);
    ASSERT_GE(loc.glideslope, 0);
    EXPECT_EQ(&db.stations()[static_cast<size_t>(loc.glideslope)], &gs);
    EXPECT_EQ(&db.stations()[static_cast<size_t>(gs.localizer)], &loc);
  }

  // The markers of 27 on the extended centreline; the locator at the outer marker.
  expect_at(station("O27", NavaidKind::outer_marker), host::destination(threshold27, 92.0, 4.0), 1.0, "outer");
  expect_at(station("M27", NavaidKind::middle_marker), host::destination(threshold27, 92.0, 0.5), 1.0, "middle");
  expect_at(station("I27", NavaidKind::inner_marker), host::destination(threshold27, 92.0, 0.1), 1.0, "inner");
  expect_at(station("CB", NavaidKind::ndb), station("O27", NavaidKind::outer_marker).position, 0.1, "locator");
  EXPECT_EQ(station("CB", NavaidKind::ndb).frequency, 3520u);
  expect_at(station("SO", NavaidKind::ndb), host::destination(threshold34, 162.0, 4.0), 1.0, "locator 34");

  // The VORs.
  expect_at(station("SCO", NavaidKind::vor_dme), host::destination(reference_point, 180.0, 600 * metres), 1.0, "");
  expect_at(station("BGR", NavaidKind::vor), host::destination(reference_point, 320.0, 28.0), 1.0, "");
}

TEST(RegionNavaids, StationsAreFoundByBandAndFrequency) {
  const NavaidDatabase& db = NavaidDatabase::region();
  const auto ils = db.vhf(11030);
  ASSERT_EQ(ils.size(), 3u);
  for (const Navaid& s : ils) EXPECT_EQ(s.ident, "ISC");
  ASSERT_EQ(db.vhf(11640).size(), 1u);
  EXPECT_EQ(db.vhf(11640)[0].kind, NavaidKind::vor_dme);
  EXPECT_TRUE(db.vhf(11000).empty());
  ASSERT_EQ(db.ndb(4055).size(), 1u);
  EXPECT_EQ(db.ndb(4055)[0].ident, "SO");
  EXPECT_TRUE(db.ndb(4050).empty());
  EXPECT_TRUE(db.vhf(3520).empty()) << "an NDB's frequency is not a VHF one";
  EXPECT_EQ(db.markers().size(), 3u);
  for (const Navaid& m : db.markers()) EXPECT_NE(m.marker_code(), 0);
}

// ---------------------------------------------------------------------------------------------
// The file format

constexpr std::string_view good_file = R"(# a comment line
VORDME SCO 116.40 45.494604 4.5 820 60 - Sainte-Colombe   # a trailing comment
LOC ISC 110.30 45.500563 4.476918 820 18 270.0 ILS 27
GS  ISC 110.30 45.498543 4.515334 820 10 3.00
NDB SO  405.5  45.434 4.545 820 15 -
OM  O27 75.00  45.497 4.614 820 1 -
)";

TEST(NavaidFile, ParsesEveryFieldOfAGoodFile) {
  const NavaidDatabase db = NavaidDatabase::parse(good_file, "good.nav");
  ASSERT_EQ(db.stations().size(), 5u);
  const Navaid* vor = db.find("SCO", NavaidKind::vor_dme);
  ASSERT_NE(vor, nullptr);
  EXPECT_EQ(vor->frequency, 11640u);
  EXPECT_EQ(vor->position.latitude_deg, 45.494604);
  EXPECT_EQ(vor->position.longitude_deg, 4.5);
  EXPECT_EQ(vor->elevation_ft, 820.0);
  EXPECT_EQ(vor->range_nm, 60.0);
  EXPECT_EQ(vor->name, "Sainte-Colombe");
  EXPECT_EQ(vor->line, 2);
  const Navaid* loc = db.find("ISC", NavaidKind::localizer);
  ASSERT_NE(loc, nullptr);
  EXPECT_EQ(loc->name, "ILS 27");
  EXPECT_EQ(loc->course_deg, 270.0);
  const Navaid* gs = db.find("ISC", NavaidKind::glideslope);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->name, "");
  EXPECT_EQ(gs->course_deg, 270.0);
  EXPECT_EQ(gs->glide_angle_deg, 3.0);
  EXPECT_EQ(db.find("SO", NavaidKind::ndb)->frequency, 4055u);
  EXPECT_EQ(db.markers().size(), 1u);
  EXPECT_TRUE(NavaidDatabase::parse("\n# nothing but comments\n\n", "empty.nav").stations().empty());
}

TEST(NavaidFile, AnErrorNamesTheFileTheLineAndTheFault) {
  struct Case {
    std::string line;
    std::string message;
  };
  const Case cases[] = {
      {"VOR SCO 116.40 45.5 4.5 820 60", "7 of 8 fields"},
      {"TACAN SCO 116.40 45.5 4.5 820 60 -", "unknown kind 'TACAN'"},
      {"VOR sco 116.40 45.5 4.5 820 60 -", "ident 'sco'"},
      {"VOR SCOLOMBE 116.40 45.5 4.5 820 60 -", "ident 'SCOLOMBE'"},
      {"VOR SCO 116,40 45.5 4.5 820 60 -", "frequency '116,40' is not a number"},
      {"VOR SCO 116.405 45.5 4.5 820 60 -", "frequency '116.405'"},
      {"VOR SCO 118.00 45.5 4.5 820 60 -", "VOR frequency 118.00 MHz is outside the band 108.00-117.95"},
      {"VORDME SCO 107.95 45.5 4.5 820 60 -", "VORDME frequency 107.95 MHz is outside the band"},
      {"DME SCO 116.42 45.5 4.5 820 60 -", "116.42 MHz is not on a 50 kHz channel"},
      {"VOR SCO 110.30 45.5 4.5 820 60 -", "110.30 MHz is an ILS channel"},
      {"LOC ISC 110.20 45.5 4.5 820 18 270", "LOC frequency 110.20 MHz is not an ILS channel"},
      {"LOC ISC 112.10 45.5 4.5 820 18 270", "LOC frequency 112.10 MHz is not an ILS channel"},
      {"NDB CB 150.0 45.5 4.5 820 15 -", "NDB frequency 150.0 kHz is outside the band 190.0-1750.0 kHz"},
      {"NDB CB 1750.5 45.5 4.5 820 15 -", "NDB frequency 1750.5 kHz is outside"},
      {"NDB CB 352.25 45.5 4.5 820 15 -", "frequency '352.25'"},
      {"OM O27 74.00 45.5 4.5 820 1 -", "a marker transmits on 75.00 MHz, not 74.00"},
      {"VOR SCO 116.40 91.0 4.5 820 60 -", "latitude 91.0 is outside"},
      {"VOR SCO 116.40 45.5 east 820 60 -", "longitude 'east' is not a number"},
      {"VOR SCO 116.40 45.5 4.5 820 0 -", "range 0 is outside"},
      {"VOR SCO 116.40 45.5 4.5 820 60 270", "a course or angle is given for LOC and GS only"},
      {"LOC ISC 110.30 45.5 4.5 820 18 -", "localizer course '-' is not a number"},
      {"GS ISC 110.30 45.5 4.5 820 10 12.0", "glide path angle 12.0 is outside"},
      {"GS IXX 109.30 45.5 4.5 820 10 3.0", "glide slope IXX has no localizer on 109.30 MHz"},
      {"GS ISC 110.30 45.5 4.5 820 10 3.0", "localizer ISC (line 3) already has a glide slope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = std::string(good_file) + "\n" + c.line + "\n";  // the bad line is line 8
    try {
      NavaidDatabase::parse(text, "bad.nav");
      ADD_FAILURE() << "parsed";
    } catch (const NavaidError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("bad.nav:8: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

TEST(NavaidFile, LoadsAnotherFileByPath) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarnopel_navaids_test.nav";
  {
    std::ofstream out(file);
    out << good_file;
  }
  const NavaidDatabase db = NavaidDatabase::load(file);
  EXPECT_EQ(db.stations().size(), 5u);
  {
    std::ofstream out(file);
    out << "NDB CB 100.0 45.5 4.5 820 15 -\n";
  }
  try {
    NavaidDatabase::load(file);
    ADD_FAILURE() << "loaded";
  } catch (const NavaidError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(file.string() + ":1: NDB frequency", 0), 0u) << e.what();
  }
  std::filesystem::remove(file);
  EXPECT_THROW(NavaidDatabase::load(file), NavaidError);
}

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(NavGeometry, GreatCircleDistancesAndBearingsOfKnownPoints) {
  struct Case {
    GeoPoint from, to;
    double distance_nm, bearing_deg;
  };
  const Case cases[] = {
      {{0.0, 0.0}, {0.0, 1.0}, 60.0405, 90.0},            // a degree of the equator
      {{45.5, 4.5}, {46.5, 4.5}, 60.0405, 0.0},           // a degree of a meridian
      {{45.5, 4.5}, {44.5, 4.5}, 60.0405, 180.0},         //
      {{45.5, 4.5}, {45.5, 5.5}, 42.0826, 89.6434},       // a degree east: the great circle leaves
      {{45.5, 4.5}, {45.0, 4.0}, 36.7134, 215.3239},      // south-west
      {{45.5, 4.5}, {45.856442, 4.069587}, 28.0, 320.0},  // Bellegrange from the reference point
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(host::distance_nm(c.from, c.to), c.distance_nm, 1e-4);
    EXPECT_NEAR(host::bearing_deg(c.from, c.to), c.bearing_deg, 1e-4);
    const GeoPoint there = host::destination(c.from, c.bearing_deg, c.distance_nm);
    EXPECT_NEAR(there.latitude_deg, c.to.latitude_deg, 1e-5);
    EXPECT_NEAR(there.longitude_deg, c.to.longitude_deg, 1e-5);
  }
  EXPECT_EQ(host::distance_nm(reference_point, reference_point), 0.0);
}

// A VOR, and the aircraft 10 NM from it at the four cardinal points and between, with 090
// selected: the radial (magnetic: true - 2), to or from, and how far the course line lies off.
TEST(NavGeometry, RadialToFromAndDeviationAroundAVor) {
  const GeoPoint vor{45.5, 4.5};
  struct Case {
    double true_bearing, radial;
    ToFrom sense;
    double deviation;  // degrees, positive: the line lies to the right
  };
  const Case cases[] = {
      {0.0, 358.0, ToFrom::to, 88.0},       // north: just past abeam, toward the 090 course line's start
      {45.0, 43.0, ToFrom::from, 47.0},     //
      {90.0, 88.0, ToFrom::from, 2.0},      // east, 2 degrees north of the outbound line: fly right
      {135.0, 133.0, ToFrom::from, -43.0},  //
      {180.0, 178.0, ToFrom::from, -88.0},  // south, just short of abeam
      {225.0, 223.0, ToFrom::to, -47.0},    //
      {270.0, 268.0, ToFrom::to, -2.0},     // west, inbound, 2 degrees south of the line: fly left
      {315.0, 313.0, ToFrom::to, 43.0},     //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.true_bearing);
    const GeoPoint aircraft = host::destination(vor, c.true_bearing, 10.0);
    const double radial = host::radial_deg(vor, aircraft, variation);
    EXPECT_NEAR(radial, c.radial, 1e-6);
    EXPECT_EQ(host::to_from(90.0, radial), c.sense);
    EXPECT_NEAR(host::course_deviation_deg(90.0, radial), c.deviation, 1e-6);
    // On the course through the aircraft's own radial (or its reciprocal) the needle centres.
    EXPECT_NEAR(host::course_deviation_deg(radial, radial), 0.0, 1e-9);
    EXPECT_EQ(host::to_from(radial, radial), ToFrom::from);
    EXPECT_EQ(host::to_from(host::wrap360(radial + 180.0), radial), ToFrom::to);
  }
  // Needle units: full scale at the given deviation, and held there beyond it.
  EXPECT_NEAR(host::deviation_units(2.0, 10.0, 127.0), 25.4, 1e-9);
  EXPECT_NEAR(host::deviation_units(-5.0, 10.0, 127.0), -63.5, 1e-9);
  EXPECT_EQ(host::deviation_units(47.0, 10.0, 127.0), 127.0);
  EXPECT_EQ(host::deviation_units(-0.9, 0.7, 120.0), -120.0);
}

TEST(NavGeometry, DmeSlantDistanceAndTheRadioHorizon) {
  EXPECT_NEAR(host::slant_distance_nm(0.0, host::feet_per_nm), 1.0, 1e-12);  // overhead at 6076 ft
  EXPECT_NEAR(host::slant_distance_nm(3.0, 4.0 * host::feet_per_nm), 5.0, 1e-12);
  EXPECT_NEAR(host::slant_distance_nm(10.0, 0.0), 10.0, 1e-12);
  // At 10 000 ft above a 25 ft antenna: 1.23 (100 + 5) NM.
  EXPECT_NEAR(host::line_of_sight_nm(10000.0, 25.0), 129.15, 1e-9);
  EXPECT_NEAR(host::line_of_sight_nm(0.0, 16.0), 4.92, 1e-9);  // on the ground: the antenna's own
  EXPECT_NEAR(host::line_of_sight_nm(-50.0, 16.0), 4.92, 1e-9);
}

// The ILS 27 localizer: course 270, the approach from the east, its back beam to the west.
TEST(NavGeometry, LocalizerDeviationEitherSideAndOnTheBackCourse) {
  const Navaid& loc = station("ISC", NavaidKind::localizer);
  struct Case {
    const char* where;
    double true_bearing_from_antenna, distance_nm, deviation;
  };
  const Case cases[] = {
      // Front course: the aircraft flies 270 toward the antenna. South of the centreline (left
      // of it) the beam lies to the right: fly right.
      {"front, on the centreline", 92.0, 8.0, 0.0},
      {"front, 0.5 degrees south", 92.5, 8.0, 0.5},
      {"front, 2 degrees north", 90.0, 8.0, -2.0},
      // Back course, beyond the antenna: the sense stays with the side of the runway, so
      // flying inbound on 090 from the west, south of the centreline (right of it), the needle
      // still says fly right: reversed.
      {"back, on the centreline", 272.0, 5.0, 0.0},
      {"back, 0.5 degrees south", 271.5, 5.0, 0.5},
      {"back, 1 degree north", 273.0, 5.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const GeoPoint aircraft = host::destination(loc.position, c.true_bearing_from_antenna, c.distance_nm);
    EXPECT_NEAR(host::localizer_deviation_deg(loc, aircraft, variation), c.deviation, 1e-6);
  }
}

TEST(NavGeometry, GlideSlopeAngleAboveAndBelowThreeDegrees) {
  const Navaid& gs = station("ISC", NavaidKind::glideslope);
  const double distance = 4.0;  // NM from the antenna, out on the approach
  const GeoPoint aircraft = host::destination(gs.position, 92.0, distance);
  const double ft = distance * host::feet_per_nm;
  struct Case {
    double angle, deviation;
  };
  for (const Case c : {Case{3.0, 0.0}, Case{3.35, 0.35}, Case{2.3, -0.7}, Case{6.0, 3.0}, Case{0.0, -3.0}}) {
    SCOPED_TRACE(c.angle);
    const double altitude = gs.elevation_ft + ft * std::tan(c.angle * std::numbers::pi / 180.0);
    EXPECT_NEAR(host::glideslope_deviation_deg(gs, aircraft, altitude), c.deviation, 1e-6);
  }
  EXPECT_NEAR(host::elevation_angle_deg(host::feet_per_nm, 1.0), 45.0, 1e-12);
}

// The outer marker: inside its 45-degree cone (as far out as the aircraft is high) while above
// it and within its 1 NM range.
TEST(NavGeometry, MarkerConeAboveTheBeacon) {
  const Navaid& om = station("O27", NavaidKind::outer_marker);
  struct Case {
    double offset_ft, height_ft;
    bool inside;
  };
  const Case cases[] = {
      {0.0, 1300.0, true}, {1290.0, 1300.0, true}, {1310.0, 1300.0, false}, {0.0, 0.0, false},
      {0.0, -10.0, false}, {100.0, 6000.0, true},  {100.0, 6200.0, false},  // beyond its range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset_ft << " ft off, " << c.height_ft << " ft up");
    const GeoPoint aircraft = host::destination(om.position, 10.0, c.offset_ft / host::feet_per_nm);
    EXPECT_EQ(host::in_marker_cone(om, aircraft, om.elevation_ft + c.height_ft, 45.0), c.inside);
  }
}

TEST(NavGeometry, AnglesWrap) {
  EXPECT_EQ(host::wrap360(-90.0), 270.0);
  EXPECT_EQ(host::wrap360(720.0), 0.0);
  EXPECT_EQ(host::wrap360(-1e-20), 0.0);
  EXPECT_EQ(host::wrap180(190.0), -170.0);
  EXPECT_EQ(host::wrap180(-180.0), -180.0);
  EXPECT_EQ(host::wrap180(180.0), -180.0);
}

}  // namespace
