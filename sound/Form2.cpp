/*
 * Runs the spray window as three steps of one mouse click: the press shows the mist, the release
 * plays the burst, and the click hides the mist. The tone blocks until it has ended, so the mist
 * stays up while it sounds. The settings are read at each burst, so a change applies from the next
 * one, while the choice to stay in front is read when the window loads.
 */
#include "sound/Form2.h"

#include <cstdint>

#include "resources/ResourceIds.h"
#include "sound/CoilToneCycle.h"

namespace hm {

using namespace platform;
using namespace form2;

namespace {

constexpr wchar_t kSprayCaption[] = L"プシュゥ～～～";
constexpr const char* kMist[] = {kLine1, kLine2, kLine3, kLine4, kLine5, kLine6};
constexpr int kMistWidthPixels = 2;
constexpr int kPauseBeforeHidingMs = 300;

// Lines inside the picture are placed from its corner at 720, 240, so their shared end 240, 120 is
// window point 960, 360, where the window's lines end too. Line2 starts at window point 720, 240,
// which lies on Line4, so the two halves look like one ray. Move the picture and the window's
// lines have to move with it.
FormSpec Form2Spec() {
  return {
      .name = "Form2",
      .caption = L"",
      .clientWidth = 1935,
      .clientHeight = 1260,
      .border = BorderStyle::FixedDialog,
      .position = StartPosition::CenterScreen,
      .showInTaskbar = false,
      .accessibleName = L"殺虫スプレーモード",
      .backColor = kWhite,
      .controls =
          {
              Picture(kPicture1, PictureSource::Bitmap, IDB_SPRAY_CAN, 720, 240, 660, 570)
                  .WindowColor()
                  .Tooltip(L"ClickHere!")
                  .ActsAs(Acts::PushButton)
                  .AccessibleName(L"殺虫スプレー"),
              Label("Label1", L"使い過ぎにご注意下さい", 120, 960, 1740, 180)
                  .ForeColor(kDarkGrey)
                  .Transparent()
                  .AutoSize(),
              // The mist: three rays fanning out leftwards from the nozzle at
              // window point 960, 360. The picture covers the parts of the
              // window's lines that run under it, so each ray is drawn half in
              // the picture and half on the window.
              Line(kLine1, 240, 120, 0, 120).In(kPicture1).ForeColor(kMistGrey).Hidden(),
              Line(kLine2, 0, 0, 240, 120).In(kPicture1).ForeColor(kMistGrey).Hidden(),
              Line(kLine3, 0, 240, 240, 120).In(kPicture1).ForeColor(kMistGrey).Hidden(),
              Line(kLine4, 480, 120, 960, 360).ForeColor(kMistGrey).Hidden(),
              Line(kLine5, 480, 360, 960, 360).ForeColor(kMistGrey).Hidden(),
              Line(kLine6, 480, 600, 960, 360).ForeColor(kMistGrey).Hidden(),
          },
  };
}

}  // namespace

// Both references are kept, so the settings and the listener must outlive the window.
Form2::Form2(Platform& platform, settings::LiveSettings& live, sound::FrequencyListener& listener)
    : Form(platform, Form2Spec()), live_(live), listener_(listener) {
  // The window and the picture get the same three handlers, so a press on either one sprays.
  On("", Event::MouseDown, [this] { ShowSprayMist(); });
  On("", Event::MouseUp, [this] { SprayBurst(); });
  On("", Event::Click, [this] { HideSprayMist(); });
  On(kPicture1, Event::MouseDown, [this] { ShowSprayMist(); });
  On(kPicture1, Event::MouseUp, [this] { SprayBurst(); });
  On(kPicture1, Event::Click, [this] { HideSprayMist(); });
}

void Form2::Form_Load() {
  const bool keepInFront = live_.SprayWindowInFront();
  const TwipsRect outer = native().OuterRect();
  // The window's own position and size are passed back, converted from twips to pixels, so that
  // only its place in front of or behind others changes.
  native().SetWindowPos(keepInFront ? ZOrder::Topmost : ZOrder::NotTopmost, ToPixelsX(outer.left),
                        ToPixelsY(outer.top), ToPixelsX(outer.width), ToPixelsY(outer.height));
}

void Form2::ShowSprayMist() {
  SetCaption(kSprayCaption);
  for (const char* line : kMist) control(line).SetVisible(true);
  for (const char* line : kMist) control(line).SetLineWidth(kMistWidthPixels);
}

void Form2::SprayBurst() {
  const bool fromCoilRange = live_.SprayFromCoilRange();
  // Always the spray length, also when the frequency comes from the coil range.
  const std::int16_t lengthMs = sound::Milliseconds(live_.SprayBurstSeconds());
  // A frequency is drawn at random only for the coil range; otherwise the fixed one is used as
  // set.
  const std::int16_t frequency = fromCoilRange ? sound::CoilRangeFrequency(live_)
                                               : static_cast<std::int16_t>(live_.SprayFixedHz());
  sound::PlayTone(platform_.sound, listener_, frequency, lengthMs);
}

void Form2::HideSprayMist() {
  // Pausing first leaves the mist visible for 300 ms after the tone; the pause holds up this
  // handler too.
  platform_.sound.Sleep(kPauseBeforeHidingMs);
  for (const char* line : kMist) control(line).SetVisible(false);
  SetCaption(L"");
}

}  // namespace hm
