// The whole program wired to its services for a test: the in-memory ones,
// unless the test names its own. A test replaces a service by deriving from
// InMemoryServices and naming the one that differs:
//   struct OnRealWindows : InMemoryServices { using Toolkit = win32::Win32Toolkit; };
//   WiredProgram<OnRealWindows> wired{GetModuleHandleW(nullptr)};
// Both the native and the Windows test builds include it.
#pragma once

#include <utility>

#include "app/Program.h"
#include "platform/Services.h"
#include "platform/memory/MemoryProfile.h"
#include "platform/memory/MemoryServices.h"
#include "platform/memory/MemoryToolkit.h"

namespace hm::testing {

struct InMemoryServices {
  using Toolkit = memory::MemoryToolkit;
  using Profile = memory::MemoryProfile;
  using Sound = memory::MemorySound;
  using Shell = memory::MemoryShell;
  using System = memory::MemorySystem;
};

template <class Services = InMemoryServices>
struct WiredProgram {
  // The arguments, if any, make the toolkit (a real one needs the module).
  template <class... ToolkitArgs>
  explicit WiredProgram(ToolkitArgs&&... toolkitArgs)
      : toolkit(std::forward<ToolkitArgs>(toolkitArgs)...) {}

  typename Services::Toolkit toolkit;
  typename Services::Profile profile;
  typename Services::Sound sound;
  typename Services::Shell shell;
  typename Services::System system;
  platform::Platform platform{toolkit, profile, sound, shell, system};
  Program program{platform};
};

}  // namespace hm::testing
