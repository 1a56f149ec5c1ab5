// The tooltips of a form on real windows: where each one answers the mouse
// and what it says.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "platform/Form.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WindowlessControls.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

using namespace platform;

// Reads back what the tooltip controls hold for a form and compares it with where the form's
// controls are. ToolsOf collects one Tool per registered tooltip, and the tests match these
// against the bounds, handles and texts of the shown controls. A Tool is a snapshot, so a test
// that changes a control must call ToolsOf again. The id holds a window handle when byWindow is
// set, and the area matters for the tools that are not by window.
struct Tool {
  std::wstring text;
  RECT area;
  bool byWindow;
  UINT_PTR id;
};

// The tools that the tooltip windows of this thread hold for the form.
std::vector<Tool> ToolsOf(HWND form) {
  // The callback captures nothing, so the form and the results travel together through its one
  // LPARAM. EnumThreadWindows returns only after the last callback, which keeps this local alive
  // long enough.
  struct Search {
    HWND form;
    std::vector<Tool> tools;
  } search{form, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t cls[64] = {};
        GetClassNameW(window, cls, 64);
        // Returning TRUE goes on to the next window; FALSE would end the search at the first
        // window that is no tooltip.
        if (std::wstring(cls) != TOOLTIPS_CLASSW) return TRUE;
        const int count = static_cast<int>(SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          wchar_t text[256] = {};
          TTTOOLINFOW info = {};
          info.cbSize = sizeof info;
          info.lpszText = text;
          if (!SendMessageW(window, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info))) continue;
          // A tooltip window can hold tools of several owners, so each tool is checked, not the
          // window.
          if (info.hwnd != s->form) continue;
          s->tools.push_back({text, info.rect, (info.uFlags & TTF_IDISHWND) != 0, info.uId});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.tools;
}

class FormTooltipsTest : public RealWindowsFixture {};

TEST_F(FormTooltipsTest, EachToolAnswersWhereItsControlIsAndFollowsADrawnOneThatGrows) {
  Form probe(platform,
             {.name = "Probe",
              .clientWidth = 4500,
              .clientHeight = 1500,
              .controls = {
                  Button("Command1", L"OK", 150, 150, 900, 400).Tooltip(L"押すと閉じます"),
                  Label("Label1", L"x", 1500, 150, 300, 180).AutoSize().Tooltip(L"ラベル"),
                  Label("Label2", L"no tip", 1500, 600, 300, 180),
              }});
  probe.Show();
  HWND form = Hwnd(probe);
  auto& window = dynamic_cast<win32::Win32Window&>(probe.native());
  auto& label = dynamic_cast<win32::WindowlessControl&>(window.Control("Label1"));
  HWND button = dynamic_cast<win32::WindowedControl&>(window.Control("Command1")).hwnd();

  std::vector<Tool> tools = ToolsOf(form);
  ASSERT_EQ(tools.size(), 2u);
  // The order of the tools is not relied on. If neither were by window, this would pick the
  // second, and the assertion below would stop the test.
  const Tool* buttonTool = tools[0].byWindow ? &tools[0] : &tools[1];
  const Tool* labelTool = tools[0].byWindow ? &tools[1] : &tools[0];
  ASSERT_TRUE(buttonTool->byWindow);
  EXPECT_EQ(buttonTool->id, reinterpret_cast<UINT_PTR>(button));
  EXPECT_EQ(buttonTool->text, L"押すと閉じます");
  EXPECT_EQ(labelTool->text, L"ラベル");
  RECT bounds = label.Bounds();
  EXPECT_TRUE(EqualRect(&labelTool->area, &bounds));

  probe.control("Label1").SetText(L"a much longer text than before");
  const RECT grown = label.Bounds();
  // Without real growth, a stale tool area could still pass the comparison below.
  ASSERT_GT(grown.right, bounds.right) << "the label grows with its text";
  tools = ToolsOf(form);
  ASSERT_EQ(tools.size(), 2u);
  // Assigning the new list invalidates pointers into the old one, so the label's tool is picked
  // again; buttonTool must not be used from here on.
  labelTool = tools[0].byWindow ? &tools[1] : &tools[0];
  EXPECT_TRUE(EqualRect(&labelTool->area, &grown))
      << labelTool->area.left << "," << labelTool->area.top << "," << labelTool->area.right << ","
      << labelTool->area.bottom;
}

// ".0907" goes on from "ver 1.01" wherever that text ends, in whatever face
// and at whatever scale: no gap opens between them, neither runs over the
// other, and the date of the release answers where ".0907" is.
TEST_F(FormTooltipsTest, TheBuildNumberGoesOnFromTheVersionAndKeepsItsTooltip) {
  program.form3().Show();
  auto& window = dynamic_cast<win32::Win32Window&>(program.form3().native());
  const RECT version = dynamic_cast<win32::WindowlessControl&>(window.Control("Label2")).Bounds();
  const RECT build = dynamic_cast<win32::WindowlessControl&>(window.Control("Label5")).Bounds();
  // The right edge of a RECT is exclusive: a version spanning 10 to 60 has its last pixel at 59,
  // so a build starting at 60 touches it without overlap.
  EXPECT_EQ(build.left, version.right);
  EXPECT_EQ(build.top, version.top);
  const std::vector<Tool> tools = ToolsOf(Hwnd(program.form3()));
  const auto tool = std::find_if(tools.begin(), tools.end(), [](const Tool& t) {
    return t.text == L"2002年9月7日に公開しました";
  });
  // Stops here when no tool has the text, since the next line dereferences the iterator.
  ASSERT_NE(tool, tools.end());
  EXPECT_TRUE(EqualRect(&tool->area, &build));
}

}  // namespace
}  // namespace hm::testing
