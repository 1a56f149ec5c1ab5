// The program's entry on Windows: the Win32 platform, the program on it, and
// the message loop until the main window is gone.
#include <windows.h>

#include "app/Form1.h"
#include "app/Program.h"
#include "platform/win32/DllSearch.h"
#include "platform/win32/Win32Profile.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32Sound.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Toolkit.h"

namespace {

// The names other programs see: the window classes (by which Windows, and
// our test tools, tell the program's windows apart) and the mutex that a
// second start of the program finds in the session.
constexpr wchar_t kWindowClassPrefix[] = L"Haminagi";
constexpr wchar_t kInstanceMutex[] = L"Local\\Haminagi.SingleInstance";

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // DLLs load from the system folder only, never from beside the program.
  hm::win32::SearchSystemFolderOnly();

  hm::win32::Win32Toolkit toolkit(instance, kWindowClassPrefix);
  hm::win32::Win32Profile profile;
  hm::win32::Win32Sound sound;
  hm::win32::Win32Shell shell;
  hm::win32::Win32System system(kInstanceMutex);
  hm::platform::Platform platform{toolkit, profile, sound, shell, system};
  hm::Program program(platform);
  program.Start();
  return toolkit.Run([&] { return !program.form1().Loaded(); });
}
