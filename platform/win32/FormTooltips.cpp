#include "platform/win32/FormTooltips.h"

#include <commctrl.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

void FormTooltips::Create(HWND form, HWND owner, HINSTANCE instance, HFONT font) {
  form_ = form;
  // Owned by the hidden host window: a form that owns a window cannot be
  // made topmost on some platforms.
  window_ = TraceIfFailed(
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                      instance, nullptr),
      L"CreateWindowExW");
  if (window_) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void FormTooltips::Destroy() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void FormTooltips::AddForChild(HWND child, const std::wstring& text) {
  if (!window_) return;
  TTTOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
  info.hwnd = form_;
  info.uId = reinterpret_cast<UINT_PTR>(child);
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void FormTooltips::AddForArea(UINT_PTR id, const RECT& area, const std::wstring& text) {
  if (!window_) return;
  TTTOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = form_;
  info.uId = id;
  info.rect = area;
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void FormTooltips::MoveArea(UINT_PTR id, const RECT& area) {
  if (!window_) return;
  TTTOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.hwnd = form_;
  info.uId = id;
  info.rect = area;
  SendMessageW(window_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace hm::win32
