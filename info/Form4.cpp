#include "info/Form4.h"

#include "app/Program.h"

namespace hm {

Form4::Form4(Program& program)
    : Form(program.platform(), {.name = "Form4", .clientWidth = 3000, .clientHeight = 2000}),
      program_(program) {}

}  // namespace hm
