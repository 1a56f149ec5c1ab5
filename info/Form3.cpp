/*
 * Builds the version dialog from a single table of controls and wires its two clicks. The
 * constructor hands the table to Form, then attaches handlers by control name, so the table and
 * the handlers share the form3 constants. OK unloads the dialog, while the link label passes its
 * current text to the shell, so the address shown is also the address opened.
 */
#include "info/Form3.h"

#include "resources/BuildSettings.h"
#include "resources/ResourceIds.h"
#include "resources/Version.h"

namespace hm {

using namespace platform;
using namespace form3;

namespace {

constexpr Color kLinkBlue{0, 0, 192};

FormSpec Form3Spec() {
  // Label5 must directly follow Label2 and start where it ends (3000 + 720 = 3720) at the same
  // top, 360. AccessibleFacts tests exactly this to read the two as one text, with Label5's
  // release-date tooltip as its description; a control placed between them would split it.
  return {
      .name = "Form3",
      .caption = L"バージョン情報",
      .left = 4965,
      .top = 3285,
      .clientWidth = 4290,
      .clientHeight = 1575,
      .border = BorderStyle::FixedDialog,
      .position = StartPosition::Designed,
      .showInTaskbar = false,
      .icon = IDI_COIL,
      .controls =
          {
              Picture("Picture1", PictureSource::Icon, IDI_COIL, 120, 240, 240, 240),
              Label("Label1", kProductName, 480, 240, 1860, 240)
                  .ForeColor(kDarkGrey)
                  .WithFont({L"MS UI Gothic", 12})
                  .AutoSize(),
              Label("Label2", HAMINAGI_VERSION_SHORT, 3000, 360, 720, 180)
                  .ForeColor(kDarkGrey)
                  .WithFont({L"MS UI Gothic", 9, true})
                  .AutoSize(),
              Label("Label5", HAMINAGI_VERSION_BUILD, 3720, 360, 390, 180)
                  .Tooltip(HAMINAGI_RELEASE_DATE)
                  .AutoSize()
                  .Continues("Label2"),
              Line("Line1", 120, 600, 4200, 600).ForeColor(kDarkGrey),
              Label("Label3", HAMINAGI_COPYRIGHT, 240, 720, 3870, 180)
                  .ForeColor(kDarkGrey)
                  .AutoSize(),
              Label(kLabel4, HAMINAGI_WEBSITE, 120, 1320, 2580, 165)
                  .ForeColor(kLinkBlue)
                  .WithFont({L"MS UI Gothic", 8.25})
                  .Tooltip(L"作者のウェサイトです。クリックすると開きます。")
                  .AutoSize()
                  .ActsAs(Acts::Link),
              Button(kCommand1, L"OK", 3135, 1110, 1035, 360).WithFont({L"ＭＳ Ｐゴシック", 9}),
          },
  };
}

}  // namespace

Form3::Form3(Platform& platform) : Form(platform, Form3Spec()) {
  On(kCommand1, Event::Click, [this] { Command1_Click(); });
  On(kLabel4, Event::Click, [this] { Label4_Click(); });
}

void Form3::Command1_Click() { Unload(); }

// Opens whatever the link label shows; the dialog stays open whether or not
// the shell could open it.
void Form3::Label4_Click() { platform_.shell.Open(control(kLabel4).Text()); }

}  // namespace hm
