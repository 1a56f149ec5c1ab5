#include "platform/win32/FormTooltips.h"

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
  SetFont(font);
}

void FormTooltips::Destroy() {
  // Clearing the handle lets the destructor run after an explicit Destroy without destroying
  // twice.
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void FormTooltips::AddForChild(HWND child, const std::wstring& text) {
  TTTOOLINFOW info = Tool(reinterpret_cast<UINT_PTR>(child));
  // TTF_IDISHWND says the identifier is a window handle, so the tool covers that whole window and
  // needs no rectangle. TTF_SUBCLASS lets the tooltip watch the mouse itself, without relayed
  // messages.
  info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  Send(TTM_ADDTOOLW, info);
}

void FormTooltips::AddForArea(UINT_PTR id, const RECT& area, const std::wstring& text) {
  TTTOOLINFOW info = Tool(id);
  info.uFlags = TTF_SUBCLASS;
  info.rect = area;
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  Send(TTM_ADDTOOLW, info);
}

void FormTooltips::MoveArea(UINT_PTR id, const RECT& area) {
  // The form and id must match those given to AddForArea, as the pair identifies the tool.
  TTTOOLINFOW info = Tool(id);
  info.rect = area;
  Send(TTM_NEWTOOLRECTW, info);
}

TTTOOLINFOW FormTooltips::Tool(UINT_PTR id) const {
  TTTOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.hwnd = form_;
  info.uId = id;
  return info;
}

void FormTooltips::Send(UINT message, const TTTOOLINFOW& info) const {
  if (window_) SendMessageW(window_, message, 0, reinterpret_cast<LPARAM>(&info));
}

void FormTooltips::SetFont(HFONT font) const {
  if (window_) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace hm::win32
