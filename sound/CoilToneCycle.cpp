#include "sound/CoilToneCycle.h"

#include "app/Form1.h"
#include "app/Program.h"

namespace hm::sound {

void Timer1_Timer(Program& program) {
  Form1& form1 = program.form1();
  if (!form1.MenuChecked("power_ON")) {
    form1.Timer1().SetEnabled(false);
    return;
  }
}

}  // namespace hm::sound
