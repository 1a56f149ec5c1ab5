#include "sound/CoilToneCycle.h"

#include <cstdint>

#include "app/Form1.h"
#include "app/Program.h"
#include "info/Form4.h"
#include "settings/Form5.h"
#include "sound/RandomFrequency.h"

namespace hm::sound {

namespace {

std::int16_t Milliseconds(int seconds) { return static_cast<std::int16_t>(seconds * 1000); }

}  // namespace

void Timer1_Timer(Program& program) {
  Form1& form1 = program.form1();
  if (!form1.MenuChecked("power_ON")) {
    form1.Timer1().SetEnabled(false);
    return;
  }
  Form5& form5 = program.form5();
  const std::int16_t lengthMs = Milliseconds(form5.FieldNumber("Text6"));
  const std::int16_t periodMs = Milliseconds(form5.FieldNumber("Text1"));
  const auto start = static_cast<std::int16_t>(form5.FieldNumber("Text2"));
  const auto end = static_cast<std::int16_t>(form5.FieldNumber("Text3"));

  form1.Timer1().SetInterval(periodMs);
  const std::int16_t frequency = RandomFrequency(start, end);
  program.platform().sound.Beep(frequency, lengthMs);
  program.form4().ShowFrequency(frequency);
}

}  // namespace hm::sound
