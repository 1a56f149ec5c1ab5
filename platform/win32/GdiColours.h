// The program's colours as GDI draws them.
#pragma once

#include <windows.h>

#include "platform/Colours.h"

namespace hm::win32 {

inline COLORREF ToColorRef(const platform::Color& c) { return RGB(c.r, c.g, c.b); }

// The system's colour by the index GetSysColor and GetSysColorBrush take.
inline int SysColorIndex(platform::SystemColour colour) {
  switch (colour) {
    case platform::SystemColour::Window:
      return COLOR_WINDOW;
    case platform::SystemColour::WindowText:
      return COLOR_WINDOWTEXT;
    case platform::SystemColour::Dialog:
      return COLOR_BTNFACE;
    case platform::SystemColour::DialogText:
      return COLOR_BTNTEXT;
    case platform::SystemColour::Link:
      return COLOR_HOTLIGHT;
  }
  return COLOR_BTNFACE;
}

inline COLORREF ToColorRef(const platform::Paint& paint) {
  if (const auto* designed = std::get_if<platform::Color>(&paint)) return ToColorRef(*designed);
  return GetSysColor(SysColorIndex(std::get<platform::SystemColour>(paint)));
}

}  // namespace hm::win32
