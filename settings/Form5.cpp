#include "settings/Form5.h"

#include "app/Program.h"

namespace hm {

using namespace platform;

Form5::Form5(Program& program)
    : Form(program.platform(),
           {.name = "Form5",
            .caption = L"詳細設定",
            .clientWidth = 8250,
            .clientHeight = 6240,
            .controls =
                {
                    TextField("Text6", L"1", 1800, 600, 855, 270),
                    TextField("Text1", L"3", 1800, 960, 855, 270),
                    TextField("Text2", L"6000", 1800, 1320, 855, 270),
                    TextField("Text3", L"9000", 3360, 1320, 855, 270),
                    TextField("Text4", L"1", 2280, 2880, 855, 270),
                    OptionButton("Option1", L"蚊取り線香モードの設定を使う", 1440, 3360, 2535, 255)
                        .Checked(),
                    OptionButton("Option2", L"周波数を次の値に固定する", 1440, 3720, 2295, 255),
                    TextField("Text5", L"6000", 3960, 3720, 855, 270),
                    CheckBox("Check1", L"スプレーウィンドウを常に手前に表示する", 1800, 4200, 3255,
                             180)
                        .Checked(),
                }}),
      program_(program) {}

std::wstring Form5::FieldText(const std::string& field) { return control(field).Text(); }
bool Form5::Option1Selected() { return control("Option1").Checked(); }
bool Form5::Check1Checked() { return control("Check1").Checked(); }

}  // namespace hm
