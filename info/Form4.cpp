/*
 * Displays a frequency pushed in from outside and reports its own closing through Form4Links; the
 * close button and the menu item both end in Form::Unload. A window created after an unload starts
 * again from the designed text, not from the last frequency.
 */
#include "info/Form4.h"

#include <string>

#include "resources/ResourceIds.h"

namespace hm {

using namespace platform;
using namespace form4;

namespace {

// Label2 reads "-----" until ShowFrequency first writes to this window.
FormSpec Form4Spec() {
  return {
      .name = "Form4",
      .caption = L"周波数のお知らせ",
      .clientWidth = 3870,
      .clientHeight = 1065,
      .border = BorderStyle::FixedDialog,
      .position = StartPosition::CenterScreen,
      .showInTaskbar = false,
      .icon = IDI_COIL,
      .controls =
          {
              Picture("Picture1", PictureSource::Icon, IDI_MONITOR, 120, 120, 480, 480),
              Label("Label1", L"現在の周波数は", 720, 240, 1200, 180)
                  .ForeColor(kDarkGrey)
                  .AutoSize(),
              Label(kLabel2, L"-----", 2040, 240, 825, 315)
                  .ForeColor(kDarkGrey)
                  .WithFont({L"MS UI Gothic", 15.75})
                  .AutoSize(),
              Label("Label3", L"Hz でした。", 3000, 360, 795, 180).ForeColor(kDarkGrey).AutoSize(),
              Button(kCommand1, L"閉じる (&E)", 2640, 720, 1095, 255),
          },
  };
}

}  // namespace

Form4::Form4(Platform& platform, Form4Links& links) : Form(platform, Form4Spec()), links_(links) {
  On(kCommand1, Event::Click, [this] { Command1_Click(); });
}

void Form4::ShowFrequency(int hz) { control(kLabel2).SetText(std::to_wstring(hz)); }

// The unload tells the main window that the window has closed.
void Form4::Command1_Click() { Unload(); }

// Runs inside Unload, before the native window is destroyed. When oshirase_Click started the
// unload, the mark is already cleared and clearing it again changes nothing.
void Form4::Form_Unload() { links_.FrequencyWindowClosed(); }

}  // namespace hm
