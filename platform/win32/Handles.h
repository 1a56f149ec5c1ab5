// Owning wrappers for the Win32 handles the toolkit keeps.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/Layout.h"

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

inline COLORREF ToColorRef(const platform::Color& c) { return RGB(c.r, c.g, c.b); }

}  // namespace hm::win32
