// What reaches a user from the program: an exception's text in German,
// and cells that a spreadsheet cannot take as formulas.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "catalog/base/errors.h"
#include "catalog/base/spreadsheet_text.h"

namespace {

// One case: the name becomes the test's suffix, raise throws, and told is the text the user must
// get.
struct Thrown {
  const char* name;
  std::function<void()> raise;
  std::string told;
};

class UserText : public testing::TestWithParam<Thrown> {};

TEST_P(UserText, IsTheProgramsOwnGermanText) {
  try {
    GetParam().raise();
    // Reached only if raise returns, so a case that throws nothing fails here instead of passing
    // silently.
    FAIL() << "nothing thrown";
  } catch (const std::exception& error) {
    // A catalog::Error's text passes unchanged, system_error codes become German texts in either
    // category, and any other library text, even a readable one, becomes the same "Unbekannter
    // Fehler".
    EXPECT_EQ(catalog::userText(error), GetParam().told);
  }
}

// Case names must be unique and letters, digits or underscores only, because they become parameter
// test names.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, UserText,
    testing::Values(
        Thrown{"CatalogError", [] { throw catalog::Error("Datei \x84x\x93 fehlt"); }, "Datei \x84x\x93 fehlt"},
        Thrown{"OutOfMemory", [] { throw std::bad_alloc(); },
               "Nicht gen\xFCgend Arbeitsspeicher; der Vorgang wurde abgebrochen"},
        Thrown{"MissingFile", [] { throw std::system_error(ENOENT, std::generic_category(), "open"); },
               "Datei oder Verzeichnis nicht gefunden"},
        Thrown{"NoPermission", [] { throw std::system_error(EACCES, std::system_category()); }, "Keine Berechtigung"},
        Thrown{"LibraryText", [] { throw std::runtime_error("Permission denied"); }, "Unbekannter Fehler"},
        Thrown{"TooLong", [] { throw std::length_error("vector::_M_realloc_insert"); }, "Unbekannter Fehler"}),
    [](const testing::TestParamInfo<Thrown>& info) { return info.param.name; });

TEST(SpreadsheetText, FormulaStartsGetAnApostropheSignedNumbersDoNot) {
  // Only a cell starting with =, +, @ or - is guarded, and not when the whole cell is a signed
  // German number: "-5,00" stays, "-Abschlag" gets the apostrophe.
  const std::vector<std::pair<std::string, std::string>> cells = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1+2", "'+1+2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"-Abschlag", "'-Abschlag"},
      {"-5,00", "-5,00"},
      {"+11,5", "+11,5"},
      {"+1.234,50", "+1.234,50"},
      {"Dialyse = 3", "Dialyse = 3"},
      {"", ""},
  };
  for (const auto& [cell, guarded] : cells) EXPECT_EQ(catalog::guardedAgainstFormula(cell), guarded) << cell;
}

}  // namespace
