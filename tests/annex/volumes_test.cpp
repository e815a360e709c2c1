/*
 * Checks that every form of a volumes export yields the same code-to-count result, and that bad
 * input raises catalog::Error with the exact message naming the file. The helper counted turns a
 * Volumes into one comparable string. The parametrised cases and the bad-file cases feed
 * annex::volumesOf with text held in memory. Only the missing-file test goes through
 * annex::readVolumes and a real path.
 */
#include "annex/volumes_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/base/errors.h"
#include "temporary_folder.h"

namespace {

// Each code from codes() is joined with its count, formatted by catalog::formatAmount, and every
// pair ends with a space. One EXPECT_EQ then checks code order and amounts together. countOf's
// result is dereferenced unchecked, so every listed code must have a count.
std::string counted(const catalog::Volumes& volumes) {
  std::string text;
  for (const std::string& code : volumes.codes())
    text += code + "=" + catalog::formatAmount(*volumes.countOf(code)) + " ";
  return text;
}

struct FormCase {
  const char* name;
  std::string data;
};

// Prints only the case's name, so gtest reports a failing parameter by name rather than by its raw
// bytes.
std::ostream& operator<<(std::ostream& out, const FormCase& c) { return out << c.name; }

class VolumesForms : public ::testing::TestWithParam<FormCase> {};

// Every form a controller's export takes gives the same counts.
TEST_P(VolumesForms, GiveTheSameCounts) {
  // Amounts come back formatted with two decimals, so input "2,5" must read as "2,50". In
  // ACodeTwice, ZE01's 10 and 2 must add up to the single "12,00".
  EXPECT_EQ(counted(annex::volumesOf(GetParam().data, "Mengen.csv")), "ZE01=12,00 ZE130.01=2,50 ");
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumesForms,
    ::testing::Values(FormCase{"Semicolon", "ZE;Anzahl\r\nZE01;12\r\nZE130.01;2,5\r\n"},
                      FormCase{"Comma", "ZE,Bezeichnung,Menge\nZE01,Dialyse,12\nZE130.01,\"Hyper, thermie\",\"2,5\"\n"},
                      FormCase{"Tab", "Fälle\tZE\n12\tZE01\n2,5\tZE130.01\n"},
                      FormCase{"Utf8Bom", "\xEF\xBB\xBFZE-Kode;F\xC3\xA4lle\nZE01;12\nZE130.01;2,5\n"},
                      FormCase{"Windows1252", "ZE;F\xE4lle\nZE01;12\nZE130.01;2,5\n"},
                      FormCase{"TitleRowsAndBlankLines", "Mengen 2025;;\n;;\nZE;Anzahl;\nZE01;12;\n;;\nZE130.01;2,5;\n"},
                      FormCase{"ACodeTwice", "ZE;Anzahl\nZE01;10\nZE01;2\nZE130.01;2,50\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Volumes, BadFilesAreRefusedNamingTheFileAndLine) {
  struct Case {
    std::string data;
    std::string message;
  };
  // Each message is compared byte for byte. A literal is split after a hex escape wherever the
  // next character is a hex digit, as with "3" or "A", so the escape stops there.
  const Case cases[] = {
      {"ZE;Anzahl\nZE01;zwölf\n", "Datei \x84Mengen.csv\x93: Zeile 2: \x84zw\xF6lf\x93 ist keine Anzahl"},
      {"ZE;Anzahl\nZE01;-3\n", "Datei \x84Mengen.csv\x93: Zeile 2: \x84-3\x93 ist keine Anzahl"},
      {"ZE;Anzahl\n;3\n", "Datei \x84Mengen.csv\x93: Zeile 2: Anzahl \x84" "3\x93 ohne ZE"},
      {"Kode;Zahl\nZE01;3\n",
       "Datei \x84Mengen.csv\x93: keine Kopfzeile mit den Spalten \x84ZE\x93 und \x84" "Anzahl\x93 gefunden"},
      {"", "Datei \x84Mengen.csv\x93: Datei ist leer"},
  };
  for (const Case& c : cases) {
    try {
      annex::volumesOf(c.data, "Mengen.csv");
      // Reached only if the input was accepted. The failure is recorded and the loop goes on to
      // the remaining cases.
      ADD_FAILURE() << "accepted: " << c.data;
    } catch (const catalog::Error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(Volumes, AMissingFileIsNamed) {
  testing_support::TemporaryFolder folder;
  try {
    // The file is never written into the folder, so the path does not exist.
    annex::readVolumes((folder.path() / "fehlt.csv").string());
    ADD_FAILURE();
  } catch (const catalog::Error& error) {
    // Only requires the file name to appear somewhere in the message, not the full wording.
    EXPECT_NE(std::string(error.what()).find("fehlt.csv"), std::string::npos) << error.what();
  }
}

}  // namespace
