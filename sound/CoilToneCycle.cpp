#include "sound/CoilToneCycle.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/Form1.h"
#include "app/Program.h"
#include "info/Form4.h"
#include "settings/Form5.h"
#include "settings/NumberText.h"
#include "sound/RandomFrequency.h"

namespace hm::sound {

namespace {

// What the settings dialog accepts in a field, and the default it puts in
// place of a text it refuses.
struct FieldBounds {
  const char* field;
  int lowest, highest, fallback;
};

constexpr FieldBounds kToneLength{"Text6", 1, 10, 1};
constexpr FieldBounds kInterval{"Text1", 1, 10, 1};
constexpr FieldBounds kStart{"Text2", 100, 26999, 6000};
constexpr FieldBounds kEnd{"Text3", 101, 27000, 9000};

// A field's number, narrowed as its reader narrows it, then kept within the
// dialog's bounds. A refused text stays in its field while the dialog's
// warning box is up, and a tick that the box's message loop runs meanwhile
// reads it: kept within bounds, it never sounds a tone of 0 ms, never
// overflows the 16-bit products and never sets a zero or negative period.
// A text that is no number at all counts as the default the dialog is about
// to set.
template <typename Narrow>
int ReadField(Form5& form5, const FieldBounds& bounds, const settings::NumberFormat& format,
              Narrow narrow) {
  const auto number = settings::ParseNumber(form5.FieldText(bounds.field), format);
  if (!number) return bounds.fallback;
  return std::clamp(static_cast<int>(narrow(*number)), bounds.lowest, bounds.highest);
}

std::int16_t Milliseconds(int seconds) { return static_cast<std::int16_t>(seconds * 1000); }

}  // namespace

void Timer1_Timer(Program& program) {
  Form1& form1 = program.form1();
  if (!form1.MenuChecked("power_ON")) {
    form1.Timer1().SetEnabled(false);
    return;
  }
  Form5& form5 = program.form5();
  const auto format = settings::UserNumberFormat(program.platform());
  const std::int16_t lengthMs =
      Milliseconds(ReadField(form5, kToneLength, format, settings::ToUInt8));
  const std::int16_t periodMs =
      Milliseconds(ReadField(form5, kInterval, format, settings::ToInt16));
  const auto start = static_cast<std::int16_t>(ReadField(form5, kStart, format, settings::ToInt16));
  const auto end = static_cast<std::int16_t>(ReadField(form5, kEnd, format, settings::ToInt16));

  form1.Timer1().SetInterval(periodMs);
  const std::int16_t frequency = RandomFrequency(start, end);
  program.platform().sound.Beep(frequency, lengthMs);
  program.form4().ShowFrequency(frequency);
}

}  // namespace hm::sound
