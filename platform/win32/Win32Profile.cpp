#include "platform/win32/Win32Profile.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <limits>
#include <vector>

#include "platform/ProfileText.h"
#include "platform/win32/Trace.h"
#include "platform/win32/Win32Files.h"

namespace hm::win32 {

namespace {

// In the code page the profile writer uses for a file without a byte-order
// mark; what it cannot show becomes the same default character either way.
std::string InCodePage(const std::wstring& text) {
  if (text.empty()) return {};
  const int chars = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), chars, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), chars, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring FromUtf8(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int chars = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), chars, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), chars, out.data(), size);
  return out;
}

std::wstring FromUtf16(const std::string& bytes, bool bigEndian) {
  const std::u16string units = platform::Utf16Units(bytes, bigEndian);
  return std::wstring(units.begin(), units.end());
}

// A file left half written by a save that stopped is read only once that
// save is finished from its copy.
void FinishStoppedSave(const std::wstring& path) {
  Win32SaveSteps steps;
  platform::FinishStoppedSave(steps, path);
}

}  // namespace

std::optional<std::string> Win32SaveSteps::ReadBytes(const std::wstring& path) {
  return ReadFileBytes(path);
}

bool Win32SaveSteps::WriteBytes(const std::wstring& path, const std::string& bytes) {
  return WriteNewFileBytes(path, bytes);
}

// Documented to return zero, so its result says nothing; the bytes read back
// afterwards do.
void Win32SaveSteps::Flush(const std::wstring& path) {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

bool Win32SaveSteps::Replace(const std::wstring& from, const std::wstring& to) {
  return TraceIfFailed(MoveFileExW(from.c_str(), to.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
                       L"MoveFileExW") != FALSE;
}

void Win32SaveSteps::Remove(const std::wstring& path) { RemoveName(path); }

bool Win32SaveSteps::IsLinked(const std::wstring& path) { return IsLinkedFile(path); }

// Under Wine a file of the host that its owner may not write, but root may,
// has the attribute too: it is left as unwritten as on Windows.
bool Win32SaveSteps::IsReadOnly(const std::wstring& path) { return IsReadOnlyFile(path); }

bool Win32SaveSteps::Overwrite(const std::wstring& path, const std::string& bytes) {
  return OverwriteFileBytes(path, bytes);
}

// The profile writer keeps a file's byte-order mark and writes the file in its
// encoding; the text is brought to the code page of files without one.
std::string Win32SaveSteps::ComparableText(const std::string& bytes) {
  const platform::ByteOrderMark mark = platform::FindByteOrderMark(bytes);
  const std::string text = bytes.substr(mark.length);
  switch (mark.encoding) {
    case platform::TextEncoding::kCodePage:
      return bytes;
    case platform::TextEncoding::kUtf8:
      return InCodePage(FromUtf8(text));
    case platform::TextEncoding::kUtf16LittleEndian:
      return InCodePage(FromUtf16(text, false));
    case platform::TextEncoding::kUtf16BigEndian:
      return InCodePage(FromUtf16(text, true));
  }
  return bytes;
}

std::string Win32SaveSteps::ComparableValue(const std::wstring& text) { return InCodePage(text); }

platform::FileCheck Win32Profile::Check(const std::wstring& path) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const platform::FileCheck found = CheckReadable(path);
    if (!platform::LookAgain(found, static_cast<int>(GetTickCount64() - start))) return found;
    Sleep(platform::kUnreadableRetryMs);
  }
}

std::wstring Win32Profile::Read(const std::wstring& path, const std::wstring& section,
                                const std::wstring& key, std::size_t bufferChars) {
  FinishStoppedSave(path);
  if (bufferChars == 0 || bufferChars > std::numeric_limits<DWORD>::max()) return L"";
  std::vector<wchar_t> buffer(bufferChars, L'\0');
  const DWORD copied = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer.data(),
                                                static_cast<DWORD>(bufferChars), path.c_str());
  return std::wstring(buffer.data(), std::min<std::size_t>(copied, bufferChars - 1));
}

bool Win32Profile::HasSection(const std::wstring& path, const std::wstring& section) {
  FinishStoppedSave(path);
  // The names come one after another, each ended by a NUL; a buffer too
  // small for all of them comes back filled to two characters short.
  std::vector<wchar_t> names(1024);
  DWORD copied = 0;
  for (;;) {
    copied = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()),
                                            path.c_str());
    if (copied + 2 < names.size()) break;
    names.resize(names.size() * 2);
  }
  for (const wchar_t* name = names.data(); name < names.data() + copied; name += wcslen(name) + 1) {
    if (CompareStringOrdinal(name, -1, section.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  }
  return false;
}

bool Win32Profile::Write(const std::wstring& path, const std::wstring& section,
                         const std::wstring& key, const std::wstring& value) {
  return TraceIfFailed(
             WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()),
             L"WritePrivateProfileStringW") != FALSE;
}

bool Win32Profile::ReadsBackAsWritten(const std::wstring& value) const {
  // A UTF-8 code page holds every character (and takes no default character).
  if (value.empty() || GetACP() == CP_UTF8) return true;
  BOOL lacking = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, value.data(), static_cast<int>(value.size()),
                      nullptr, 0, nullptr, &lacking);
  return !lacking;
}

bool Win32Profile::WriteAll(const std::wstring& path,
                            const std::vector<platform::ProfileKey>& keys) {
  Win32SaveSteps steps;
  return platform::SaveThroughCopy(*this, steps, path, keys);
}

}  // namespace hm::win32
