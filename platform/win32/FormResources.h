// The fonts, bitmaps and icons of one Win32 form, each made once and kept
// for as long as the form.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/Layout.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

class FormResources {
 public:
  FormResources(HINSTANCE instance, int dpi) : instance_(instance), dpi_(dpi) {}

  // The form's own font, which controls without a font of their own use.
  void MakeFormFont(const platform::Font& font);
  HFONT FormFont() const { return formFont_.get(); }
  HFONT FontFor(const platform::ControlSpec& spec);
  // The control's font, or where it stands in for a face that is not
  // installed and the text is wider than `width` pixels in it, the largest
  // smaller size of it in which the text fits.
  HFONT FittedFont(const platform::ControlSpec& spec, const std::wstring& text, int width);
  HBITMAP Bitmap(int resourceId);
  HICON Icon(int resourceId, int width, int height);

 private:
  HINSTANCE instance_;
  int dpi_;
  platform::Font formFontSpec_;
  UniqueFont formFont_;
  std::map<std::wstring, UniqueFont> fonts_;
  std::map<std::tuple<std::wstring, LONG, LONG>, UniqueFont> fitted_;  // face, weight, height
  std::map<int, UniqueBitmap> bitmaps_;
  std::map<std::tuple<int, int, int>, UniqueIcon> icons_;
};

}  // namespace hm::win32
