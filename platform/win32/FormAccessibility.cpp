/*
 * Answers a screen reader's questions about a form from entries_, a list with one row per control.
 * Questions about the form's children or a child window take a snapshot of the controls' present
 * state, have the objects worked out again if it differs from the last one, and turn the object
 * asked for into name, role, state and place. The form's own object finds a child by its position
 * among the objects, a child window by its row. Objects name their controls by row number, so the
 * controls must be added in the order of the form's table.
 */
#include "platform/win32/FormAccessibility.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/KeyboardPart.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/WindowText.h"
#include "platform/win32/WindowlessControls.h"

namespace hm::win32 {

using platform::AccessibleRole;

namespace {

// IsWindowVisible also looks at the parents, so the children of a hidden form count as invisible.
// GetFocus knows only the calling thread's focus, so this must run on the form's thread.
long WindowState(HWND hwnd) {
  long state = 0;
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) state |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

long RoleNumber(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Text:
      return ROLE_SYSTEM_TEXT;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::CheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::OptionButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Link:
      return ROLE_SYSTEM_LINK;
    case AccessibleRole::Graphic:
      return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::SpinButton:
      return ROLE_SYSTEM_SPINBUTTON;
  }
  return ROLE_SYSTEM_CLIENT;
}

}  // namespace

// The table is kept by reference and must outlive this object. object_ is declared last, so the
// members that its questions read are made before it and destroyed after it.
FormAccessibility::FormAccessibility(HWND form, const platform::FormSpec& spec)
    : form_(form), spec_(spec), object_(form, *this) {}

FormAccessibility::~FormAccessibility() = default;

void FormAccessibility::AddWindowed(const WindowedControl& control) {
  entries_.push_back({.spec = &control.spec(), .windowed = &control});
  // The row number is handed on, not the entry's address, which a later push_back could change.
  Own(control.hwnd(), entries_.size() - 1, false);
}

void FormAccessibility::AddDrawn(const WindowlessControl& control, KeyboardPart* part) {
  entries_.push_back(
      {.spec = &control.spec(), .drawn = &control, .part = part ? part->hwnd() : nullptr});
  // Without a keyboard part the control has no window to answer for it and is found only through
  // the form's object.
  if (!part) return;
  const std::size_t row = entries_.size() - 1;
  part->SetFacts([this, row] { return FactsOfRow(row, false); });
}

void FormAccessibility::Own(HWND window, std::size_t row, bool arrows) {
  auto own = std::make_unique<ChildAccessibility>(
      window, [this, row, arrows] { return FactsOfRow(row, arrows); });
  own->Subclass();
  own_[window] = std::move(own);
}

LRESULT FormAccessibility::Answer(WPARAM wParam, LPARAM lParam) {
  return object_.Answer(wParam, lParam);
}

// Element i describes row i of entries_; Objects relies on this when it compares snapshots and
// works out the objects.
std::vector<platform::LiveControl> FormAccessibility::Live() const {
  std::vector<platform::LiveControl> live;
  live.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    if (entry.drawn) {
      live.push_back({.text = entry.drawn->Text(),
                      .enabled = entry.drawn->Enabled(),
                      .visible = entry.drawn->Visible()});
      continue;
    }
    const WindowedControl& c = *entry.windowed;
    platform::LiveControl l{.text = WindowText(c.hwnd()),
                            .enabled = c.Enabled(),
                            .visible = c.Visible(),
                            .checked = c.Checked()};
    if (HWND arrows = c.arrows()) {
      INT lowest = 0, highest = 0;
      SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                   reinterpret_cast<LPARAM>(&highest));
      l.arrows = {{lowest, highest}};
    }
    live.push_back(l);
  }
  return live;
}

// The reference holds until a later call finds a change and replaces the list.
const std::vector<platform::AccessibleObject>& FormAccessibility::Objects() {
  auto live = Live();
  if (!objects_.empty() && live == live_) return objects_;
  // Arrows newly given to a field fill `arrows` in its snapshot, so the comparison above fails and
  // this loop is reached. The look into own_ keeps a window from being subclassed twice.
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    const WindowedControl* c = entries_[row].windowed;
    if (c && c->arrows() && !own_.count(c->arrows())) Own(c->arrows(), row, true);
  }
  objects_ = platform::AccessibleObjects(spec_, live);
  live_ = std::move(live);
  return objects_;
}

ObjectFacts FormAccessibility::Self() {
  return {.name = platform::AccessibleFormName(spec_, WindowText(form_))};
}

int FormAccessibility::ChildCount() { return static_cast<int>(Objects().size()); }

ObjectFacts FormAccessibility::Child(int index) {
  const auto& objects = Objects();
  // Each question takes a new snapshot, so an index from an earlier count may be past the end by
  // now; it gets empty facts.
  if (index < 0 || index >= static_cast<int>(objects.size())) return {};
  return FactsOf(objects[static_cast<size_t>(index)]);
}

// Only an object's first row answers for it: one made of rows 4 and 5 is found by 4, while 5 gets
// empty facts unless another object starts with it. A field and its arrows share a row and are
// told apart by `arrows`.
ObjectFacts FormAccessibility::FactsOfRow(std::size_t row, bool arrows) {
  const auto& objects = Objects();
  const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) {
    return o.controls.front() == row && o.arrows == arrows;
  });
  return it == objects.end() ? ObjectFacts{} : FactsOf(*it);
}

// A copy: a listener in this process may ask again while it is told.
void FormAccessibility::TextChanged(const platform::ControlSpec& spec) {
  const auto objects = Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (std::size_t row : objects[i].controls) {
      // Any row of the object counts, not just its first. Children are numbered from 1, as 0 means
      // the form's object itself: the object at i = 2 is announced as child 3.
      if (entries_[row].spec == &spec) object_.NameChanged(static_cast<int>(i) + 1);
    }
  }
}

ObjectFacts FormAccessibility::FactsOf(const platform::AccessibleObject& object) const {
  const Entry& entry = entries_[object.controls.front()];
  ObjectFacts facts{.name = object.name, .value = object.value, .role = RoleNumber(object.role)};
  if (!object.description.empty()) facts.description = object.description;
  if (!object.action.empty()) facts.action = object.action;
  long state = 0;
  if (entry.windowed) {
    facts.window = object.arrows ? entry.windowed->arrows() : entry.windowed->hwnd();
    state = WindowState(facts.window);
    if (object.arrows) state &= ~STATE_SYSTEM_FOCUSABLE;
    if (entry.windowed->Checked()) state |= STATE_SYSTEM_CHECKED;
    // An option that is not the tab stop of its group is still reached by
    // the arrow keys.
    if (object.role == AccessibleRole::OptionButton && !(state & STATE_SYSTEM_UNAVAILABLE))
      state |= STATE_SYSTEM_FOCUSABLE;
    facts.state = state;
    return facts;
  }
  // A drawn object covers the places of its controls.
  RECT r = entry.drawn->Bounds();
  // Every row of a drawn object must itself be drawn, as `drawn` is used unchecked. Parts spanning
  // 10 to 50 and 60 to 90 across give 10 to 90, the gap included.
  for (std::size_t row : object.controls) {
    const RECT part = entries_[row].drawn->Bounds();
    UnionRect(&r, &r, &part);
  }
  // Both corners go in one call, so that the system keeps left and right in order on a mirrored
  // form.
  MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  facts.screenRect = r;
  facts.window = entry.part;
  if (!entry.drawn->Visible()) state |= STATE_SYSTEM_INVISIBLE;
  if (!entry.drawn->Enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
  if (entry.part) {
    state |= STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == entry.part) state |= STATE_SYSTEM_FOCUSED;
  }
  if (object.role == AccessibleRole::Link) state |= STATE_SYSTEM_LINKED;
  if (object.role == AccessibleRole::StaticText || object.role == AccessibleRole::Graphic)
    state |= STATE_SYSTEM_READONLY;
  facts.state = state;
  return facts;
}

}  // namespace hm::win32
