// The host's radios as the simulator tunes them: the two COM and two NAV receivers and the two
// ADFs answer the tuning events of the radio panels, and the audio and transmit selections
// answer theirs. The frequencies live in their tokens (COM and NAV as four BCD digits without
// the leading 1; the ADFs in kilohertz), so a scenario that sets a token tunes the radio.
//
// Steps, bands and wrap-around, as the simulator has them:
//   COM  118.000 - 136.975 MHz. Whole: 1 MHz, 136 wraps to 118 and back. Fraction: 25 kHz,
//        within the megahertz (.975 wraps to .000 and back, no carry).
//   NAV  108.00 - 117.95 MHz. Whole: 1 MHz, 117 wraps to 108 and back. Fraction: 50 kHz, within
//        the megahertz.
//   ADF  190.0 - 1799.9 kHz. Hundreds, tens, units and tenths each step the frequency by 100, 10,
//        1 or 0.1 kHz, carrying into the digits above, and the band wraps round at either end.
// A COM frequency's BCD word drops the last digit of the 25 kHz channels: 118.025 reads 0x1802,
// 118.075 reads 0x1807, and those words are read back as the channels they stand for.
#pragma once

#include <cstdint>

#include "host/token_store.h"

namespace host {

class HostRadios {
 public:
  static constexpr uint32_t com1_token = 0x17;
  static constexpr uint32_t nav1_token = 0x18;
  static constexpr uint32_t nav2_token = 0x1b;
  static constexpr uint32_t com2_token = 0x366;
  static constexpr uint32_t adf1_token = 0x1040;  // kHz
  static constexpr uint32_t adf2_token = 0x1042;  // kHz

  // Parked: COM 118.00, NAV 108.00, ADF 190.0, every audio off, COM 1 transmitting.
  static void park(TokenStore& tokens);
  // Applies one radio event; returns whether it is one of the radios'.
  static bool apply(uint32_t event, TokenStore& tokens);

  // The frequency a COM or NAV word stands for, in kHz (0x1802 -> 118025), and back.
  static double com_khz(double word);
  static double nav_khz(double word);
  static double bcd_word(double khz);
};

}  // namespace host
