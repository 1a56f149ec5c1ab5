#include "platform/win32/Win32Profile.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace hm::win32 {

std::wstring Win32Profile::Read(const std::wstring& path, const std::wstring& section,
                                const std::wstring& key, std::size_t bufferChars) {
  if (bufferChars == 0 || bufferChars > std::numeric_limits<DWORD>::max()) return L"";
  std::vector<wchar_t> buffer(bufferChars, L'\0');
  const DWORD copied = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer.data(),
                                                static_cast<DWORD>(bufferChars), path.c_str());
  return std::wstring(buffer.data(), std::min<std::size_t>(copied, bufferChars - 1));
}

bool Win32Profile::Write(const std::wstring& path, const std::wstring& section,
                         const std::wstring& key, const std::wstring& value) {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
         FALSE;
}

}  // namespace hm::win32
