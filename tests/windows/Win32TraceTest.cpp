// What reaches the debugger's output when a Win32 call fails: the call's name,
// the error number and the system's text, from the toolkit and the file
// functions as well as from the trace itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Form.h"
#include "platform/win32/Trace.h"
#include "platform/win32/Win32Files.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

using namespace platform;

// Everything written with OutputDebugString while it lives. The system
// raises the text as an exception for a debugger to pick up: the wide form
// on Windows, the narrow one under Wine; both are taken here and the caller
// goes on as if a debugger had shown them.
class DebugOutput {
 public:
  DebugOutput() : handler_(AddVectoredExceptionHandler(1, &DebugOutput::Catch)) {
    captured_ = &text_;
  }
  ~DebugOutput() {
    RemoveVectoredExceptionHandler(handler_);
    captured_ = nullptr;
  }
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;

  const std::string& text() const { return text_; }

 private:
  static LONG CALLBACK Catch(EXCEPTION_POINTERS* e) {
    const EXCEPTION_RECORD& r = *e->ExceptionRecord;
    if (!captured_ || r.NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    if (r.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
      for (const wchar_t* c = reinterpret_cast<const wchar_t*>(r.ExceptionInformation[1]); *c; ++c)
        *captured_ += *c < 0x80 ? static_cast<char>(*c) : '?';
      return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (r.ExceptionCode == DBG_PRINTEXCEPTION_C) {
      *captured_ += reinterpret_cast<const char*>(r.ExceptionInformation[1]);
      return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static inline std::string* captured_ = nullptr;
  void* handler_;
  std::string text_;
};

// The system's own text for an error, as the trace should carry it.
std::string SystemText(DWORD error) {
  char text[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  return std::string(text, length);
}

TEST(Win32TraceTest, TraceNamesTheCallTheErrorAndItsTextAndKeepsTheLastError) {
  DebugOutput output;
  SetLastError(ERROR_ACCESS_DENIED);
  win32::TraceLastError(L"ProbeCall");
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_NE(output.text().find("windows_tests.exe: ProbeCall failed: error 5: "), std::string::npos)
      << output.text();
  ASSERT_FALSE(SystemText(ERROR_ACCESS_DENIED).empty());
  EXPECT_NE(output.text().find(SystemText(ERROR_ACCESS_DENIED)), std::string::npos)
      << output.text();

  win32::TraceResult(L"waveOutOpen", 2);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_NE(output.text().find("waveOutOpen failed: result 2\n"), std::string::npos)
      << output.text();
}

TEST(Win32TraceTest, SucceedingCallsLeaveNoTrace) {
  DebugOutput output;
  EXPECT_TRUE(win32::TraceIfFailed(TRUE, L"ProbeCall"));
  EXPECT_EQ(output.text(), "");
}

// Files that cannot be read or written: their functions still answer as
// before, and the trace says why.
TEST(Win32TraceTest, FileFailuresAreTracedWithTheirCause) {
  const std::wstring missingFolder = L"C:\\no-such-folder-for-the-trace\\file.ini";
  struct Case {
    const char* what;
    std::function<bool()> fails;
  } cases[] = {
      {"read", [&] { return !win32::ReadFileBytes(missingFolder); }},
      {"write", [&] { return !win32::WriteFileBytes(missingFolder, "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DebugOutput output;
    EXPECT_TRUE(c.fails());
    EXPECT_NE(output.text().find("CreateFileW failed: error 3: " + SystemText(3)),
              std::string::npos)
        << output.text();
  }
}

TEST(Win32TraceTest, AMissingSettingsFileIsNoFailure) {
  DebugOutput output;
  EXPECT_EQ(win32::ReadFileBytes(L"C:\\windows\\no-such-file-for-the-trace.ini"), "");
  EXPECT_EQ(output.text(), "");
}

class Win32ToolkitTraceTest : public RealWindowsFixture {};

// A picture whose resource the program does not hold: the window draws
// without it, and the trace names the load that failed.
TEST_F(Win32ToolkitTraceTest, APictureThatCannotLoadIsTraced) {
  constexpr int kNoSuchResource = 31999;
  Form probe(
      platform,
      {.name = "Probe",
       .clientWidth = 1500,
       .clientHeight = 1500,
       .controls = {Picture("Picture1", PictureSource::Bitmap, kNoSuchResource, 0, 0, 600, 600)}});
  DebugOutput output;
  probe.Show();
  UpdateWindow(Hwnd(probe));
  EXPECT_NE(output.text().find("LoadImageW failed: error " +
                               std::to_string(ERROR_RESOURCE_NAME_NOT_FOUND)),
            std::string::npos)
      << output.text();
}

// A handler that throws: the exception stops at the window procedure, which
// returns, and the trace says so; the window and the timers go on.
TEST_F(Win32ToolkitTraceTest, AnExceptionStopsAtTheWindowProcedureAndTheProgramGoesOn) {
  int changes = 0, ticks = 0;
  class Thrower final : public Form {
   public:
    Thrower(Platform& platform, int& changes)
        : Form(platform, {.name = "Thrower",
                          .clientWidth = 3000,
                          .clientHeight = 1500,
                          .controls = {Button("Command1", L"Throw", 150, 150, 1200, 400),
                                       TextField("Text1", L"", 150, 700, 900, 270)}}) {
      On("Command1", Event::Click, [] { throw std::runtime_error("a click handler failed"); });
      On("Text1", Event::Change, [&changes] { ++changes; });
    }
  } thrower(platform, changes);
  DebugOutput output;

  SendMessageW(Child(thrower, L"Throw"), BM_CLICK, 0, 0);
  EXPECT_NE(output.text().find("stopped an exception: a click handler failed"), std::string::npos)
      << output.text();
  thrower.control("Text1").SetText(L"1");
  EXPECT_EQ(changes, 1) << "the window still handles its messages";

  auto timer = toolkit.CreateTimer(10, true, [&] {
    ++ticks;
    throw std::runtime_error("a tick failed");
  });
  const DWORD until = GetTickCount() + 5000;
  while (ticks < 2 && GetTickCount() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_GE(ticks, 2) << "the timer ticks on";
  EXPECT_NE(output.text().find("stopped an exception: a tick failed"), std::string::npos)
      << output.text();
}

}  // namespace
}  // namespace hm::testing
