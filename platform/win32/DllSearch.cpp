/*
 * Narrows the process's DLL search at run time, preferring one system call and falling back on
 * loading certain DLLs early. It has to run before the loads it is meant to govern.
 */
#include "platform/win32/DllSearch.h"

#include <windows.h>

#include <string>

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// The delay-loaded DLLs (cmake/delayload) that no manifest redirects.
constexpr const wchar_t* kLoadedOnFirstUse[] = {L"uxtheme.dll", L"winmm.dll"};

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  // The function is looked up by name, so the program still starts where kernel32 does not export
  // it.
  if (!kernel32) return nullptr;
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
}

}  // namespace

void SearchSystemFolderOnly() {
  if (const auto restrict = FindSetDefaultDllDirectories()) {
    // Only success ends here; a call that fails goes on to the fallback, just as a missing
    // function does.
    if (TraceIfFailed(restrict(LOAD_LIBRARY_SEARCH_SYSTEM32), L"SetDefaultDllDirectories")) return;
  }
  SearchSystemFolderOnlyWithoutDefaultDirectories();
}

void SearchSystemFolderOnlyWithoutDefaultDirectories() {
  TraceIfFailed(SetDllDirectoryW(L""), L"SetDllDirectoryW");
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // 0 means failure, and MAX_PATH or more that the buffer was too small; either way the folder's
  // text is unusable.
  if (length == 0 || length >= MAX_PATH) {
    TraceLastError(L"GetSystemDirectoryW");
    return;
  }
  // The module handles are not freed, so the DLLs stay loaded for later loads by name.
  for (const wchar_t* name : kLoadedOnFirstUse) {
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    // The DLL's own imports are then looked for in the system folder too,
    // not in the program's.
    TraceIfFailed(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH),
                  L"LoadLibraryExW");
  }
}

}  // namespace hm::win32
