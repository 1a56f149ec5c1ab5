// The menu bar of a Win32 form with its accelerator table ("Ctrl+F1" and
// the like), and its items by name.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Layout.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

class FormMenu {
 public:
  // No menu bar when there are no items.
  explicit FormMenu(const std::vector<platform::MenuSpec>& items);

  HMENU bar() const { return bar_.get(); }
  HACCEL accelerators() const { return accelerators_.get(); }
  bool Checked(const std::string& item) const;
  void SetChecked(const std::string& item, bool checked);
  // The item of a menu or accelerator command, or null.
  const std::string* ItemOf(UINT command) const;
  // Opens the submenu of a menu-bar item at the mouse pointer for the
  // window and waits for the user; the chosen item, or null.
  const std::string* Track(const std::string& item, HWND window) const;

 private:
  void Add(HMENU parent, const std::vector<platform::MenuSpec>& items, std::vector<ACCEL>& accels);

  UniqueMenu bar_;
  UniqueAccelerators accelerators_;
  UINT nextId_;
  std::map<std::string, UINT> ids_;
  std::map<UINT, std::string> names_;
  std::map<std::string, HMENU> submenus_;
  std::map<std::string, HMENU> owners_;  // the menu that holds each item
};

}  // namespace hm::win32
