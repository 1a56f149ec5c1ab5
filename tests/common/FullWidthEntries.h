// Text with full-width digits put into the settings dialog's number fields,
// as a Japanese input method gives it, and what the user then sees and gets.
// The native tests put the whole text in at once; the Windows tests paste it,
// store it in the settings file and type it key by key into real fields.
#pragma once

namespace hm::testing {

struct FullWidthEntry {
  const char* field;
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* text;
  // The whole text at once (pasted, or stored in the settings file): the
  // field's text afterwards, which is also what a save writes, and whether
  // the field's warning came first.
  const wchar_t* shown;
  bool warned;
  // Typed key by key over the field's selected designed text; nullptr where
  // typing cannot give the text (a frequency field refuses its first digit).
  const wchar_t* typed;
  bool typedWarned;
};

// With "," as the thousands separator. The designed texts: Text1 "3" (its
// default is 1), Text6 and Text4 "1", Text2 "6000", Text3 "9000".
inline constexpr FullWidthEntry kFullWidthEntries[] = {
    {"Text1", L"HaminagiMode", L"HnInterval", L"５", L"5", false, L"5", false},
    {"Text6", L"HaminagiMode", L"HnTime", L"１０", L"10", false, L"10", false},
    {"Text2", L"HaminagiMode", L"HnFrequencyStart", L"６，０００", L"6,000", false, nullptr, false},
    {"Text3", L"HaminagiMode", L"HnFrequencyEnd", L"6，000", L"6,000", false, nullptr, false},
    // Typed, the letter is not taken: only digits can be typed.
    {"Text4", L"SattyuMode", L"StTime", L"５a", L"1", true, L"5", false},
    // A digit of another script (Arabic-Indic five) is no digit here.
    {"Text1", L"HaminagiMode", L"HnInterval", L"\u0665", L"1", true, L"3", false},
};

}  // namespace hm::testing
