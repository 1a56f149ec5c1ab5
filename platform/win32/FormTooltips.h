// The tooltips of a Win32 form: one tooltip window for all its controls,
// by child window for windowed controls and by area for drawn ones.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

namespace hm::win32 {

class FormTooltips {
 public:
  FormTooltips() = default;
  ~FormTooltips() { Destroy(); }
  FormTooltips(const FormTooltips&) = delete;
  FormTooltips& operator=(const FormTooltips&) = delete;

  // Makes the tooltip window for the form, owned by `owner`.
  void Create(HWND form, HWND owner, HINSTANCE instance, HFONT font);
  void Destroy();
  // The texts are kept by the caller for as long as the tooltips live.
  void AddForChild(HWND child, const std::wstring& text);
  void AddForArea(UINT_PTR id, const RECT& area, const std::wstring& text);
  void MoveArea(UINT_PTR id, const RECT& area);
  void SetFont(HFONT font) const;

 private:
  // The tool of the form with this identifier.
  TTTOOLINFOW Tool(UINT_PTR id) const;
  void Send(UINT message, const TTTOOLINFOW& info) const;

  HWND form_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace hm::win32
