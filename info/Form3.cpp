#include "info/Form3.h"

#include "app/Program.h"

namespace hm {

Form3::Form3(Program& program)
    : Form(program.platform(), {.name = "Form3", .clientWidth = 3000, .clientHeight = 2000}),
      program_(program) {}

}  // namespace hm
