#include "host/radios.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

enum class Radio : uint8_t { com, nav, adf };

struct Band {
  double low_khz, high_khz;  // the first and the last channel
  double whole_khz;          // the whole-MHz step of COM and NAV
  double fraction_khz;       // the channel spacing
};

constexpr Band com_band{118000.0, 136975.0, 1000.0, 25.0};
constexpr Band nav_band{108000.0, 117950.0, 1000.0, 50.0};
constexpr double adf_low = 190.0, adf_high = 1799.9;

enum class Step : uint8_t { whole, fraction, adf };

struct Tuning {
  uint32_t event;
  uint32_t token;
  Radio radio;
  Step step;
  double amount;  // +1 or -1 for COM and NAV; the kHz of an ADF digit, signed
};

constexpr Tuning tunings[] = {
    {0x10065, HostRadios::com1_token, Radio::com, Step::whole, +1},
    {0x10064, HostRadios::com1_token, Radio::com, Step::whole, -1},
    {0x10067, HostRadios::com1_token, Radio::com, Step::fraction, +1},
    {0x10066, HostRadios::com1_token, Radio::com, Step::fraction, -1},
    {0x10385, HostRadios::com2_token, Radio::com, Step::whole, +1},
    {0x10384, HostRadios::com2_token, Radio::com, Step::whole, -1},
    {0x10388, HostRadios::com2_token, Radio::com, Step::fraction, +1},
    {0x10386, HostRadios::com2_token, Radio::com, Step::fraction, -1},
    {0x10069, HostRadios::nav1_token, Radio::nav, Step::whole, +1},
    {0x10068, HostRadios::nav1_token, Radio::nav, Step::whole, -1},
    {0x1006b, HostRadios::nav1_token, Radio::nav, Step::fraction, +1},
    {0x1006a, HostRadios::nav1_token, Radio::nav, Step::fraction, -1},
    {0x1006d, HostRadios::nav2_token, Radio::nav, Step::whole, +1},
    {0x1006c, HostRadios::nav2_token, Radio::nav, Step::whole, -1},
    {0x1006f, HostRadios::nav2_token, Radio::nav, Step::fraction, +1},
    {0x1006e, HostRadios::nav2_token, Radio::nav, Step::fraction, -1},
    {0x10070, HostRadios::adf1_token, Radio::adf, Step::adf, +100},
    {0x10082, HostRadios::adf1_token, Radio::adf, Step::adf, -100},
    {0x10071, HostRadios::adf1_token, Radio::adf, Step::adf, +10},
    {0x10083, HostRadios::adf1_token, Radio::adf, Step::adf, -10},
    {0x10072, HostRadios::adf1_token, Radio::adf, Step::adf, +1},
    {0x10084, HostRadios::adf1_token, Radio::adf, Step::adf, -1},
    {0x1039e, HostRadios::adf1_token, Radio::adf, Step::adf, +0.1},
    {0x1039d, HostRadios::adf1_token, Radio::adf, Step::adf, -0.1},
    {0x103f0, HostRadios::adf2_token, Radio::adf, Step::adf, +100},
    {0x103f4, HostRadios::adf2_token, Radio::adf, Step::adf, -100},
    {0x103f1, HostRadios::adf2_token, Radio::adf, Step::adf, +10},
    {0x103f5, HostRadios::adf2_token, Radio::adf, Step::adf, -10},
    {0x103f2, HostRadios::adf2_token, Radio::adf, Step::adf, +1},
    {0x103f6, HostRadios::adf2_token, Radio::adf, Step::adf, -1},
    {0x103fa, HostRadios::adf2_token, Radio::adf, Step::adf, +0.1},
    {0x103fb, HostRadios::adf2_token, Radio::adf, Step::adf, -0.1},
};

// The audio and transmit selections: the event sets the token to the value.
struct Selection {
  uint32_t event;
  uint32_t token;
  double value;
  uint32_t other_token = 0;  // set to the other value at the same time (0: none)
};

constexpr uint32_t com1_transmit = 0x36a, com2_transmit = 0x36b, receive_all = 0x36c;

constexpr Selection selections[] = {
    {0x1012d, 0x36d, 1.0},                         // NAV 1 audio on
    {0x10128, 0x36d, 0.0},                         // ... off
    {0x1012e, 0x36e, 1.0},                         // NAV 2 audio on
    {0x10129, 0x36e, 0.0},                         // ... off
    {0x10131, 0x370, 1.0},                         // ADF audio on
    {0x1012c, 0x370, 0.0},                         // ... off
    {0x1039f, com1_transmit, 1.0, com2_transmit},  // COM 1 transmits
    {0x103a0, com2_transmit, 1.0, com1_transmit},  // COM 2 transmits
};
constexpr uint32_t receive_all_toggle = 0x103a1;

// The transponder: four octal digits, a nibble each, in token 0x26. Each digit steps on its own,
// 7 to 0 and back, without carrying into the next.
constexpr uint32_t transponder_code = 0x26;
struct TransponderDigit {
  uint32_t up, down;
  int shift;
};
constexpr TransponderDigit transponder_digits[] = {
    {0x10073, 0x10397, 12},  // thousands
    {0x10074, 0x10398, 8},   // hundreds
    {0x10075, 0x10399, 4},   // tens
    {0x10076, 0x1039a, 0},   // units
};

// Wraps `khz` into [low, high] with the given spacing: a step past one end comes in at the other.
double wrap(double khz, double low, double high, double spacing) {
  const double span = high - low + spacing;
  double offset = std::fmod(khz - low, span);
  if (offset < 0.0) offset += span;
  return low + offset;
}

// The megahertz and the fraction step apart: neither carries into the other.
double step_com_nav(double khz, const Band& band, Step step, double direction) {
  const double mhz = std::floor(khz / 1000.0) * 1000.0;
  const double fraction = khz - mhz;
  if (step == Step::whole) {
    const double low = std::floor(band.low_khz / 1000.0) * 1000.0, high = std::floor(band.high_khz / 1000.0) * 1000.0;
    return wrap(mhz + direction * band.whole_khz, low, high, band.whole_khz) + fraction;
  }
  return mhz + wrap(fraction + direction * band.fraction_khz, 0.0, 1000.0 - band.fraction_khz, band.fraction_khz);
}

double step_adf(double khz, double amount) {
  // In tenths, so that the steps stay exact.
  const double tenths = std::round(khz * 10.0) + std::round(amount * 10.0);
  return wrap(tenths, adf_low * 10.0, adf_high * 10.0, 1.0) / 10.0;
}

}  // namespace

double HostRadios::com_khz(double word) {
  // A word is four BCD digits: a value outside them (or not a number) reads as its nearest.
  const auto w = static_cast<uint32_t>(word > 0.0 ? std::min(word, 65535.0) : 0.0);
  const uint32_t tens = (w >> 12) & 0xf, units = (w >> 8) & 0xf, tenths = (w >> 4) & 0xf, hundredths = w & 0xf;
  // The word drops the last digit of the 25 kHz channels: .x2 stands for .x25, .x7 for .x75.
  const double last = hundredths == 2 ? 25.0 : hundredths == 7 ? 75.0 : hundredths * 10.0;
  return 100000.0 + tens * 10000.0 + units * 1000.0 + tenths * 100.0 + last;
}

double HostRadios::nav_khz(double word) { return com_khz(word); }

double HostRadios::bcd_word(double khz) {
  const auto k = static_cast<uint32_t>(std::llround(khz)) - 100000u;
  const uint32_t tens = k / 10000 % 10, units = k / 1000 % 10, tenths = k / 100 % 10, hundredths = k / 10 % 10;
  return static_cast<double>((tens << 12) | (units << 8) | (tenths << 4) | hundredths);
}

void HostRadios::park(TokenStore& tokens) {
  tokens.set(com1_token, bcd_word(com_band.low_khz));
  tokens.set(com2_token, bcd_word(com_band.low_khz));
  tokens.set(nav1_token, bcd_word(nav_band.low_khz));
  tokens.set(nav2_token, bcd_word(nav_band.low_khz));
  tokens.set(adf1_token, adf_low);
  tokens.set(adf2_token, adf_low);
  tokens.set(com1_transmit, 1.0);
  tokens.set(transponder_code, 0x1200);
}

bool HostRadios::apply(uint32_t event, TokenStore& tokens) {
  for (const Tuning& t : tunings) {
    if (t.event != event) continue;
    const double now = tokens.get(t.token);
    switch (t.radio) {
      case Radio::com: tokens.set(t.token, bcd_word(step_com_nav(com_khz(now), com_band, t.step, t.amount))); break;
      case Radio::nav: tokens.set(t.token, bcd_word(step_com_nav(nav_khz(now), nav_band, t.step, t.amount))); break;
      case Radio::adf: tokens.set(t.token, step_adf(now, t.amount)); break;
    }
    return true;
  }
  for (const Selection& s : selections) {
    if (s.event != event) continue;
    tokens.set(s.token, s.value);
    if (s.other_token != 0) tokens.set(s.other_token, 0.0);
    return true;
  }
  for (const TransponderDigit& d : transponder_digits) {
    if (event != d.up && event != d.down) continue;
    const auto code = static_cast<uint32_t>(std::clamp(tokens.get(transponder_code), 0.0, 65535.0));
    const uint32_t digit = (code >> d.shift) & 0x7;
    const uint32_t stepped = (digit + (event == d.up ? 1 : 7)) % 8;
    tokens.set(transponder_code, static_cast<double>((code & ~(0xfu << d.shift)) | (stepped << d.shift)));
    return true;
  }
  if (event == receive_all_toggle) {
    tokens.set(receive_all, tokens.get(receive_all) == 0.0 ? 1.0 : 0.0);
    return true;
  }
  return false;
}

}  // namespace host
