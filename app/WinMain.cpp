// The program's entry on Windows: the Win32 platform, the program on it, and
// the message loop until the main window is gone.
#include <windows.h>

#include "app/Form1.h"
#include "app/Program.h"
#include "platform/win32/Win32Profile.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32Sound.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32Toolkit.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // DLLs load from the system folder only, never from beside the program.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

  hm::win32::Win32Toolkit toolkit(instance);
  hm::win32::Win32Profile profile;
  hm::win32::Win32Sound sound;
  hm::win32::Win32Shell shell;
  hm::win32::Win32System system;
  hm::platform::Platform platform{toolkit, profile, sound, shell, system};
  hm::Program program(platform);
  program.Start();
  return toolkit.Run([&] { return !program.form1().Loaded(); });
}
