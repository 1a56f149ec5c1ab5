// What a screen reader does with the program's windows, through the objects
// they hand out in this process: the default action of a drawn control does
// what a click does, once, and hit-testing finds the object under the point.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "info/Form4.h"
#include "platform/win32/Accessible.h"
#include "resources/BuildSettings.h"
#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

using win32::kAccessibleId;

// An interface pointer released when it goes.
template <class T>
class Com {
 public:
  Com() = default;
  explicit Com(T* p) : p_(p) {}
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  T** out() { return &p_; }

 private:
  T* p_ = nullptr;
};

VARIANT Id(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring NameOf(IAccessible* object, long id) {
  BSTR name = nullptr;
  std::wstring out;
  if (object->get_accName(Id(id), &name) == S_OK && name) out.assign(name, SysStringLen(name));
  SysFreeString(name);
  return out;
}

// The window an object stands for, or null.
HWND WindowOf(IDispatch* object) {
  Com<IAccessible> accessible;
  HWND hwnd = nullptr;
  if (SUCCEEDED(object->QueryInterface(kAccessibleId, reinterpret_cast<void**>(accessible.out()))))
    WindowFromAccessibleObject(accessible.get(), &hwnd);
  return hwnd;
}

class AccessibilityWindowsTest : public RealWindowsFixture {
 protected:
  AccessibilityWindowsTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~AccessibilityWindowsTest() override { CoUninitialize(); }

  // The form's own object, as a screen reader gets it.
  static void FormObject(platform::Form& form, Com<IAccessible>& out) {
    ASSERT_EQ(AccessibleObjectFromWindow(Hwnd(form), static_cast<DWORD>(OBJID_CLIENT),
                                         kAccessibleId, reinterpret_cast<void**>(out.out())),
              S_OK);
  }
  static long ChildCount(IAccessible* form) {
    long count = 0;
    form->get_accChildCount(&count);
    return count;
  }
  // The id of the form's child of that name (0 when none).
  static long ChildNamed(IAccessible* form, const std::wstring& name) {
    for (long id = 1; id <= ChildCount(form); ++id)
      if (NameOf(form, id) == name) return id;
    return 0;
  }
  // The object of a child that is a window of its own, as a client gets it.
  static void ChildObject(IAccessible* form, long id, Com<IAccessible>& out) {
    Com<IDispatch> child;
    ASSERT_EQ(form->get_accChild(Id(id), child.out()), S_OK) << "a window of its own";
    ASSERT_EQ(child->QueryInterface(kAccessibleId, reinterpret_cast<void**>(out.out())), S_OK);
  }
  // The default action of the named child, as a screen reader asks for it.
  static void DoDefaultAction(platform::Form& form, const std::wstring& name) {
    Com<IAccessible> object, child;
    FormObject(form, object);
    const long id = ChildNamed(object.get(), name);
    ASSERT_NE(id, 0) << "no object named so";
    ChildObject(object.get(), id, child);
    EXPECT_EQ(child->accDoDefaultAction(Id(CHILDID_SELF)), S_OK);
    Pump();
  }
};

TEST_F(AccessibilityWindowsTest, TheCansDefaultActionSpraysOnceAndTheLinksOpensThePageOnce) {
  program.form2().Show();
  DoDefaultAction(program.form2(), L"殺虫スプレー");
  EXPECT_EQ(sound.tones.size(), 1u) << "one burst";
  EXPECT_FALSE(program.form2().control("Line1").Visible()) << "the mist is gone after it";

  program.form3().Show();
  DoDefaultAction(program.form3(), HAMINAGI_WEBSITE);
  EXPECT_EQ(shell.opened, std::vector<std::wstring>{HAMINAGI_WEBSITE});
  EXPECT_TRUE(program.form3().Loaded()) << "the dialog stays open";
}

// The fixed frequency is unavailable while the frequency comes from the coil
// range, and so are its arrows: a click on them does nothing, and a screen
// reader says so of both.
TEST_F(AccessibilityWindowsTest, TheArrowsOfADisabledFieldAreUnavailableAsTheFieldIs) {
  program.form5().Show();
  const std::wstring name = L"周波数を次の値に固定する";
  for (const bool fixed : {false, true, false}) {
    SCOPED_TRACE(fixed ? "fixed frequency" : "from the coil range");
    program.form5().control(fixed ? "Option2" : "Option1").SetChecked(true);
    Pump();
    ASSERT_EQ(program.form5().control("Text5").Enabled(), fixed);
    Com<IAccessible> form;
    FormObject(program.form5(), form);
    int seen = 0;
    for (long id = 1; id <= ChildCount(form.get()); ++id) {
      VARIANT role;
      VariantInit(&role);
      form->get_accRole(Id(id), &role);
      if (NameOf(form.get(), id) != name || role.vt != VT_I4 ||
          (role.lVal != ROLE_SYSTEM_TEXT && role.lVal != ROLE_SYSTEM_SPINBUTTON))
        continue;
      ++seen;
      Com<IAccessible> child;
      ChildObject(form.get(), id, child);
      VARIANT state;
      VariantInit(&state);
      ASSERT_EQ(child->get_accState(Id(CHILDID_SELF), &state), S_OK);
      EXPECT_EQ((state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0, !fixed)
          << (role.lVal == ROLE_SYSTEM_SPINBUTTON ? "the arrows" : "the field");
      if (role.lVal != ROLE_SYSTEM_SPINBUTTON) continue;
      // A click on the lower arrow, as the mouse gives it.
      const std::wstring before = program.form5().FieldText("Text5");
      HWND arrows = WindowOf(reinterpret_cast<IDispatch*>(child.get()));
      RECT r;
      GetClientRect(arrows, &r);
      const LPARAM lower = MAKELPARAM(r.right / 2, r.bottom * 3 / 4);
      SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, lower);
      SendMessageW(arrows, WM_LBUTTONUP, 0, lower);
      EXPECT_EQ(program.form5().FieldText("Text5") != before, fixed) << "the click steps";
      program.form5().control("Text5").SetText(before);
    }
    EXPECT_EQ(seen, 2) << "the field and its arrows";
  }
}

// Each object is found at each of its corners, just inside its edges: a
// simple element by its id within its place, a child window by its window
// within the window's rectangle. Where two objects meet (a field's sunken
// edge lies over the edge of its arrows), the point finds one of them.
TEST_F(AccessibilityWindowsTest, HitTestingFindsTheObjectUnderThePointAtEveryEdge) {
  struct Placed {
    long id;
    HWND window;  // null for a simple element
    RECT rect;
  };
  platform::Form* forms[] = {&program.form2(), &program.form3(), &program.form4(),
                             &program.form5()};
  for (platform::Form* form : forms) {
    form->Show();
    Com<IAccessible> object;
    FormObject(*form, object);
    std::vector<Placed> placed;
    for (long id = 1; id <= ChildCount(object.get()); ++id) {
      Com<IDispatch> child;
      long left = 0, top = 0, width = 0, height = 0;
      HWND window = nullptr;
      RECT rect = {};
      if (object->get_accChild(Id(id), child.out()) == S_OK) {
        // What the point finds is the child's window, frame and all.
        window = WindowOf(child.get());
        GetWindowRect(window, &rect);
      } else {
        object->accLocation(&left, &top, &width, &height, Id(id));
        rect = {left, top, left + width, top + height};
      }
      ASSERT_FALSE(IsRectEmpty(&rect)) << form->spec().name << " object " << id;
      placed.push_back({id, window, rect});
    }
    ASSERT_FALSE(placed.empty()) << form->spec().name;
    for (const Placed& o : placed) {
      const RECT& r = o.rect;
      const POINT corners[] = {{r.left, r.top},
                               {r.right - 1, r.top},
                               {r.left, r.bottom - 1},
                               {r.right - 1, r.bottom - 1}};
      for (const POINT& p : corners) {
        SCOPED_TRACE(form->spec().name + " object " + std::to_string(o.id) + " at " +
                     std::to_string(p.x) + ", " + std::to_string(p.y));
        VARIANT hit;
        VariantInit(&hit);
        ASSERT_EQ(object->accHitTest(p.x, p.y, &hit), S_OK);
        HWND hitWindow = hit.vt == VT_DISPATCH ? WindowOf(hit.pdispVal) : nullptr;
        const long hitId = hit.vt == VT_I4 ? hit.lVal : -1;
        VariantClear(&hit);
        const auto found = std::find_if(placed.begin(), placed.end(), [&](const Placed& c) {
          return c.window ? c.window == hitWindow : c.id == hitId;
        });
        ASSERT_NE(found, placed.end()) << "no object of the form";
        EXPECT_TRUE(PtInRect(&found->rect, p)) << "found object " << found->id;
        const auto under = std::count_if(placed.begin(), placed.end(),
                                         [&](const Placed& c) { return PtInRect(&c.rect, p); });
        if (under == 1) {
          EXPECT_EQ(found->id, o.id);
        }
      }
    }
  }
}

}  // namespace
}  // namespace hm::testing
