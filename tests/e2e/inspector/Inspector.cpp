// Prints what a user would see on one Wine virtual desktop, as JSON on stdout:
// the running processes, and every top-level window with its class, caption,
// visibility, rectangles, styles, owner, focused control and its monitor's
// work area, each with its child controls (class, text, identifier,
// visibility, enabled state, check state of buttons, position of up-down
// controls). Popup menus (#32768) and
// message boxes (#32770) are top-level windows like any other, so they are
// listed too.
//
//   inspector.exe DESKTOP_NAME
//   inspector.exe --render FACE POINTS BOLD RRGGBB-TEXT RRGGBB-BACK TEXT...
//   inspector.exe --system | --version FILE   (SystemFacts.h)
//   inspector.exe --place HWND LEFT TOP RIGHT BOTTOM | --show 0|1 HWND...
//   inspector.exe --resolution DESKTOP_NAME WIDTH HEIGHT
//   inspector.exe --answers DESKTOP HWND MILLISECONDS
//   inspector.exe --accessible DESKTOP EXE | --events DESKTOP EXE SECONDS
//                 (AccessibleTree.h)
//
// The second form draws each TEXT as the program draws a label, in the font the
// program makes for FACE at POINTS, and prints the pixels as JSON
// ([{text, width, height, rgb in hex}]), so that a test can tell which text a
// drawn label shows on a screenshot.
//
// The last two change controls of another process as a test needs to look
// at them: --place shows one at a rectangle in screen pixels, --show hides
// (0) or shows (1) them; each then has their window drawn again.
// --resolution changes the desktop's screen to another size, as a user does
// in the display settings (every window is told of it).
//
// --answers sends the window an empty message and waits up to MILLISECONDS for
// its thread to take it: exit code 0 when it did, 1 when it did not in time, 3
// when the window is gone. A thread takes a sent message only between the
// handlers it runs (or inside a loop that waits and answers), so the answer
// says that what the thread was doing before has been done.
//
// Windows of other processes are otherwise only read: captions through the text the
// system keeps, control texts and states through messages sent with a timeout,
// so that a program blocked in a tone delays the listing instead of hanging it.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <tlhelp32.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "AccessibleTree.h"
#include "AttachDesktop.h"
#include "JsonText.h"
#include "SystemFacts.h"
#include "platform/win32/Fonts.h"

namespace {

constexpr UINT kReplyTimeoutMs = 4000;

std::string Rect(const RECT& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "]";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Handle(HWND hwnd) {
  return std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

// The text the system keeps for the window; no message is sent.
std::wstring StoredText(HWND hwnd) {
  wchar_t text[1024] = {};
  InternalGetWindowText(hwnd, text, 1024);
  return text;
}

// The text the control itself reports (an edit field keeps its own text).
bool ReportedText(HWND hwnd, std::wstring& text) {
  std::vector<wchar_t> buffer(4096, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, kReplyTimeoutMs, &copied)) {
    return false;
  }
  text.assign(buffer.data(), static_cast<size_t>(copied));
  return true;
}

bool Reply(HWND hwnd, UINT message, LRESULT& result) {
  DWORD_PTR value = 0;
  if (!SendMessageTimeoutW(hwnd, message, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &value)) {
    return false;
  }
  result = static_cast<LRESULT>(value);
  return true;
}

std::map<DWORD, std::pair<DWORD, std::wstring>> Processes() {
  std::map<DWORD, std::pair<DWORD, std::wstring>> processes;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    processes[entry.th32ProcessID] = {entry.th32ParentProcessID, entry.szExeFile};
  }
  CloseHandle(snapshot);
  return processes;
}

std::string Control(HWND child) {
  const std::wstring kind = ClassOf(child);
  std::wstring text = StoredText(child);
  const bool answered = ReportedText(child, text);
  RECT rect{};
  GetWindowRect(child, &rect);
  std::string out = "{\"hwnd\": " + Handle(child) + ", \"parent\": " + Handle(GetParent(child)) +
                    ", \"id\": " + std::to_string(GetDlgCtrlID(child)) +
                    ", \"class\": " + Quoted(kind) + ", \"text\": " + Quoted(text) +
                    ", \"answered\": " + Bool(answered) +
                    ", \"visible\": " + Bool(IsWindowVisible(child)) +
                    ", \"enabled\": " + Bool(IsWindowEnabled(child)) + ", \"rect\": " + Rect(rect) +
                    ", \"style\": " + std::to_string(GetWindowLongW(child, GWL_STYLE)) +
                    ", \"exstyle\": " + std::to_string(GetWindowLongW(child, GWL_EXSTYLE));
  LRESULT value = 0;
  if (_wcsicmp(kind.c_str(), L"Button") == 0 && Reply(child, BM_GETCHECK, value)) {
    out += ", \"checked\": " + std::to_string(value);
  }
  if (_wcsicmp(kind.c_str(), L"msctls_updown32") == 0 && Reply(child, UDM_GETPOS, value)) {
    out += ", \"pos\": " + std::to_string(static_cast<short>(LOWORD(value)));
  }
  return out + "}";
}

// The control of the window that has the keyboard focus, or null; the focus
// belongs to the thread of the window's program.
HWND FocusOf(HWND hwnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) return nullptr;
  return info.hwndFocus && (info.hwndFocus == hwnd || IsChild(hwnd, info.hwndFocus))
             ? info.hwndFocus
             : nullptr;
}

// The work area (the screen without the taskbar) of the window's monitor.
RECT WorkArea(HWND hwnd) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

std::string Window(HWND hwnd, const std::map<DWORD, std::pair<DWORD, std::wstring>>& processes) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  const auto process = processes.find(pid);
  const std::wstring exe = process == processes.end() ? L"" : process->second.second;
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&client, origin.x, origin.y);
  std::string out =
      "{\"hwnd\": " + Handle(hwnd) + ", \"pid\": " + std::to_string(pid) +
      ", \"exe\": " + Quoted(exe) + ", \"class\": " + Quoted(ClassOf(hwnd)) +
      ", \"text\": " + Quoted(StoredText(hwnd)) + ", \"visible\": " + Bool(IsWindowVisible(hwnd)) +
      ", \"enabled\": " + Bool(IsWindowEnabled(hwnd)) + ", \"iconic\": " + Bool(IsIconic(hwnd)) +
      ", \"rect\": " + Rect(rect) + ", \"client\": " + Rect(client) +
      ", \"style\": " + std::to_string(GetWindowLongW(hwnd, GWL_STYLE)) +
      ", \"exstyle\": " + std::to_string(GetWindowLongW(hwnd, GWL_EXSTYLE)) +
      ", \"owner\": " + Handle(GetWindow(hwnd, GW_OWNER)) +
      ", \"focus\": " + Handle(FocusOf(hwnd)) + ", \"work_area\": " + Rect(WorkArea(hwnd)) +
      ", \"children\": [";
  std::vector<HWND> children;
  EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (size_t i = 0; i < children.size(); ++i) {
    out += (i ? ", " : "") + Control(children[i]);
  }
  return out + "]}";
}

COLORREF Colour(const wchar_t* hex) {
  const unsigned long value = std::wcstoul(hex, nullptr, 16);
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// One text drawn in one font on a plain background, as JSON.
std::string Rendering(HDC dc, HFONT font, COLORREF fore, COLORREF back, const std::wstring& text) {
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT size{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), size.right, -size.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &size, brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();

  std::string out = "{\"text\": " + Quoted(text) + ", \"width\": " + std::to_string(size.right) +
                    ", \"height\": " + std::to_string(size.bottom) + ", \"rgb\": \"";
  const auto* pixel = static_cast<const unsigned char*>(bits);
  char hex[8];
  for (LONG i = 0; i < size.right * size.bottom; ++i, pixel += 4) {
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", pixel[2], pixel[1], pixel[0]);
    out += hex;
  }
  SelectObject(dc, oldBitmap);
  SelectObject(dc, oldFont);
  DeleteObject(brush);
  DeleteObject(bitmap);
  return out + "\"}";
}

// --render FACE POINTS BOLD FORE BACK TEXT...: every text in the font the
// program itself makes for that face and size (its fallback face, fitted to the
// metrics the windows are laid out for).
int Render(int argc, wchar_t** argv) {
  const hm::platform::Font spec{argv[2], std::wcstod(argv[3], nullptr),
                                std::wcscmp(argv[4], L"1") == 0};
  const hm::win32::UniqueFont font = hm::win32::CreateUiFont(spec, 96);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  std::string out = "[";
  for (int i = 7; i < argc; ++i) {
    out +=
        (i > 7 ? ",\n" : "") + Rendering(dc, font.get(), Colour(argv[5]), Colour(argv[6]), argv[i]);
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return 0;
}

HWND HandleOf(const wchar_t* text) {
  return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(text, nullptr, 10)));
}

void Redraw(HWND control) {
  RedrawWindow(GetAncestor(control, GA_ROOT), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int Place(wchar_t** argv) {
  HWND control = HandleOf(argv[2]);
  RECT r = {std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10),
            std::wcstol(argv[5], nullptr, 10), std::wcstol(argv[6], nullptr, 10)};
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  if (!SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW))
    return 1;
  Redraw(control);
  return 0;
}

int Show(int argc, wchar_t** argv) {
  const int show = std::wcscmp(argv[2], L"0") == 0 ? SW_HIDE : SW_SHOWNA;
  for (int i = 3; i < argc; ++i) ShowWindow(HandleOf(argv[i]), show);
  Redraw(HandleOf(argv[3]));
  return 0;
}

int ChangeResolution(wchar_t** argv) {
  HDESK desktop = AttachToDesktop(argv[2]);
  if (!desktop) return 1;
  DEVMODEW mode = {};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = std::wcstoul(argv[3], nullptr, 10);
  mode.dmPelsHeight = std::wcstoul(argv[4], nullptr, 10);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  CloseDesktop(desktop);
  if (result == DISP_CHANGE_SUCCESSFUL) return 0;
  std::fprintf(stderr, "ChangeDisplaySettingsExW: %ld\n", result);
  return 1;
}

int Answers(wchar_t** argv) {
  HDESK desktop = AttachToDesktop(argv[2]);
  if (!desktop) return 1;
  HWND window = HandleOf(argv[3]);
  DWORD_PTR ignored = 0;
  const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                            std::wcstoul(argv[4], nullptr, 10), &ignored) != 0;
  const int code = answered ? 0 : IsWindow(window) ? 1 : 3;
  CloseDesktop(desktop);
  return code;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 7 && std::wcscmp(argv[1], L"--place") == 0) return Place(argv);
  if (argc >= 4 && std::wcscmp(argv[1], L"--show") == 0) return Show(argc, argv);
  if (argc == 5 && std::wcscmp(argv[1], L"--resolution") == 0) return ChangeResolution(argv);
  if (argc >= 8 && std::wcscmp(argv[1], L"--render") == 0) return Render(argc, argv);
  if (argc == 5 && std::wcscmp(argv[1], L"--answers") == 0) return Answers(argv);
  if (argc == 2 && std::wcscmp(argv[1], L"--system") == 0) return PrintSystem();
  if (argc == 3 && std::wcscmp(argv[1], L"--version") == 0) return PrintVersionRecord(argv[2]);
  if (argc == 4 && std::wcscmp(argv[1], L"--accessible") == 0)
    return PrintAccessibleTree(argv[2], argv[3]);
  if (argc == 5 && std::wcscmp(argv[1], L"--events") == 0)
    return PrintAccessibleEvents(argv[2], argv[3], _wtoi(argv[4]));
  if (argc != 2) {
    std::fputs(
        "usage: inspector.exe DESKTOP_NAME | --render FACE POINTS BOLD FORE BACK TEXT... | "
        "--system | --version FILE | --place HWND LEFT TOP RIGHT BOTTOM | --show 0|1 HWND... | "
        "--resolution DESKTOP WIDTH HEIGHT | --answers DESKTOP HWND MILLISECONDS | "
        "--accessible DESKTOP EXE | --events DESKTOP EXE SECONDS\n",
        stderr);
    return 2;
  }
  HDESK desktop = AttachToDesktop(argv[1]);
  if (!desktop) return 1;
  const auto processes = Processes();
  std::vector<HWND> windows;
  if (!EnumDesktopWindows(desktop, CollectTopLevel, reinterpret_cast<LPARAM>(&windows))) {
    std::fprintf(stderr, "cannot list the windows of desktop %ls (error %lu)\n", argv[1],
                 GetLastError());
    CloseDesktop(desktop);
    return 1;
  }

  std::string out = "{\"desktop\": " + Quoted(argv[1]) + ", \"processes\": [";
  bool first = true;
  for (const auto& [pid, process] : processes) {
    out += std::string(first ? "" : ", ") + "{\"pid\": " + std::to_string(pid) +
           ", \"parent\": " + std::to_string(process.first) +
           ", \"exe\": " + Quoted(process.second) + "}";
    first = false;
  }
  out += "], \"windows\": [";
  for (size_t i = 0; i < windows.size(); ++i) {
    out += (i ? ",\n" : "\n") + Window(windows[i], processes);
  }
  out += "]}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  CloseDesktop(desktop);
  return 0;
}
