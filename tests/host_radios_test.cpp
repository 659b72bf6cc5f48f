// The host's radios as the simulator tunes them: the whole and fractional steps of the COM and
// NAV receivers with their wrap-around, the ADF digits with their carries and the band's ends,
// the BCD words the tokens hold, and the audio and transmit selections.

#include <gtest/gtest.h>

#include <limits>

#include "host/radios.h"
#include "host/token_store.h"

namespace {

using host::HostRadios;

struct Case {
  uint32_t event;
  double before, after;
};

void run(uint32_t token, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    host::TokenStore t;
    HostRadios::park(t);
    t.set(token, c.before);
    EXPECT_TRUE(HostRadios::apply(c.event, t));
    EXPECT_EQ(t.get(token), c.after) << std::hex << "event 0x" << c.event << " from 0x"
                                     << static_cast<uint32_t>(c.before) << std::dec << " (" << c.before << ")";
  }
}

TEST(HostRadios, ComWholeAndFractionStepsWrapWithoutCarry) {
  run(HostRadios::com1_token, {
                                  {0x10065, 0x1800, 0x1900},  // 118.00 -> 119.00
                                  {0x10065, 0x3600, 0x1800},  // 136 wraps to 118
                                  {0x10064, 0x1800, 0x3600},
                                  {0x10064, 0x3697, 0x3597},  // the fraction rides along
                                  {0x10067, 0x1800, 0x1802},  // 118.025 reads .02
                                  {0x10067, 0x1802, 0x1805},
                                  {0x10067, 0x1807, 0x1810},  // .075 -> .100
                                  {0x10067, 0x1897, 0x1800},  // .975 wraps, no carry
                                  {0x10066, 0x1800, 0x1897},
                                  {0x10066, 0x1805, 0x1802},
                              });
  run(HostRadios::com2_token, {{0x10385, 0x1800, 0x1900}, {0x10386, 0x1810, 0x1807}, {0x10388, 0x3697, 0x3600}});
}

TEST(HostRadios, NavWholeAndFractionStepsWrapWithoutCarry) {
  run(HostRadios::nav1_token, {
                                  {0x10069, 0x0800, 0x0900},
                                  {0x10069, 0x1795, 0x0895},  // 117 wraps to 108
                                  {0x10068, 0x0830, 0x1730},
                                  {0x1006b, 0x1030, 0x1035},
                                  {0x1006b, 0x1095, 0x1000},  // .95 wraps to .00 of the same MHz
                                  {0x1006a, 0x1000, 0x1095},
                              });
  run(HostRadios::nav2_token, {{0x1006d, 0x1640, 0x1740}, {0x1006e, 0x1640, 0x1635}});
}

TEST(HostRadios, AdfDigitsCarryAndTheBandWraps) {
  run(HostRadios::adf1_token, {
                                  {0x10070, 352.0, 452.0},  // hundreds
                                  {0x10071, 395.0, 405.0},  // tens, carrying
                                  {0x10072, 399.0, 400.0},  // units, carrying
                                  {0x1039e, 399.9, 400.0},  // tenths, carrying
                                  {0x1039d, 400.0, 399.9},
                                  {0x10084, 190.0, 1799.0},  // below the band: round to the top
                                  {0x1039e, 1799.9, 190.0},  // above it: round to the bottom
                                  {0x10070, 1750.0, 240.0},  // 1850 is 50.1 past the top
                                  {0x10082, 250.0, 1760.0},  // 150 is 40 below the bottom
                              });
  run(HostRadios::adf2_token, {{0x103f0, 190.0, 290.0}, {0x103fb, 405.5, 405.4}, {0x103f6, 405.5, 404.5}});
}

TEST(HostRadios, TransponderDigitsStepAlone) {
  run(0x26, {
                {0x10073, 0x1200, 0x2200},  // thousands up
                {0x10073, 0x7200, 0x0200},  // 7 wraps to 0, no carry
                {0x10397, 0x0200, 0x7200},
                {0x10074, 0x1270, 0x1370},
                {0x10398, 0x1000, 0x1700},
                {0x10075, 0x7777, 0x7707},
                {0x10399, 0x1200, 0x1270},
                {0x10076, 0x1207, 0x1200},
                {0x1039a, 0x1200, 0x1207},
            });
  host::TokenStore t;
  HostRadios::park(t);
  EXPECT_EQ(t.get(0x26), 0x1200);
}

TEST(HostRadios, ComWordsStandForTheirChannels) {
  EXPECT_EQ(HostRadios::com_khz(0x1802), 118025.0);
  EXPECT_EQ(HostRadios::com_khz(0x1807), 118075.0);
  EXPECT_EQ(HostRadios::com_khz(0x3697), 136975.0);
  EXPECT_EQ(HostRadios::nav_khz(0x1030), 110300.0);
  // A word the host does not hold (a damaged token) reads as its nearest word, never beyond it.
  EXPECT_EQ(HostRadios::com_khz(1e12), HostRadios::com_khz(65535.0));
  EXPECT_EQ(HostRadios::com_khz(std::numeric_limits<double>::quiet_NaN()), HostRadios::com_khz(0.0));
  EXPECT_EQ(HostRadios::com_khz(-1e308), HostRadios::com_khz(0.0));
  EXPECT_EQ(HostRadios::bcd_word(118025.0), 0x1802);
  EXPECT_EQ(HostRadios::bcd_word(117950.0), 0x1795);
}

TEST(HostRadios, AudioAndTransmitSelections) {
  host::TokenStore t;
  HostRadios::park(t);
  EXPECT_EQ(t.get(0x36a), 1.0);  // COM 1 transmits at park
  HostRadios::apply(0x103a0, t);
  EXPECT_EQ(t.get(0x36a), 0.0);
  EXPECT_EQ(t.get(0x36b), 1.0);
  HostRadios::apply(0x1039f, t);
  EXPECT_EQ(t.get(0x36a), 1.0);
  EXPECT_EQ(t.get(0x36b), 0.0);
  HostRadios::apply(0x103a1, t);
  EXPECT_EQ(t.get(0x36c), 1.0);
  HostRadios::apply(0x103a1, t);
  EXPECT_EQ(t.get(0x36c), 0.0);
  const struct {
    uint32_t on, off, token;
  } audio[] = {{0x1012d, 0x10128, 0x36d}, {0x1012e, 0x10129, 0x36e}, {0x10131, 0x1012c, 0x370}};
  for (const auto& a : audio) {
    HostRadios::apply(a.on, t);
    EXPECT_EQ(t.get(a.token), 1.0);
    HostRadios::apply(a.on, t);  // set, not toggled
    EXPECT_EQ(t.get(a.token), 1.0);
    HostRadios::apply(a.off, t);
    EXPECT_EQ(t.get(a.token), 0.0);
  }
  EXPECT_FALSE(HostRadios::apply(0x10066 + 0x1000, t));
}

}  // namespace
