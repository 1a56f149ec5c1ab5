// Loads each DLL named on the command line by its name alone, as the program
// does on first use, after the program's own DLL search without the
// system's default directories ("fallback") or with no search set ("plain").
#include <windows.h>

#include <string>

#include "platform/win32/DllSearch.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  if (std::wstring(argv[1]) == L"fallback")
    hm::win32::SearchSystemFolderOnlyWithoutDefaultDirectories();
  for (int i = 2; i < argc; ++i) LoadLibraryW(argv[i]);
  return 0;
}
