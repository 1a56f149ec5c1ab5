/*
 * Turns a tree of item specs into a native menu bar and later finds its items by name or command
 * number. The constructor runs Add over the tree, which calls itself for submenus and gathers
 * shortcuts in one list, from which a single accelerator table is made at the end. The maps filled
 * on that walk serve the other methods, so the names in the tree are the keys that callers must
 * use.
 */
#include "platform/win32/FormMenu.h"

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

constexpr UINT kFirstMenuId = 100;

// "Ctrl+F1" and the like, for the menu's accelerator table.
bool ParseShortcut(const std::wstring& text, ACCEL& accel) {
  const std::wstring prefix = L"Ctrl+F";
  if (text.rfind(prefix, 0) != 0) return false;
  // _wtoi gives 0 when no digit follows the prefix, so a bare "Ctrl+F" fails the range check.
  // "Ctrl+F5" gives n = 5 and the key VK_F1 + 4, which is VK_F5.
  const int n = _wtoi(text.c_str() + prefix.size());
  if (n < 1 || n > 12) return false;
  accel.fVirt = FCONTROL | FVIRTKEY;
  accel.key = static_cast<WORD>(VK_F1 + n - 1);
  return true;
}

}  // namespace

FormMenu::FormMenu(const std::vector<platform::MenuSpec>& items) : nextId_(kFirstMenuId) {
  if (items.empty()) return;
  std::vector<ACCEL> accels;
  bar_.reset(TraceIfFailed(::CreateMenu(), L"CreateMenu"));
  Add(bar_.get(), items, accels);
  if (!accels.empty())
    accelerators_.reset(
        TraceIfFailed(CreateAcceleratorTableW(accels.data(), static_cast<int>(accels.size())),
                      L"CreateAcceleratorTableW"));
}

void FormMenu::Add(HMENU parent, const std::vector<platform::MenuSpec>& items,
                   std::vector<ACCEL>& accels) {
  for (const auto& item : items) {
    owners_[item.name] = parent;
    if (item.caption == L"-") {
      AppendMenuW(parent, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring caption = item.caption;
    if (!item.shortcut.empty()) caption += L"\t" + item.shortcut;
    if (!item.children.empty()) {
      // A raw handle is enough in submenus_: once appended, the submenu belongs to its parent, and
      // destroying the bar destroys it too.
      HMENU sub = TraceIfFailed(CreatePopupMenu(), L"CreatePopupMenu");
      Add(sub, item.children, accels);
      submenus_[item.name] = sub;
      AppendMenuW(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
      continue;
    }
    // Only plain items use up a number, so ids run from 100 without gaps in the order of the walk.
    const UINT id = nextId_++;
    ids_[item.name] = id;
    names_[id] = item.name;
    AppendMenuW(parent, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), id,
                caption.c_str());
    ACCEL accel = {};
    if (ParseShortcut(item.shortcut, accel)) {
      accel.cmd = static_cast<WORD>(id);
      accels.push_back(accel);
    }
  }
}

bool FormMenu::Checked(const std::string& item) const {
  // at() throws std::out_of_range for an unknown name, and also for a separator or submenu, which
  // have an owner but no id.
  return (GetMenuState(owners_.at(item), ids_.at(item), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void FormMenu::SetChecked(const std::string& item, bool checked) {
  CheckMenuItem(owners_.at(item), ids_.at(item),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

const std::string* FormMenu::ItemOf(UINT command) const {
  auto it = names_.find(command);
  return it == names_.end() ? nullptr : &it->second;
}

const std::string* FormMenu::Track(const std::string& item, HWND window) const {
  POINT at = {};
  GetCursorPos(&at);
  // The menu closes when the user clicks elsewhere only if our window is in
  // the foreground; the posted message lets it close at once after a choice.
  SetForegroundWindow(window);
  // With TPM_RETURNCMD the choice comes back as the result instead of a WM_COMMAND. A cancelled
  // menu gives 0, which is below the first id, so ItemOf answers null.
  const UINT chosen = TrackPopupMenuEx(
      submenus_.at(item), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x,
      at.y, window, nullptr);
  PostMessageW(window, WM_NULL, 0, 0);
  return ItemOf(chosen);
}

}  // namespace hm::win32
