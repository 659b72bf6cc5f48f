// The rolling digit drums of the radio frequency and code windows: the drum rule at each of its
// cases and the rolls between characters it makes.

#include <gtest/gtest.h>

#include <vector>

#include "radios/digit_drum.h"

namespace {

using tarnopel::radios::digit_drum;

// ---------------------------------------------------------------------------------------------
// The digit drum rule

struct DrumStep {
  const char* what;
  int n;
  double target, position;
  double after;
};

TEST(DigitDrum, OneUpdateAtEachOfItsCases) {
  const DrumStep cases[] = {
      {"snaps onto a whole target from below", 10, 4, 3.85, 4},
      {"snaps onto a whole target from above", 10, 4, 4.15, 4},
      {"0.2 away is not near enough to snap", 10, 4, 3.8, 3.8},
      {"snaps onto 0 from just above", 10, 0, 0.15, 0},
      {"a position below 0 comes back to 0", 10, 0, -1.0, 0},
      {"rests on its target", 10, 7, 7, 7},
      {"climbs a quarter", 10, 4, 3.0, 3.25},
      {"descends a quarter", 10, 4, 5.0, 4.75},
      {"to the last character from the first: jumps before the repeated first", 10, 9, 0.0, 9.9},
      {"to the last character, from further on: climbs", 10, 9, 0.25, 0.5},
      {"from the jump, rolls back", 10, 9, 9.9, 9.65},
      {"to the first character from the last: rolls on forwards", 10, 0, 9.0, 9.25},
      {"through the repeated first character", 10, 0, 9.75, 10.0},
      {"past the repeated first character: starts again at 0", 10, 0, 10.0, 0.0},
      {"at the jump position with the first character wanted: 0", 10, 0, 9.9, 0.0},
      {"to the first character from the middle: rolls straight back", 10, 0, 8.0, 7.75},
      {"COM hundredths 7 to 0 rolls on", 4, 0, 3.0, 3.25},
      {"COM hundredths 0 to 7 jumps", 4, 3, 0.0, 3.9},
      {"NAV hundredths 0 to 5 jumps", 2, 1, 0.0, 1.9},
      {"NAV hundredths 5 to 0 rolls on", 2, 0, 1.0, 1.25},
      {"the hundreds drum: 1 is not its last character", 4, 1, 0.0, 0.25},
      {"a target with a fraction never snaps", 10, 3.05, 3.1, 3.1},
      {"a target with a fraction is approached", 10, 3.05, 2.75, 3.0},
      {"a last target with a fraction still jumps", 10, 9.0000001, 0.0, 9.9},
  };
  for (const DrumStep& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(digit_drum(c.target, c.position, c.n), c.after);
  }
}

struct DrumRoll {
  const char* what;
  int n;
  double from, to;
  std::vector<double> positions;  // after each update, until the drum rests on its target
};

TEST(DigitDrum, RollsBetweenCharacters) {
  const DrumRoll cases[] = {
      {"one character up takes four updates", 10, 3, 4, {3.25, 3.5, 3.75, 4}},
      {"one character down takes four updates", 10, 4, 3, {3.75, 3.5, 3.25, 3}},
      {"9 to 0 rolls forwards through the wrap", 10, 9, 0, {9.25, 9.5, 9.75, 10, 0}},
      {"0 to 9 jumps to 9.9 and rolls back", 10, 0, 9, {9.9, 9.65, 9.4, 9.15, 9}},
      {"COM hundredths 7 to 0", 4, 3, 0, {3.25, 3.5, 3.75, 4, 0}},
      {"COM hundredths 0 to 7", 4, 0, 3, {3.9, 3.65, 3.4, 3.15, 3}},
      {"NAV hundredths 5 to 0", 2, 1, 0, {1.25, 1.5, 1.75, 2, 0}},
      {"ADF thousands 0 to 1", 2, 0, 1, {1.9, 1.65, 1.4, 1.15, 1}},
      {"the hundreds drum rolls up to its 1 at load", 4, 0, 1, {0.25, 0.5, 0.75, 1}},
  };
  for (const DrumRoll& c : cases) {
    SCOPED_TRACE(c.what);
    double p = c.from;
    for (double expected : c.positions) {
      p = digit_drum(c.to, p, c.n);
      EXPECT_NEAR(p, expected, 1e-12);
    }
    EXPECT_EQ(digit_drum(c.to, p, c.n), p) << "the drum rests";
  }
}

TEST(DigitDrum, NineToOneRollsStraightBackThroughEveryDigit) {
  double p = 9;
  std::vector<double> passed;
  int updates = 0;
  while (p != 1.0 && updates < 100) {
    p = digit_drum(1, p, 10);
    ++updates;
    if (p == static_cast<int>(p)) passed.push_back(p);
  }
  EXPECT_EQ(updates, 32);
  EXPECT_EQ(passed, (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));
}

}  // namespace
