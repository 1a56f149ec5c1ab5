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
  HBITMAP Bitmap(int resourceId);
  HICON Icon(int resourceId, int width, int height);

 private:
  HINSTANCE instance_;
  int dpi_;
  UniqueFont formFont_;
  std::map<std::wstring, UniqueFont> fonts_;
  std::map<int, UniqueBitmap> bitmaps_;
  std::map<std::tuple<int, int, int>, UniqueIcon> icons_;
};

}  // namespace hm::win32
