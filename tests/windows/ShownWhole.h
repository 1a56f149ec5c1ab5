// Whether an edit control shows its whole text: not scrolled, and no wider
// than the rectangle the control draws its text in.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace hm::testing {

inline ::testing::AssertionResult ShowsWholeText(HWND edit) {
  const int length = GetWindowTextLengthW(edit);
  // One more than the length, for the terminating null that GetWindowTextW counts in its limit.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(edit, buffer.data(), length + 1);
  const std::wstring text = buffer.data();
  RECT room = {};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  HDC dc = GetDC(edit);
  // A DC from GetDC starts with the system font, so without the control's own font the width
  // measured would be of other glyphs.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  // The x is signed: a character scrolled off to the left has a negative one, and a low word of
  // 65531 must read as -5.
  const auto first = static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
  const auto shown = ::testing::PrintToString(text);
  if (first != room.left)
    return ::testing::AssertionFailure() << shown << " scrolled: its first character at x " << first
                                         << ", the text's room from " << room.left;
  // An exact fit passes: with room from 2 to 42, 40 pixels are whole and 41 are cut.
  if (size.cx > room.right - room.left)
    return ::testing::AssertionFailure()
           << shown << " is " << size.cx << " pixels wide in " << room.right - room.left;
  return ::testing::AssertionSuccess();
}

}  // namespace hm::testing
