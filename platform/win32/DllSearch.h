// Where the process loads DLLs from: the system folder, never the program's
// own folder, where anyone who can write there could plant a DLL of a
// system name.
#pragma once

namespace hm::win32 {

// Restricts every later DLL load of the process to the system folder
// (SetDefaultDllDirectories, looked up at run time: Windows 7 has it only
// with a later update); where the system lacks that, takes the fallback
// below.
void SearchSystemFolderOnly();

// Takes the current folder out of the search and loads the DLLs that the
// program loads on first use from the system folder now, by their full
// paths, so that a later load by name finds them among the loaded modules
// before any folder is searched. The common controls are not among them:
// the manifest names their version, which the system takes from its own
// side-by-side store before any folder too.
void SearchSystemFolderOnlyWithoutDefaultDirectories();

}  // namespace hm::win32
