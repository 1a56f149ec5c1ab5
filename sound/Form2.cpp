#include "sound/Form2.h"

#include "app/Program.h"

namespace hm {

Form2::Form2(Program& program)
    : Form(program.platform(), {.name = "Form2", .clientWidth = 3000, .clientHeight = 2000}),
      program_(program) {}

}  // namespace hm
