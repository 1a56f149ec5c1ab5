/*
 * Prints two kinds of facts as one-line JSON objects on stdout: the system's version and locale,
 * and the version record inside a file. Each printing function gathers its values first and writes
 * the finished object in one go, so a failure returns 1 with nothing on stdout. The helpers turn
 * wide text and packed version words into JSON pieces.
 */
#include "SystemFacts.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Json(const std::wstring& text) {
  std::string out = "\"";
  for (const wchar_t c : text) {
    if (c == L'"' || c == L'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7E) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// No flag here suppresses user overrides, so a separator the user has customised is returned
// rather than the locale's default.
std::wstring LocaleText(LCTYPE type) {
  wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = L"";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, LOCALE_NAME_MAX_LENGTH);
  return buffer;
}

// Each DWORD packs two 16-bit parts, the more significant in its high word: 0x000A0000 and
// 0x4A610001 give [10, 0, 19041, 1].
std::string Numbers(DWORD high, DWORD low) {
  return "[" + std::to_string(HIWORD(high)) + ", " + std::to_string(LOWORD(high)) + ", " +
         std::to_string(HIWORD(low)) + ", " + std::to_string(LOWORD(low)) + "]";
}

}  // namespace

int PrintSystem() {
  // RtlGetVersion reports the version the system claims, whatever the
  // caller's manifest says (GetVersionEx would stop at Windows 8).
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW version{};
  // The size must be filled in before the call, since it tells the system which version structure
  // it was handed.
  version.dwOSVersionInfoSize = sizeof version;
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  if (!rtlGetVersion || rtlGetVersion(&version) != 0) return 1;
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = L"";
  GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
  std::string out = "{\"windows\": [" + std::to_string(version.dwMajorVersion) + ", " +
                    std::to_string(version.dwMinorVersion) + ", " +
                    std::to_string(version.dwBuildNumber) + "], \"locale\": " + Json(locale) +
                    ", \"thousands\": " + Json(LocaleText(LOCALE_STHOUSAND)) +
                    ", \"decimal\": " + Json(LocaleText(LOCALE_SDECIMAL)) + "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

int PrintVersionRecord(const wchar_t* path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  std::vector<unsigned char> record(size);
  // A size of zero means no record could be found, and the test short-circuits before trying to
  // load one.
  if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data())) {
    std::fprintf(stderr, "no version record in %ls (error %lu)\n", path, GetLastError());
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  WORD* translation = nullptr;
  // Both results point into the record buffer, which must outlive them. The second query
  // overwrites the length, so the check that follows covers the translation: one language and code
  // page pair takes two WORDs.
  if (!VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      !VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < 2 * sizeof(WORD)) {
    return 1;
  }
  wchar_t block[16];
  // The string table's name is the language and code page in hex, so 0x0409 and 0x04b0 give
  // 040904b0.
  std::swprintf(block, 16, L"%04x%04x", translation[0], translation[1]);
  std::string out =
      "{\"file\": " + Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS) +
      ", \"product\": " + Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS) +
      ", \"block\": " + Json(block) + ", \"texts\": {";
  const wchar_t* names[] = {L"FileVersion", L"ProductVersion", L"ProductName", L"OriginalFilename",
                            L"InternalName"};
  bool first = true;
  for (const wchar_t* name : names) {
    wchar_t* value = nullptr;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    // A text the record lacks is left out of the object. The first flag changes only after an
    // entry is written, so a skipped name leaves no stray comma.
    if (!VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
      continue;
    out += std::string(first ? "" : ", ") + Json(name) + ": " + Json(value);
    first = false;
  }
  out += "}}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
