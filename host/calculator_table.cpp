#include "host/calculator_table.h"

#include <numbers>

namespace host {
namespace {

constexpr CalculatorToken calculator_table[] = {
    // The ADF receivers' tuning and the second ADF's bearing (host/receivers.cpp).
    {"(A:Adf active frequency:1,Kilohertz)", 0x1040, 1.0},
    {"(A:Adf active frequency:2,Kilohertz)", 0x1042, 1.0},
    {"(A:ADF Radial:2,radians)", 0x1044, std::numbers::pi / 180.0},
    // The aircraft's weight, empty weight and fuel, from the flight model.
    {"(A:TOTAL WEIGHT,kilogram)", 0x100f, 1.0},
    // The cabin lighting, put out by the load shedding of the panel lighting.
    {"(A:Light cabin,bool)", 0x10c3, 1.0},
    // The simulator's automatic rudder ("auto-coordination"), a setting of the simulator; the
    // cockpit's autopilot coordinates its turns itself while it is off.
    {"(A:AUTO COORDINATION,bool)", 0x10c4, 1.0},
};

}  // namespace

const CalculatorToken* calculator_token(std::string_view expression) {
  for (const CalculatorToken& c : calculator_table) {
    if (c.expression == expression) return &c;
  }
  return nullptr;
}

}  // namespace host
