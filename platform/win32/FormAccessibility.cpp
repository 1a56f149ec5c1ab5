/*
 * Builds a form's accessible children from its registered controls: real windows, and controls the
 * form draws itself. The list is rebuilt for each question and facts are read from the live
 * controls, so nothing cached can go stale. The same fact functions serve the form's object and
 * the objects of the child windows, which is why both say the same. Controls are registered in the
 * order in which a client is to meet them. The stored callbacks point back to this object and to
 * the specs, so both must stay in place while the callbacks live.
 */
#include "platform/win32/FormAccessibility.h"

#include <commctrl.h>

#include "platform/win32/KeyboardPart.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/WindowlessControls.h"

namespace hm::win32 {

using platform::Acts;
using platform::ControlKind;

namespace {

// A label's text as a name: without the blanks around it and the colon that
// ends a caption.
std::wstring Trimmed(std::wstring text) {
  const std::wstring blanks = L" \t\u3000";
  // Colons, narrow or wide, are cut only from the end, mixed with blanks in any order: " Limit : "
  // becomes "Limit", while "10:30" is kept whole. A text of nothing but blanks and colons becomes
  // empty.
  auto last = text.find_last_not_of(blanks + L":：");
  text.erase(last == std::wstring::npos ? 0 : last + 1);
  auto first = text.find_first_not_of(blanks);
  return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

std::wstring WindowText(HWND hwnd) {
  // The extra character is room for the terminating null, which GetWindowTextW counts in the
  // buffer size but not in its result: "abc" takes a buffer of 4 and is then cut to 3.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

long WindowState(HWND hwnd) {
  long state = 0;
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
  // Focusable here means being a tab stop, so callers correct it for controls that are reached in
  // another way.
  if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

struct ArrowSearch {
  HWND buddy;
  HWND found;
};

// The arrows whose buddy is the field.
HWND ArrowsOf(HWND form, HWND field) {
  ArrowSearch search{field, nullptr};
  EnumChildWindows(
      form,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<ArrowSearch*>(param);
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        // The class is checked before the message is sent, because the number of UDM_GETBUDDY is
        // private to each window class and could mean something else to another control.
        if (lstrcmpiW(name, UPDOWN_CLASSW) == 0 &&
            reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0)) == s->buddy) {
          s->found = child;
          // Ends the enumeration at the first match; without a match the result stays null.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

FormAccessibility::FormAccessibility(HWND form, const std::vector<platform::ControlSpec>& table)
    : form_(form), table_(table), object_(form, *this) {}

FormAccessibility::~FormAccessibility() = default;

void FormAccessibility::AddWindowed(const WindowedControl& control) {
  entries_.push_back({&control.spec(), &control, nullptr, control.hwnd()});
  const std::size_t index = entries_.size() - 1;
  // The callback keeps the index and not a reference, since adding further entries may move the
  // earlier ones in memory.
  Own(control.hwnd(), [this, index] { return WindowedFacts(entries_[index]); });
}

void FormAccessibility::AddDrawn(const WindowlessControl& control, KeyboardPart* part) {
  entries_.push_back({&control.spec(), nullptr, &control, part ? part->hwnd() : nullptr});
  // Without a keyboard part the control has no window that a client could ask, so it is described
  // through the form's object alone.
  if (!part) return;
  const std::size_t index = entries_.size() - 1;
  part->SetFacts([this, index] { return DrawnFacts(entries_[index]); });
}

void FormAccessibility::Own(HWND window, ChildAccessibility::Facts facts) {
  auto own = std::make_unique<ChildAccessibility>(window, std::move(facts));
  // Must follow construction on the heap: the subclass stores the object's address, which stays
  // the same when the pointer moves into own_.
  own->Subclass();
  own_[window] = std::move(own);
}

LRESULT FormAccessibility::Answer(WPARAM wParam, LPARAM lParam) {
  return object_.Answer(wParam, lParam);
}

std::vector<FormAccessibility::Listed> FormAccessibility::Children() {
  std::vector<Listed> children;
  for (const auto& entry : entries_) {
    const ControlKind kind = entry.spec->kind;
    // Lines and shapes only decorate.
    if (kind == ControlKind::Line || kind == ControlKind::Shape) continue;
    // Arrows are listed right after their field. A label, a line, a field with arrows and a button
    // thus give label 0, field 1, arrows 2 and button 3. The results point into entries_, so they
    // are for immediate use.
    children.push_back({&entry, nullptr});
    if (kind != ControlKind::TextField) continue;
    HWND arrows = ArrowsOf(form_, entry.window);
    if (!arrows) continue;
    // This runs for every question, so the arrows get their object only the first time they are
    // seen.
    if (!own_.count(arrows)) {
      const platform::ControlSpec* field = entry.spec;
      Own(arrows, [this, field, arrows] {
        AccessibleFacts facts;
        facts.name = FieldName(*field);
        facts.role = ROLE_SYSTEM_SPINBUTTON;
        // The arrows are not offered as a place for the focus, even if their window is a tab stop.
        facts.state = WindowState(arrows) & ~STATE_SYSTEM_FOCUSABLE;
        return facts;
      });
    }
    children.push_back({&entry, arrows});
  }
  return children;
}

int FormAccessibility::ChildCount() { return static_cast<int>(Children().size()); }

AccessibleFacts FormAccessibility::Child(int index) {
  const auto children = Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return {};
  const auto& child = children[static_cast<size_t>(index)];
  // The handle is enough: the client is sent to the arrows' own object, which gives the name, role
  // and state.
  if (child.arrows) return {.window = child.arrows};
  if (child.entry->window) {
    AccessibleFacts facts =
        child.entry->drawn ? DrawnFacts(*child.entry) : WindowedFacts(*child.entry);
    // The facts are given here as well, so a client that reads the child through the form hears
    // what the child's own object says.
    facts.window = child.entry->window;
    return facts;
  }
  return DrawnFacts(*child.entry);
}

bool FormAccessibility::DoDefaultAction(int) { return false; }

void FormAccessibility::TextChanged(const platform::ControlSpec& spec) {
  const auto children = Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Specs are matched by address, not by content. Arrows share their field's entry and are
    // skipped, so a change is announced once. The id is the position plus 1: the child at index 3
    // is announced as 4.
    if (children[i].entry->spec == &spec && !children[i].arrows)
      object_.NameChanged(static_cast<int>(i) + 1);
  }
}

AccessibleFacts FormAccessibility::WindowedFacts(const Entry& entry) const {
  HWND hwnd = entry.window;
  AccessibleFacts facts;
  long state = WindowState(hwnd);
  switch (entry.spec->kind) {
    case ControlKind::TextField:
      facts.name = FieldName(*entry.spec);
      facts.role = ROLE_SYSTEM_TEXT;
      facts.value = WindowText(hwnd);
      break;
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      facts.name = WithoutAccessMark(WindowText(hwnd));
      facts.role = entry.spec->kind == ControlKind::OptionButton ? ROLE_SYSTEM_RADIOBUTTON
                                                                 : ROLE_SYSTEM_CHECKBUTTON;
      if (SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED) state |= STATE_SYSTEM_CHECKED;
      // An option that is not the tab stop of its group is still reached by
      // the arrow keys.
      if (!(state & STATE_SYSTEM_UNAVAILABLE)) state |= STATE_SYSTEM_FOCUSABLE;
      facts.action = entry.spec->kind == ControlKind::OptionButton ? L"選択" : L"チェック";
      break;
    // Every other kind of control with a window is described as a push button.
    default:
      facts.name = WithoutAccessMark(WindowText(hwnd));
      facts.role = ROLE_SYSTEM_PUSHBUTTON;
      facts.action = L"押す";
      break;
  }
  facts.state = state;
  return facts;
}

AccessibleFacts FormAccessibility::DrawnFacts(const Entry& entry) const {
  const WindowlessControl& control = *entry.drawn;
  const platform::ControlSpec& spec = *entry.spec;
  AccessibleFacts facts;
  RECT r = control.Bounds();
  // The two corners are converted as two points, from the form's client area to the screen, where
  // hit tests and locations are measured. With the client area at (200, 100), a left top corner of
  // (10, 20) becomes (210, 120).
  MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  facts.screenRect = r;
  long state = 0;
  if (!control.Visible()) state |= STATE_SYSTEM_INVISIBLE;
  if (!control.Enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
  if (entry.window) {
    state |= STATE_SYSTEM_FOCUSABLE;
    // A drawn control cannot hold the focus itself; the window of its keyboard part holds it
    // instead.
    if (GetFocus() == entry.window) state |= STATE_SYSTEM_FOCUSED;
  }
  switch (spec.acts) {
    case Acts::Link:
      facts.name = Trimmed(control.Text());
      facts.role = ROLE_SYSTEM_LINK;
      // The value keeps the text as drawn, while the name is the trimmed form.
      facts.value = control.Text();
      facts.action = L"ジャンプ";
      state |= STATE_SYSTEM_LINKED;
      break;
    case Acts::PushButton:
      facts.name = spec.accessibleName;
      facts.role = ROLE_SYSTEM_PUSHBUTTON;
      facts.action = L"押す";
      break;
    case Acts::Display:
      if (spec.kind == ControlKind::Picture) {
        // The name for a picture comes from the design, not from the text of the control.
        facts.name = spec.accessibleName;
        facts.role = ROLE_SYSTEM_GRAPHIC;
      } else {
        facts.name = Trimmed(control.Text());
        facts.role = ROLE_SYSTEM_STATICTEXT;
      }
      state |= STATE_SYSTEM_READONLY;
      break;
  }
  facts.state = state;
  return facts;
}

// The texts before the field on its row, in order; where there is none, the
// nearest label before it.
std::wstring FormAccessibility::FieldName(const platform::ControlSpec& field) const {
  std::wstring name;
  const platform::ControlSpec* nearest = nullptr;
  for (const auto& c : table_) {
    // Only controls that stand before the field in the table can name it. The comparison is by
    // address, so the field must be an element of that table.
    if (&c == &field) break;
    const bool text = c.kind == ControlKind::Label || c.kind == ControlKind::OptionButton ||
                      c.kind == ControlKind::CheckBox;
    if (!text || !c.container.empty()) continue;
    // Set before the row is tested, so that a label on another row can serve as the fallback.
    // Nearest means last in table order, not shortest distance.
    if (c.kind == ControlKind::Label) nearest = &c;
    // A row means exactly the same top. With the label "Day:" at left 100, the option "Every" at
    // 200 and the field at 300, all on one top, the name becomes "Day Every".
    if (c.top != field.top || c.left >= field.left) continue;
    const std::wstring part =
        Trimmed(c.kind == ControlKind::Label ? c.text : WithoutAccessMark(c.text));
    // An empty part would leave a stray blank in the name.
    if (part.empty()) continue;
    name += (name.empty() ? L"" : L" ") + part;
  }
  // If there is no earlier label either, the name stays empty.
  if (name.empty() && nearest) name = Trimmed(nearest->text);
  return name;
}

}  // namespace hm::win32
