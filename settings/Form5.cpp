#include "settings/Form5.h"

#include "app/Program.h"

namespace hm {

Form5::Form5(Program& program)
    : Form(program.platform(), {.name = "Form5", .clientWidth = 3000, .clientHeight = 2000}),
      program_(program) {}

}  // namespace hm
