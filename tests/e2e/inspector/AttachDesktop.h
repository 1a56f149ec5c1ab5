// Puts the calling thread on a Wine virtual desktop by its name, so that the
// windows it lists, finds and sends to are that desktop's. The helpers that
// look at a program from outside (the inspector, the hardening tools, the
// benchmark's stopwatch) start with it.
#pragma once

#include <windows.h>

#include <cstdio>

// The desktop, or null after saying on stderr why it could not be attached.
inline HDESK AttachToDesktop(const wchar_t* name) {
  HDESK desktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
  if (desktop && SetThreadDesktop(desktop)) return desktop;
  const DWORD error = GetLastError();
  if (desktop) CloseDesktop(desktop);
  std::fprintf(stderr, "cannot attach to desktop %ls (error %lu)\n", name, error);
  return nullptr;
}
