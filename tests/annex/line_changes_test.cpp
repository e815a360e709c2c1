// What an import really changes in a file: the year's lines matched whole,
// then by the fields that name them.

#include <gtest/gtest.h>

#include "annex/line_changes.h"
#include "annex/year_replacement.h"
#include "temporary_folder.h"

namespace {

// The expected counts are given in the order before, after, added, changed, unchanged, dropped, an
// order that every case's numbers fit.
struct Case {
  const char* name;
  std::string old;
  std::vector<std::string> lines;
  annex::LineChanges expected;
};

class YearLineChanges : public ::testing::TestWithParam<Case> {};

TEST_P(YearLineChanges, AreCountedPerLine) {
  const Case& given = GetParam();
  // The year's lines as the import finds them in the file.
  const annex::Replacement replaced = annex::replaceYearLines(given.old, "2012", given.lines);
  // Only the lines removed for 2012 are compared with the new ones; the 2011 and 2013 lines never
  // enter the counts.
  const annex::LineChanges changes = annex::yearLineChanges(replaced.removedLines, given.lines, 4);
  const annex::LineChanges& expected = given.expected;
  EXPECT_EQ(changes.before, expected.before);
  EXPECT_EQ(changes.after, expected.after);
  EXPECT_EQ(changes.added, expected.added);
  EXPECT_EQ(changes.changed, expected.changed);
  EXPECT_EQ(changes.unchanged, expected.unchanged);
  EXPECT_EQ(changes.dropped, expected.dropped);
  // Unchanged lines alone make no change, so any() must follow added, changed and dropped only.
  EXPECT_EQ(changes.any(), expected.added + expected.changed + expected.dropped > 0);
}

const std::string kOther = "2011;BE;ZE01;ZE01.01;D;1,00;8-854.2;;\r\n2013;BE;ZE01;ZE01.01;D;3,00;8-854.2;;\n";

// A new amount keeps ZE01's naming fields and counts as changed, while ZE03 gone and ZE04 new
// count as dropped and added. The same two lines in another order, with other line ends, are
// unchanged. "20121", or a 2012 in the second field, is not the year. A doubled old line matches
// the single new one once and leaves one dropped.
INSTANTIATE_TEST_SUITE_P(
    Import, YearLineChanges,
    ::testing::Values(
        Case{"a new year", kOther, {"2012;BE;ZE01;ZE01.01;D;2,00;8-854.2;;"}, {0, 1, 1, 0, 0, 0}},
        Case{"the same lines in another order, other line ends",
             "2012;BE;ZE02;ZE02.01;E;4,00;;;\n" + kOther + "2012;BE;ZE01;ZE01.01;D;2,00;8-854.2;;\r\n",
             {"2012;BE;ZE01;ZE01.01;D;2,00;8-854.2;;", "2012;BE;ZE02;ZE02.01;E;4,00;;;"},
             {2, 2, 0, 0, 2, 0}},
        Case{"a new amount is one changed line, a new ZE an added one, a gone one dropped",
             kOther + "2012;BE;ZE01;ZE01.01;D;2,00;8-854.2;;\r\n2012;BE;ZE03;ZE03.01;F;5,00;;;\r\n",
             {"2012;BE;ZE01;ZE01.01;D;2,50;8-854.2;;", "2012;BE;ZE04;ZE04.01;G;6,00;;;"},
             {2, 2, 1, 1, 0, 1}},
        Case{"a year's name inside another line is not the year", "20121;x\n;2012;x\n", {}, {0, 0, 0, 0, 0, 0}},
        Case{"twice the same line counts twice", "2012;BE;ZE01;;G;;;;\n2012;BE;ZE01;;G;;;;\n",
             {"2012;BE;ZE01;;G;;;;"}, {2, 1, 0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return testing_support::caseName(info.index, info.param.name); });

}  // namespace
