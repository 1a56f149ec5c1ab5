// The program's name and version: used by the version record, the version
// dialog and the README. Plain macros so that the resource compiler reads
// them too.
#pragma once

#define HAMINAGI_VERSION_NUMBERS 1, 1, 907, 0
#define HAMINAGI_VERSION_TEXT "1.01.0907"
#define HAMINAGI_VERSION_SHORT L"ver 1.01"
#define HAMINAGI_VERSION_BUILD L".0907"
#define HAMINAGI_RELEASE_DATE L"2002年9月7日に公開しました"
#define HAMINAGI_PRODUCT_NAME "ハミナギ"
#define HAMINAGI_INTERNAL_NAME "haminagi"
#define HAMINAGI_FILE_NAME "haminagi.exe"
#define HAMINAGI_DESCRIPTION "蚊の嫌う音をパソコンの内蔵スピーカーから発します。"

// The version record's language: Japanese, texts in UTF-16 (code page 1200).
// The block name is the two in hexadecimal, language first.
#define HAMINAGI_LANGUAGE 0x0411
#define HAMINAGI_CODE_PAGE 1200
#define HAMINAGI_VERSION_BLOCK "041104b0"

#ifndef RC_INVOKED
namespace hm {
// The title of every message box, the tray tooltip and the main window's caption.
inline constexpr wchar_t kProductName[] = L"" HAMINAGI_PRODUCT_NAME;
}  // namespace hm
#endif
