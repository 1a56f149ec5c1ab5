// The settings dialog as real windows: digits-only fields, their arrows, the
// thousands separator the arrows write, full-width digits typed, pasted and
// stored, the input method, the pixels of the layout, the tab order and the
// frame.
#include <gtest/gtest.h>

// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
// clang-format on

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Profile.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Toolkit.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WindowlessControls.h"
#include "settings/Form5.h"
#include "settings/Form5Fields.h"
#include "tests/common/FullWidthEntries.h"
#include "tests/common/WiredProgram.h"
#include "tests/windows/ShownWhole.h"

namespace hm::win32 {
namespace {

// Real windows, with message boxes recorded instead of shown so that a
// refused value cannot block the test.
class RecordingToolkit final : public platform::Toolkit {
 public:
  std::shared_ptr<platform::NativeWindow> NewWindow(std::shared_ptr<const platform::FormSpec> spec,
                                                    platform::WindowEvents& events) override {
    return real.NewWindow(std::move(spec), events);
  }
  std::unique_ptr<platform::Timer> CreateTimer(int intervalMs, bool enabled,
                                               std::function<void()> onTick) override {
    return real.CreateTimer(intervalMs, enabled, std::move(onTick));
  }
  void ShowMessage(const std::wstring& text, const std::wstring&) override {
    messages.push_back(text);
  }
  bool MessageShowing() const override { return false; }
  double TwipsPerPixelX() const override { return real.TwipsPerPixelX(); }
  double TwipsPerPixelY() const override { return real.TwipsPerPixelY(); }

  Win32Toolkit real{GetModuleHandleW(nullptr), L"Haminagi"};
  std::vector<std::wstring> messages;
};

// No settings file, so every control keeps its designed value; the user's
// real thousands separator.
struct DialogServices : testing::InMemoryServices {
  using Toolkit = RecordingToolkit;
};

// The same dialog on a real settings file in a folder of its own.
struct DialogOnFileServices : DialogServices {
  using Profile = Win32Profile;
};

struct UpDown {
  HWND hwnd = nullptr;
  int count = 0;
};

HWND ControlHwnd(platform::Form& form, const std::string& control) {
  return dynamic_cast<WindowedControl&>(dynamic_cast<Win32Window&>(form.native()).Control(control))
      .hwnd();
}

// A button pressed as the dialog hears it, hidden or not.
void Press(platform::Form& form, const std::string& button) {
  HWND hwnd = ControlHwnd(form, button);
  SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
               reinterpret_cast<LPARAM>(hwnd));
}

// What the user sees after putting a text into a field.
struct Outcome {
  std::wstring shown;
  bool warned;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << ::testing::PrintToString(o.shown) << (o.warned ? " after a warning" : "");
}

// The text pasted from the clipboard over the field's selection.
bool Paste(HWND field, const std::wstring& text) {
  if (!OpenClipboard(GetParent(field))) return false;
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  const bool set = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
  CloseClipboard();
  if (set) SendMessageW(field, WM_PASTE, 0, 0);
  return set;
}

class Form5WindowsTest : public ::testing::Test, public testing::WiredProgram<DialogServices> {
 protected:
  Form5WindowsTest() {
    const Win32System user(L"Local\\Haminagi.Test.Dialog");
    system.thousandsSeparator = user.ThousandsSeparator();
    system.decimalSeparator = user.DecimalSeparator();
    program.form5().Load();
  }

  Win32Window& dialog() { return dynamic_cast<Win32Window&>(program.form5().native()); }
  settings::NumberFormat format() { return {system.thousandsSeparator, system.decimalSeparator}; }
  HWND Hwnd(const std::string& control) {
    return dynamic_cast<WindowedControl&>(dialog().Control(control)).hwnd();
  }
  // The up-down controls whose buddy is the field.
  UpDown ArrowsOf(const std::string& field) {
    struct Search {
      HWND buddy;
      UpDown found;
    } search{Hwnd(field), {}};
    EnumChildWindows(
        dialog().hwnd(),
        [](HWND child, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          wchar_t cls[64] = {};
          GetClassNameW(child, cls, 64);
          if (std::wstring(cls) == UPDOWN_CLASSW &&
              reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0)) == s->buddy) {
            s->found.hwnd = child;
            ++s->found.count;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  RECT ClientRectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, dialog().hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

struct Arrows {
  const char* field;
  const wchar_t* designed;
  int lowest, highest;
};
constexpr Arrows kArrows[] = {
    {"Text6", L"1", 1, 10},         {"Text1", L"3", 1, 10}, {"Text2", L"6000", 100, 26999},
    {"Text3", L"9000", 101, 27000}, {"Text4", L"1", 1, 10}, {"Text5", L"6000", 100, 27000},
};

TEST_F(Form5WindowsTest, FieldsTakeDigitsOnlyAndCarryTheirArrows) {
  for (const auto& a : kArrows) {
    SCOPED_TRACE(a.field);
    EXPECT_NE(GetWindowLongPtrW(Hwnd(a.field), GWL_STYLE) & ES_NUMBER, 0);
    const UpDown arrows = ArrowsOf(a.field);
    ASSERT_EQ(arrows.count, 1);
    const LONG_PTR style = GetWindowLongPtrW(arrows.hwnd, GWL_STYLE);
    EXPECT_EQ(style & (UDS_ALIGNRIGHT | UDS_SETBUDDYINT), UDS_ALIGNRIGHT | UDS_SETBUDDYINT);
    EXPECT_EQ(style & (UDS_NOTHOUSANDS | UDS_ARROWKEYS | UDS_WRAP), 0);
    int lowest = 0, highest = 0;
    SendMessageW(arrows.hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                 reinterpret_cast<LPARAM>(&highest));
    EXPECT_EQ(lowest, a.lowest);
    EXPECT_EQ(highest, a.highest);
    // The start position is the designed value, which the field shows as
    // plain digits.
    EXPECT_EQ(program.form5().FieldText(a.field), a.designed);
    BOOL failed = TRUE;
    const auto position = static_cast<int>(
        SendMessageW(arrows.hwnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    EXPECT_FALSE(failed);
    EXPECT_EQ(std::to_wstring(position), a.designed);
  }
  EXPECT_TRUE(toolkit.messages.empty());
}

// Each child, the six pairs of arrows among them, is found by its own
// identifier.
TEST_F(Form5WindowsTest, EveryChildWindowHasAnIdentifierOfItsOwn) {
  std::vector<HWND> children;
  EnumChildWindows(
      dialog().hwnd(),
      [](HWND child, LPARAM param) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  ASSERT_GE(children.size(), 12u);
  for (HWND child : children) {
    const int id = GetDlgCtrlID(child);
    EXPECT_EQ(GetDlgItem(dialog().hwnd(), id), child) << "identifier " << id;
  }
}

TEST_F(Form5WindowsTest, ArrowsStepPastNineHundredNinetyNineWithTheLocaleSeparator) {
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  program.form5().control("Text2").SetText(L"999");
  HWND arrows = ArrowsOf("Text2").hwnd;
  RECT r;
  GetClientRect(arrows, &r);
  const LPARAM upper = MAKELPARAM(r.right / 2, r.bottom / 4);
  SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  SendMessageW(arrows, WM_LBUTTONUP, 0, upper);
  EXPECT_EQ(program.form5().FieldText("Text2"), std::wstring(L"1") + separator + L"000");
  EXPECT_TRUE(toolkit.messages.empty()) << "the field check accepts what the arrows wrote";

  program.form5().control("Text2").SetText(L"26999");
  SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  SendMessageW(arrows, WM_LBUTTONUP, 0, upper);
  EXPECT_EQ(program.form5().FieldText("Text2"), L"26999") << "the arrows stop at their bound";
  EXPECT_TRUE(toolkit.messages.empty());
}

// Leading zeros are accepted, so a field can hold more digits than any of
// its numbers needs; the arrows step from the number all the same.
TEST_F(Form5WindowsTest, ArrowsStepFromTheNumberOfALongText) {
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  struct Case {
    const char* field;
    const wchar_t* text;
    bool up;
    std::wstring expected;
  } cases[] = {
      {"Text6", L"0000000005", true, L"6"},
      {"Text6", L"0000000005", false, L"4"},
      {"Text1", L"000000000000010", true, L"000000000000010"},  // at the bound already
      {"Text2", L"00000000009000", true, std::wstring(L"9") + separator + L"001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.up ? " up" : " down"));
    program.form5().control(c.field).SetText(c.text);
    ASSERT_EQ(program.form5().FieldText(c.field), c.text) << "the check accepts the text";
    HWND arrows = ArrowsOf(c.field).hwnd;
    RECT r;
    GetClientRect(arrows, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, c.up ? r.bottom / 4 : r.bottom * 3 / 4);
    SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(arrows, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(program.form5().FieldText(c.field), c.expected);
  }
  EXPECT_TRUE(toolkit.messages.empty());
}

// A field's limit counts digits: every number its arrows write, separator
// and all, can be pasted, and as plain digits typed; a digit beyond the
// limit is not taken, and what is taken shows whole.
TEST_F(Form5WindowsTest, TheLimitCountsDigitsNotSeparators) {
  system.thousandsSeparator = L",";
  const struct Case {
    const char* field;
    const wchar_t* before;  // the field's text, the caret at its end
    bool overAll;           // the whole text selected first
    const wchar_t* pasted;  // or nullptr: typed key by key
    const wchar_t* put;
    const wchar_t* shown;
    int (Form5::*reader)();  // what a tone producer reads
    int number;
  } cases[] = {
      {"Text3", L"9000", true, L"27,000", nullptr, L"27,000", &Form5::CoilHighestHz, 27000},
      {"Text3", L"9000", true, L"27000", nullptr, L"27000", &Form5::CoilHighestHz, 27000},
      {"Text2", L"9000", true, L"123456", nullptr, L"12345", &Form5::CoilLowestHz, 12345},
      {"Text2", L"26,9", false, L"99", nullptr, L"26,999", &Form5::CoilLowestHz, 26999},
      {"Text2", L"26,9", false, L"987", nullptr, L"26,998", &Form5::CoilLowestHz, 26998},
      {"Text2", L"26,99", false, nullptr, L"8", L"26,998", &Form5::CoilLowestHz, 26998},
      {"Text2", L"26,998", false, nullptr, L"7", L"26,998", &Form5::CoilLowestHz, 26998},
      {"Text6", L"1", false, nullptr, L"00", L"10", &Form5::CoilToneSeconds, 10},
      {"Text6", L"1", true, L"10", nullptr, L"10", &Form5::CoilToneSeconds, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + ::testing::PrintToString(std::wstring(c.before)) +
                 (c.pasted ? " pasted " : " typed ") +
                 ::testing::PrintToString(std::wstring(c.pasted ? c.pasted : c.put)));
    program.form5().control(c.field).SetText(c.before);
    ASSERT_EQ(program.form5().FieldText(c.field), c.before);
    HWND field = Hwnd(c.field);
    const auto length = static_cast<WPARAM>(std::wstring(c.before).size());
    SendMessageW(field, EM_SETSEL, c.overAll ? 0 : length, static_cast<LPARAM>(length));
    if (c.pasted) {
      ASSERT_TRUE(Paste(field, c.pasted));
    } else {
      for (wchar_t key : std::wstring(c.put)) SendMessageW(field, WM_CHAR, key, 1);
    }
    EXPECT_EQ(program.form5().FieldText(c.field), c.shown);
    EXPECT_EQ((program.form5().*c.reader)(), c.number);
    EXPECT_TRUE(testing::ShowsWholeText(field));
  }
  EXPECT_TRUE(toolkit.messages.empty());
}

// The field scrolls a text wider than itself to keep the caret in sight, and
// stays so scrolled after the focus leaves: a stepped number must fit.
TEST_F(Form5WindowsTest, ASteppedNumberShowsWholeAlsoAfterTheFocusLeaves) {
  program.form5().Show();
  SetFocus(Hwnd("Text2"));
  program.form5().control("Text2").SetText(L"26999");
  HWND arrows = ArrowsOf("Text2").hwnd;
  RECT r;
  GetClientRect(arrows, &r);
  const LPARAM lower = MAKELPARAM(r.right / 2, r.bottom * 3 / 4);
  SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, lower);
  SendMessageW(arrows, WM_LBUTTONUP, 0, lower);
  ASSERT_EQ(program.form5().FieldText("Text2"), settings::GroupedNumberText(26998, format()));
  EXPECT_TRUE(testing::ShowsWholeText(Hwnd("Text2")));
  SetFocus(Hwnd("Command4"));
  EXPECT_TRUE(testing::ShowsWholeText(Hwnd("Text2")));
}

// Full-width digits typed key by key (the characters a keyboard gives the
// field) or pasted from the clipboard over the field's selected text.
TEST_F(Form5WindowsTest, FullWidthDigitsTypedOrPastedArePlainDigits) {
  system.thousandsSeparator = L",";
  system.decimalSeparator = L".";
  for (const auto& entry : testing::kFullWidthEntries) {
    for (const bool typed : {true, false}) {
      if (typed && !entry.typed) continue;
      SCOPED_TRACE(std::string(typed ? "typed " : "pasted ") +
                   ::testing::PrintToString(std::wstring(entry.text)) + " into " + entry.field);
      program.form5().Unload();
      program.form5().Load();
      toolkit.messages.clear();
      HWND field = Hwnd(entry.field);
      SendMessageW(field, EM_SETSEL, 0, -1);
      if (typed) {
        for (wchar_t c : std::wstring(entry.text)) SendMessageW(field, WM_CHAR, c, 1);
      } else {
        ASSERT_TRUE(Paste(field, entry.text));
      }
      const Outcome outcome{program.form5().FieldText(entry.field), !toolkit.messages.empty()};
      const Outcome whole{entry.shown, entry.warned};
      if (typed) {
        // A platform whose digits-only style took another script's digit
        // would leave it to the check, which refuses it as it does pasted.
        const Outcome expected{entry.typed, entry.typedWarned};
        EXPECT_TRUE(outcome == expected || (entry.warned && outcome == whole))
            << outcome << " against " << expected;
      } else {
        EXPECT_EQ(outcome, whole);
      }
      EXPECT_LE(toolkit.messages.size(), 1u);
      if (!typed && !outcome.warned) {
        DWORD start = 0, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, outcome.shown.size()) << "the caret stays after what was pasted";
        EXPECT_EQ(end, start);
      }
    }
  }
}

// The input method is off in the number fields alone: typing there gives
// plain digits at once, and every other control keeps the thread's context,
// open or closed as the user left it.
TEST_F(Form5WindowsTest, NumberFieldsTakeNoInputMethodAndTheOtherControlsKeepIt) {
  for (const auto& a : kArrows) {
    HIMC context = ImmGetContext(Hwnd(a.field));
    EXPECT_EQ(context, nullptr) << a.field;
    if (context) ImmReleaseContext(Hwnd(a.field), context);
  }
  program.form5().Show();
  for (const bool open : {true, false}) {
    for (const char* other : {"Command4", "Command1", "Option2", "Check1", "Command6"}) {
      SCOPED_TRACE(std::string(other) + (open ? " open" : " closed"));
      HWND hwnd = Hwnd(other);
      SetFocus(hwnd);
      HIMC context = ImmGetContext(hwnd);
      ASSERT_NE(context, nullptr);
      ImmSetOpenStatus(context, open);
      ImmReleaseContext(hwnd, context);
      SetFocus(Hwnd("Text2"));
      ASSERT_EQ(GetFocus(), Hwnd("Text2"));
      SetFocus(hwnd);
      context = ImmGetContext(hwnd);
      ASSERT_NE(context, nullptr);
      EXPECT_EQ(ImmGetOpenStatus(context) != FALSE, open);
      ImmReleaseContext(hwnd, context);
    }
  }
}

// A settings file that a user edited with full-width digits, saved with a
// byte-order mark as UTF-16, the form a Japanese text editor offers.
class Form5FileWindowsTest : public ::testing::Test,
                             public testing::WiredProgram<DialogOnFileServices> {
 protected:
  Form5FileWindowsTest() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::filesystem::path(temp) /
              ("haminagi-fullwidth-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    system.programDirectory = folder_.wstring();
    system.thousandsSeparator = L",";
    system.decimalSeparator = L".";
  }
  ~Form5FileWindowsTest() override {
    program.form5().Unload();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path ini() const { return folder_ / "haminagi.ini"; }
  void GivenUtf16File(const std::wstring& text) {
    std::ofstream out(ini(), std::ios::binary | std::ios::trunc);
    out.write("\xFF\xFE", 2);
    for (wchar_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
  }
  std::wstring Stored(const wchar_t* section, const wchar_t* key) {
    wchar_t value[128] = {};
    GetPrivateProfileStringW(section, key, L"", value, 128, ini().c_str());
    std::wstring text = value;
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(Form5FileWindowsTest, StoredFullWidthDigitsLoadAsPlainDigitsAndSaveSo) {
  for (const auto& entry : testing::kFullWidthEntries) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(entry.text)) + " stored for " + entry.field);
    program.form5().Unload();
    toolkit.messages.clear();
    // Every other number key holds its designed value, so that only the
    // entry's text can draw a warning.
    std::wstring file, section;
    for (const auto& field : settings::Form5Fields()) {
      if (field.kind != settings::Form5Field::Kind::Number) continue;
      if (section != field.section)
        file += std::wstring(L"[") + (section = field.section) + L"]\r\n";
      const bool entrys = std::wstring(field.key) == entry.key;
      file += std::wstring(field.key) + L"=" +
              (entrys ? std::wstring(entry.text) : std::to_wstring(field.designed)) + L"\r\n";
    }
    GivenUtf16File(file);
    program.form5().Load();
    EXPECT_EQ((Outcome{program.form5().FieldText(entry.field), !toolkit.messages.empty()}),
              (Outcome{entry.shown, entry.warned}));
    EXPECT_EQ(Stored(entry.section, entry.key), entry.text) << "the file is as it was until a save";
    Press(program.form5(), "Command6");
    EXPECT_EQ(Stored(entry.section, entry.key), entry.shown);
  }
}

TEST_F(Form5FileWindowsTest, AStoredNumberWithItsSeparatorShowsWhole) {
  GivenUtf16File(
      L"[HaminagiMode]\r\nHnTime=1\r\nHnInterval=3\r\nHnFrequencyStart=26,998\r\n"
      L"HnFrequencyEnd=27,000\r\n[SattyuMode]\r\nStTime=1\r\nStFrequencyMode=1\r\n"
      L"StFrequency=6000\r\nStWindow=1\r\n");
  program.form5().Load();
  EXPECT_TRUE(toolkit.messages.empty());
  for (const auto& [field, stored] : {std::pair{"Text2", L"26,998"}, {"Text3", L"27,000"}}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(program.form5().FieldText(field), stored);
    EXPECT_TRUE(testing::ShowsWholeText(
        dynamic_cast<WindowedControl&>(
            dynamic_cast<Win32Window&>(program.form5().native()).Control(field))
            .hwnd()));
  }
}

// Every designed place is a whole number of pixels at 100 %, so at 200 % it is
// exactly twice as many.
TEST_F(Form5WindowsTest, ControlsSitAtTheirDesignedPixels) {
  const int dpi = toolkit.real.dpi();
  if (dpi % 96 != 0) GTEST_SKIP() << "the designed pixels are listed for whole scales";
  const int scale = dpi / 96;
  auto scaled = [scale](RECT r) {
    return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
  };
  RECT client;
  GetClientRect(dialog().hwnd(), &client);
  EXPECT_EQ(client.right, 550 * scale);
  EXPECT_EQ(client.bottom, 416 * scale);
  POINT origin = {0, 0};
  ClientToScreen(dialog().hwnd(), &origin);
  // At the designed place where the dialog fits the screen's work area there;
  // on a screen too small for it, moved wholly into the work area.
  RECT outer, designed;
  GetWindowRect(dialog().hwnd(), &outer);
  designed = outer;
  OffsetRect(&designed, 177 * scale - origin.x, 128 * scale - origin.y);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog().hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT both;
  IntersectRect(&both, &designed, &work);
  if (EqualRect(&both, &designed)) {
    EXPECT_EQ(origin.x, 177 * scale);
    EXPECT_EQ(origin.y, 128 * scale);
  } else {
    IntersectRect(&both, &outer, &work);
    EXPECT_TRUE(EqualRect(&both, &outer)) << "inside the work area";
  }

  struct Place {
    const char* control;
    RECT designed;  // left, top, right, bottom in client pixels
  } places[] = {
      {"Text6", {120, 40, 177, 58}},      {"Text1", {120, 64, 177, 82}},
      {"Text2", {120, 88, 177, 106}},     {"Text3", {224, 88, 281, 106}},
      {"Command1", {120, 120, 257, 137}}, {"Command2", {256, 120, 385, 137}},
      {"Command3", {384, 120, 521, 137}}, {"Text4", {152, 192, 209, 210}},
      {"Option1", {96, 224, 265, 241}},   {"Option2", {96, 248, 249, 265}},
      {"Text5", {264, 248, 321, 266}},    {"Check1", {120, 280, 337, 292}},
      {"Command4", {432, 320, 529, 345}}, {"Command5", {432, 352, 529, 377}},
      {"Command6", {432, 384, 529, 409}},
  };
  auto text = [](const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.control);
    const RECT designed = scaled(p.designed);
    const RECT shown = ClientRectOf(Hwnd(p.control));
    if (!std::string(p.control).starts_with("Text")) {
      EXPECT_TRUE(EqualRect(&shown, &designed)) << text(shown) << " against " << text(designed);
      continue;
    }
    // The field gives up the right of its designed place to its arrows, 18
    // pixels at 100 %, as high as the field; the arrows overlap the field's
    // sunken edge, as a right-aligned pair does.
    const int arrowsWidth = 18 * scale;
    const RECT arrows = {designed.right - arrowsWidth, designed.top, designed.right,
                         designed.bottom};
    const RECT field = {designed.left, designed.top, arrows.left + GetSystemMetrics(SM_CXEDGE),
                        designed.bottom};
    const RECT shownArrows = ClientRectOf(ArrowsOf(p.control).hwnd);
    EXPECT_TRUE(EqualRect(&shown, &field)) << text(shown) << " against " << text(field);
    EXPECT_TRUE(EqualRect(&shownArrows, &arrows))
        << text(shownArrows) << " against " << text(arrows);
  }
  const std::pair<const char*, RECT> drawn[] = {{"Shape1", {16, 320, 377, 409}},
                                                {"Picture1", {24, 328, 56, 360}}};
  for (const auto& [name, designed96] : drawn) {
    SCOPED_TRACE(name);
    const RECT r = dynamic_cast<WindowlessControl&>(dialog().Control(name)).Bounds();
    const RECT designed = scaled(designed96);
    EXPECT_TRUE(EqualRect(&r, &designed)) << text(r) << " against " << text(designed);
  }
}

// The tab order is the order of the children that take a tab stop. No button
// is the dialog's own default: only the focused one, OK, wears the default
// frame, as a focused push button does in any dialog.
TEST_F(Form5WindowsTest, OpensWithOkFocusedInTheDesignedTabOrderAndNoDefaultButtonOfItsOwn) {
  std::vector<std::string> stops;
  for (HWND child = GetWindow(dialog().hwnd(), GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) continue;
    std::string name = "?";
    for (const auto& c : program.form5().spec().controls) {
      auto* windowed = dynamic_cast<WindowedControl*>(&dialog().Control(c.name));
      if (windowed && windowed->hwnd() == child) name = c.name;
    }
    stops.push_back(name);
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"Command4", "Text6", "Text1", "Text2", "Text3",
                                             "Command1", "Command2", "Command3", "Text4", "Option1",
                                             "Text5", "Check1", "Command5", "Command6"}));
  program.form5().Show();
  EXPECT_EQ(GetFocus(), Hwnd("Command4"));
  EXPECT_EQ(GetNextDlgTabItem(dialog().hwnd(), Hwnd("Command4"), FALSE), Hwnd("Text6"));
  EXPECT_EQ(GetNextDlgTabItem(dialog().hwnd(), Hwnd("Command6"), FALSE), Hwnd("Command4"));
  // Tab reaches the option pair at its selected option, whichever it is, and
  // goes on past the pair.
  for (const char* selected : {"Option2", "Option1"}) {
    program.form5().control(selected).SetChecked(true);
    EXPECT_EQ(GetNextDlgTabItem(dialog().hwnd(), Hwnd("Text4"), FALSE), Hwnd(selected));
    EXPECT_EQ(GetNextDlgTabItem(dialog().hwnd(), Hwnd(selected), FALSE),
              Hwnd(std::string(selected) == "Option2" ? "Text5" : "Check1"));
  }
  for (const char* button :
       {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"}) {
    EXPECT_EQ(GetWindowLongPtrW(Hwnd(button), GWL_STYLE) & BS_TYPEMASK,
              std::string(button) == "Command4" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
        << button;
  }
}

TEST_F(Form5WindowsTest, FixedSingleFrameWithMinimiseBoxAndTaskbarButton) {
  const LONG_PTR style = GetWindowLongPtrW(dialog().hwnd(), GWL_STYLE);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  const bool owned = GetWindow(dialog().hwnd(), GW_OWNER) != nullptr;
  const bool appWindow = (GetWindowLongPtrW(dialog().hwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
  EXPECT_TRUE(appWindow || !owned) << "the dialog has a taskbar button";
  EXPECT_EQ(program.form5().Caption(), L"詳細設定");
}

}  // namespace
}  // namespace hm::win32
