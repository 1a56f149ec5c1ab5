// Owning wrappers for the Win32 handles and device contexts the binding
// keeps: each is given back by its owner, the right way for its kind.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace hm::win32 {

// How each kind of handle is given back. A kind that is not listed here
// does not compile, rather than being freed the wrong way.
inline void FreeHandle(HFONT font) { DeleteObject(font); }
inline void FreeHandle(HBRUSH brush) { DeleteObject(brush); }
inline void FreeHandle(HBITMAP bitmap) { DeleteObject(bitmap); }
inline void FreeHandle(HPEN pen) { DeleteObject(pen); }
inline void FreeHandle(HICON icon) { DestroyIcon(icon); }
inline void FreeHandle(HMENU menu) { DestroyMenu(menu); }
inline void FreeHandle(HACCEL table) { DestroyAcceleratorTable(table); }

template <class Handle>
struct HandleFreer {
  void operator()(Handle handle) const {
    if (handle) FreeHandle(handle);
  }
};

// An owned handle, given back when the owner goes.
template <class Handle>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleFreer<Handle>>;

using UniqueFont = UniqueHandle<HFONT>;
using UniqueBrush = UniqueHandle<HBRUSH>;
using UniqueBitmap = UniqueHandle<HBITMAP>;
using UniquePen = UniqueHandle<HPEN>;
using UniqueIcon = UniqueHandle<HICON>;
using UniqueMenu = UniqueHandle<HMENU>;
using UniqueAccelerators = UniqueHandle<HACCEL>;

// An owned kernel object (a file, an event, a mutex), closed when the owner
// goes. The failure value of the call that made it, null or
// INVALID_HANDLE_VALUE by the call, is kept as null.
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle)
      : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~KernelHandle() {
    if (handle_) CloseHandle(handle_);
  }
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) {
      if (handle_) CloseHandle(handle_);
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }

  explicit operator bool() const { return handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  // Closes now, for a caller to whom a failure to close counts (a file's
  // last bytes); true when there was nothing to close.
  bool Close() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return !handle || CloseHandle(handle) != FALSE;
  }

 private:
  HANDLE handle_ = nullptr;
};

// The device context of a window's client area, or of the screen for a null
// window, given back when the owner goes.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A window's painting, from BeginPaint to EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC dc() const { return dc_; }
  const RECT& dirty() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};

// A memory device context like another one, deleted when the owner goes.
class MemoryDC {
 public:
  explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Selects a GDI object into a device context for the life of the scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace hm::win32
