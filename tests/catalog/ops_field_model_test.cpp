/*
 * Checks an eight-position OPS code input model against keyboard, mouse and clipboard actions,
 * with no window. Each table case sets a start text and only then registers the counter, so the
 * start text is not counted. It then runs an action and compares three results: the shown form
 * with underscores for empty positions, the 0-based caret, and the number of change notifications.
 * ContinuationTest plays the window: its change handler searches a small catalog, empties the
 * field on a hit and hands the hit back. A probe then tells the field whether the characters typed
 * next still extend that code.
 */
#include "catalog/rules/ops_field_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalog/base/ops_code.h"

namespace {

using catalog::OpsFieldModel;

// Char also takes std::nullopt, used below for a key with no mapping; the cast keeps bytes above
// 0x7F from turning negative.
OpsFieldModel::Char ch(char c) { return static_cast<unsigned char>(c); }

// Each character goes through type() as its own keystroke, so typed separators meet the same skip
// and confirmation rules as keys.
void typeAll(OpsFieldModel& field, const std::string& text) {
  for (char c : text) field.type(ch(c));
}

// The caret moved by the arrow keys (a click behind the code would go to
// where typing goes on).
void caretTo(OpsFieldModel& field, int position) {
  // right() skips separators, so a separator index given as target ends one position past it. Case
  // names count positions from 1, the caret from 0.
  field.home(false);
  while (field.caret() < position) field.right(false);
}

std::vector<OpsFieldModel::Char> chars(const std::string& text) {
  std::vector<OpsFieldModel::Char> result;
  for (char c : text) result.push_back(ch(c));
  return result;
}

// start is set before onChange is registered, so notifications counts only what the action causes.
struct FieldCase {
  const char* name;
  std::string start;  // text set by code first
  std::function<void(OpsFieldModel&)> action;
  std::string shown;
  int caret;
  int notifications;
};

class OpsFieldRulesTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OpsFieldRulesTest, ActionGivesContentCaretAndNotifications) {
  OpsFieldModel field;
  field.setText(GetParam().start);
  int notifications = 0;
  field.onChange([&] { ++notifications; });
  GetParam().action(field);
  EXPECT_EQ(field.shownForm(), GetParam().shown);
  EXPECT_EQ(field.caret(), GetParam().caret);
  EXPECT_EQ(notifications, GetParam().notifications);
}

// The text form, with a blank in every input position.
const std::string kEmpty = " -   .  ";

// Typing "5" moves the caret past the hyphen and leaves a pending skip, so a following "-" only
// confirms it, with no notification. A second "-" is refused at the digit position, and "." jumps
// to index 6. Letters and a blank are refused at indexes 0 and 3. Index 4 takes letters, index 6
// any mappable character, and an underscore on an empty position only moves the caret. A selection
// is cleared first, which is one notification, and then the character is typed, a second one.
INSTANTIATE_TEST_SUITE_P(
    Typing, OpsFieldRulesTest,
    ::testing::Values(
        FieldCase{"WholeCode", kEmpty, [](auto& f) { typeAll(f, "59991b"); }, "5-999.1b", 8, 6},
        // A code typed as printed: each separator confirms the skip over it.
        FieldCase{"CodeTypedAsPrinted", kEmpty, [](auto& f) { typeAll(f, "8-918.01"); }, "8-918.01", 8, 6},
        FieldCase{"ConfirmedHyphenThenDigit", kEmpty, [](auto& f) { typeAll(f, "5-9"); }, "5-9__.__", 3, 2},
        FieldCase{"ConfirmsOnlyOnce", kEmpty, [](auto& f) { typeAll(f, "5--"); }, "5-___.__", 2, 1},
        // "5" then "." still jumps to 7, where a "-" is then entered.
        FieldCase{"DotAfterTheHyphenSkipJumps", kEmpty, [](auto& f) { typeAll(f, "5.-"); }, "5-___.-_", 7, 2},
        // Any other action between the skip and the separator ends the state.
        FieldCase{"ArrowEndsTheConfirmation", kEmpty,
                  [](auto& f) {
                    typeAll(f, "5999");
                    // Left lands on index 4 and right skips the dot back to 6, but the moves drop
                    // the pending skip, so "." is entered as a character: four notifications from
                    // the digits, one from it.
                    f.left(false);
                    f.right(false);
                    typeAll(f, ".");
                  },
                  "5-999.._", 7, 5},
        FieldCase{"ClickEndsTheConfirmation", kEmpty,
                  [](auto& f) {
                    typeAll(f, "5999");
                    // A click behind the code puts the caret where typing goes on, index 6, and
                    // still ends the pending skip.
                    f.clickAt(6);
                    typeAll(f, ".");
                  },
                  "5-999.._", 7, 5},
        FieldCase{"TextSetByCodeEndsTheConfirmation", kEmpty,
                  [](auto& f) {
                    typeAll(f, "5");
                    // The same text as now, so there is no notification. Yet the pending skip
                    // ends, and the "-" after it changes nothing.
                    f.setText("5-   .  ");
                    typeAll(f, "-");
                  },
                  "5-___.__", 2, 1},
        FieldCase{"FocusEndsTheConfirmation", kEmpty,
                  [](auto& f) {
                    typeAll(f, "5");
                    // type() returns false when the key is not taken: after the focus, "-" is a
                    // plain character at a digit position.
                    f.focusByMouse();
                    EXPECT_FALSE(f.type(ch('-')));
                  },
                  "5-___.__", 2, 1},
        FieldCase{"DotJumpsToPosition7", kEmpty, [](auto& f) { typeAll(f, "5."); }, "5-___.__", 6, 1},
        FieldCase{"HyphenJumpsToPosition3", kEmpty, [](auto& f) { typeAll(f, "-"); }, "_-___.__", 2, 0},
        FieldCase{"LetterAtPosition1Rejected", kEmpty, [](auto& f) { EXPECT_FALSE(f.type(ch('a'))); }, "_-___.__", 0, 0},
        FieldCase{"BlankAtPosition1Rejected", kEmpty, [](auto& f) { EXPECT_FALSE(f.type(ch(' '))); }, "_-___.__", 0, 0},
        FieldCase{"LetterAtPosition4Rejected", "5-   .  ", [](auto& f) { caretTo(f, 3); EXPECT_FALSE(f.type(ch('x'))); },
                  "5-___.__", 3, 0},
        FieldCase{"BlankAtPosition5Rejected", kEmpty, [](auto& f) { caretTo(f, 4); EXPECT_FALSE(f.type(ch(' '))); },
                  "_-___.__", 4, 0},
        FieldCase{"UmlautAtPosition5", kEmpty, [](auto& f) { caretTo(f, 4); f.type(0xE4); }, "_-__\xE4.__", 6, 1},
        FieldCase{"SharpSAtPosition5", kEmpty, [](auto& f) { caretTo(f, 4); f.type(0xDF); }, "_-__\xDF.__", 6, 1},
        FieldCase{"TimesSignAtPosition5Rejected", kEmpty, [](auto& f) { caretTo(f, 4); EXPECT_FALSE(f.type(0xD7)); },
                  "_-___.__", 4, 0},
        FieldCase{"SuperscriptDigitRejected", kEmpty, [](auto& f) { EXPECT_FALSE(f.type(0xB2)); }, "_-___.__", 0, 0},
        FieldCase{"UnmappableRejectedAtPosition7", kEmpty,
                  [](auto& f) { caretTo(f, 6); EXPECT_FALSE(f.type(std::nullopt)); }, "_-___.__", 6, 0},
        FieldCase{"AnyCharacterAtPosition7", kEmpty, [](auto& f) { caretTo(f, 6); typeAll(f, ".-"); }, "_-___..-", 8, 2},
        FieldCase{"UnderscoreOnEmptyPosition8", kEmpty, [](auto& f) { caretTo(f, 7); f.type(ch('_')); }, "_-___.__", 8, 0},
        FieldCase{"BlankOnEmptyPosition8", kEmpty, [](auto& f) { caretTo(f, 7); f.type(ch(' ')); }, "_-___._ ", 8, 1},
        FieldCase{"SameCharacterRetyped", "5-999.1b", [](auto& f) { f.type(ch('5')); }, "5-999.1b", 2, 0},
        FieldCase{"OnSeparatorDropped", "5-999.1b", [](auto& f) { f.clickAt(5); f.type(ch('7')); }, "5-999.1b", 6, 0},
        FieldCase{"BehindTheEndNothing", "5-999.1b", [](auto& f) { f.end(false); f.type(ch('7')); }, "5-999.1b", 8, 0},
        FieldCase{"OverSelectionTwoEdits", "5-999.1b", [](auto& f) { f.selectAll(); f.type(ch('7')); }, "7-___.__", 2, 2},
        FieldCase{"OverSelectionOfEmptyField", kEmpty, [](auto& f) { f.selectAll(); f.type(ch('7')); }, "7-___.__", 2, 1},
        FieldCase{"OverPartialSelection", "5-999.1b",
                  [](auto& f) { f.clickAt(3); f.right(true); f.right(true); f.type(ch('7')); }, "5-97_.1b", 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Backspace clears the input position before the caret, skipping a separator, and moves the caret
// there; at index 0 it does nothing. Delete clears the position under the caret and leaves the
// caret in place. Escape returns to the text held at focus time. In EscapeToFocusContent, "5"
// gives one notification and "6" typed over the keyboard selection gives two. Escape back to
// "5-___.__" adds one, four in all.
INSTANTIATE_TEST_SUITE_P(
    Editing, OpsFieldRulesTest,
    ::testing::Values(
        FieldCase{"BackspaceSkipsSeparator", "5-999.1b", [](auto& f) { f.clickAt(2); f.backspace(); }, "_-999.1b", 0, 1},
        FieldCase{"BackspaceAtPosition1", "5-999.1b", [](auto& f) { f.backspace(); }, "5-999.1b", 0, 0},
        FieldCase{"BackspaceBehindEnd", "5-999.1b", [](auto& f) { f.end(false); f.backspace(); }, "5-999.1_", 7, 1},
        FieldCase{"BackspaceOnEmptyPosition", kEmpty, [](auto& f) { caretTo(f, 3); f.backspace(); }, "_-___.__", 2, 0},
        FieldCase{"DeleteKeepsCaret", "5-999.1b", [](auto& f) { f.clickAt(3); f.deleteKey(); }, "5-9_9.1b", 3, 1},
        FieldCase{"DeleteOnEmptyPosition", kEmpty, [](auto& f) { f.deleteKey(); }, "_-___.__", 0, 0},
        FieldCase{"DeleteSelection", "5-999.1b", [](auto& f) { f.clickAt(1); f.right(true); f.right(true); f.deleteKey(); },
                  "5-__9.1b", 2, 1},
        FieldCase{"ArrowsSkipSeparators", "5-999.1b", [](auto& f) { f.right(false); }, "5-999.1b", 2, 0},
        FieldCase{"LeftSkipsSeparator", "5-999.1b", [](auto& f) { f.clickAt(6); f.left(false); }, "5-999.1b", 4, 0},
        FieldCase{"EscapeRestores", "5-999.1b", [](auto& f) { f.deleteKey(); f.backspace(); f.escape(); }, "5-999.1b", 0, 2},
        FieldCase{"EscapeWithoutEditNothing", "5-999.1b", [](auto& f) { f.clickAt(3); f.escape(); }, "5-999.1b", 3, 0},
        FieldCase{"EscapeToFocusContent", kEmpty,
                  [](auto& f) { typeAll(f, "5"); f.focusByKeyboard(); typeAll(f, "6"); f.escape(); }, "5-___.__", 0, 4},
        FieldCase{"CodeSetsSameTextSilently", kEmpty, [](auto& f) { f.clickAt(4); f.setText(" -   .  "); }, "_-___.__", 0, 0},
        FieldCase{"CodeSetsNewText", "5-999.1b", [](auto& f) { f.setText(" -   .  "); }, "_-___.__", 0, 1},
        FieldCase{"CutEmptiesSelection", "5-999.1b", [](auto& f) { f.selectAll(); EXPECT_EQ(f.cut(), "5-999.1b"); },
                  "_-___.__", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A paste sends one notification however many positions change, and none if nothing changes.
// Separators in the pasted text are optional, and characters past index 7 are dropped. A refused
// or unmappable character leaves its position empty while the rest go on, and positions behind the
// pasted part keep their content. The caret stops right behind the last pasted character, even on
// a separator, as "5" leaves it at 1.
INSTANTIATE_TEST_SUITE_P(
    Pasting, OpsFieldRulesTest,
    ::testing::Values(
        FieldCase{"WithSeparators", kEmpty, [](auto& f) { f.paste(chars("5-999.1b")); }, "5-999.1b", 8, 1},
        FieldCase{"WithoutSeparators", kEmpty, [](auto& f) { f.paste(chars("59991b")); }, "5-999.1b", 8, 1},
        FieldCase{"TooLong", kEmpty, [](auto& f) { f.paste(chars("5-999.1bxyz")); }, "5-999.1b", 8, 1},
        FieldCase{"PartEndsOnSeparator", kEmpty, [](auto& f) { f.paste(chars("5")); }, "5-___.__", 1, 1},
        FieldCase{"RejectedLeavesEmpty", "5-999.1b", [](auto& f) { f.paste(chars("a9")); }, "_-999.1b", 3, 1},
        FieldCase{"UnmappableLeavesEmpty", "5-999.1b",
                  [](auto& f) { f.clickAt(6); f.paste({std::nullopt, ch('c')}); }, "5-999._c", 8, 1},
        FieldCase{"KeepsLaterPositions", "5-999.1b", [](auto& f) { f.clickAt(2); f.paste(chars("12")); }, "5-129.1b", 4, 1},
        FieldCase{"SameContentSilent", "5-999.1b", [](auto& f) { f.paste(chars("5-999")); }, "5-999.1b", 5, 0},
        FieldCase{"OverSelection", "5-999.1b", [](auto& f) { f.selectAll(); f.paste(chars("8")); }, "8-___.__", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A click between filled positions stays where it is. A click in the empty stretch behind the
// code, or on the separator after it, goes to the first empty position after the code. In an empty
// field it goes to index 0, and a typed blank counts as empty here.
INSTANTIATE_TEST_SUITE_P(
    Clicking, OpsFieldRulesTest,
    ::testing::Values(
        FieldCase{"IntoTheEmptyFieldGoesToPosition1", kEmpty, [](auto& f) { f.clickAt(4); }, "_-___.__", 0, 0},
        FieldCase{"BehindTheCodeGoesWhereTypingGoesOn", "8-85 .  ", [](auto& f) { f.clickAt(7); }, "8-85_.__", 4, 0},
        FieldCase{"OnTheSeparatorAfterTheCode", "8-   .  ", [](auto& f) { f.clickAt(1); }, "8-___.__", 2, 0},
        FieldCase{"TypedBlankCountsAsEmpty", kEmpty,
                  [](auto& f) {
                    caretTo(f, 7);
                    // The blank is entered and notified, yet the click below treats the field as
                    // empty.
                    f.type(ch(' '));
                    f.clickAt(7);
                  },
                  "_-___._ ", 0, 1},
        FieldCase{"BetweenFilledPositionsStays", "8-8 4.  ", [](auto& f) { f.clickAt(3); }, "8-8_4.__", 3, 0},
        FieldCase{"ThenTypingFillsTheCode", kEmpty, [](auto& f) { f.clickAt(6); typeAll(f, "8-854.2"); }, "8-854.2_", 7, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Leading blanks, tabs, line ends and the non-breaking space are skipped. The paste stops at the
// first tab, blank or line end after the code, so only the first cell or line arrives. A text of
// blanks alone changes nothing and notifies nothing.
INSTANTIATE_TEST_SUITE_P(
    PastingCopiedText, OpsFieldRulesTest,
    ::testing::Values(
        FieldCase{"BlankBefore", kEmpty, [](auto& f) { f.paste(chars(" 8-810.w2")); }, "8-810.w2", 8, 1},
        FieldCase{"BlanksAndLineEndAround", kEmpty, [](auto& f) { f.paste(chars("\t 8-854.2 \r\n")); }, "8-854.2_", 7, 1},
        FieldCase{"NonBreakingSpaceBefore", kEmpty, [](auto& f) { f.paste({0xA0, ch('8'), ch('8'), ch('5'), ch('4')}); },
                  "8-854.__", 5, 1},
        FieldCase{"FirstCellOfARow", kEmpty, [](auto& f) { f.paste(chars("8-854.2\t5-820.00")); }, "8-854.2_", 7, 1},
        FieldCase{"FirstLineOfSeveral", kEmpty, [](auto& f) { f.paste(chars("\r\n 8-854.2\n5-820")); }, "8-854.2_", 7, 1},
        FieldCase{"OnlyBlanks", "5-999.1b", [](auto& f) { f.paste(chars(" \t\r\n")); }, "5-999.1b", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The field after a hit, with a made-up catalog in place of the window: a
// code is found when a line equals or covers it; the change handler empties
// the field on a hit and tells the field, as the window does.
class ContinuationTest : public ::testing::Test {
 protected:
  // The handler also runs for the change its own setText causes; the empty text then logs no hit.
  ContinuationTest() {
    field.onChange([this] {
      ++notifications;
      const std::string code = catalog::ops_code::searchCode(field.text());
      if (const int line = find(code); line != -1) {
        log.push_back("hit " + std::to_string(line));
        field.setText(OpsFieldModel::kEmptyText);
        // rememberHit gives the field the code and its line, from which the probe below judges the
        // next typed characters.
        field.rememberHit(code, line);
      }
    });
    // The probe answers Found with the covering line, Open while some line could still cover a
    // longer code, and Nothing otherwise. The second callback receives the code of a longer line
    // reached by continuing.
    field.onContinuation(
        [this](const std::string& code) -> OpsFieldModel::ProbeResult {
          if (const int line = find(code); line != -1) return {OpsFieldModel::Probe::Found, line};
          for (const std::string& line : lines)
            if (catalog::ops_code::couldCoverLonger(line, code)) return {OpsFieldModel::Probe::Open, -1};
          return {OpsFieldModel::Probe::Nothing, -1};
        },
        [this](const std::string& code) { log.push_back("show " + code); });
  }

  // First covering line or -1, so line order decides between several covering lines.
  int find(const std::string& code) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (catalog::ops_code::covers(lines[i], code)) return static_cast<int>(i);
    return -1;
  }

  // 8-854 and 8-854.21 share a beginning, 1-100.0 and 1-100.1 differ only in the last digit, and
  // 8-825.* covers longer codes through its star.
  const std::vector<std::string> lines = {"8-825.*", "8-854", "8-854.21", "1-100.0", "1-100.1"};
  OpsFieldModel field;
  int notifications = 0;
  std::vector<std::string> log;
};

struct ContinuationCase {
  const char* name;
  std::function<void(OpsFieldModel&)> action;
  std::string shown;
  int notifications;
  std::vector<std::string> log;
};

class ContinuationCases : public ContinuationTest, public ::testing::WithParamInterface<ContinuationCase> {};

TEST_P(ContinuationCases, FullCodeEndsWhereItsSearchEnds) {
  GetParam().action(field);
  EXPECT_EQ(field.shownForm(), GetParam().shown);
  EXPECT_EQ(notifications, GetParam().notifications);
  EXPECT_EQ(log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, ContinuationCases,
    ::testing::Values(
        // Found at seven characters; the eighth is taken silently.
        ContinuationCase{"SameLineTakesTheCharacter", [](auto& f) { typeAll(f, "8-825.10"); }, "_-___.__", 6, {"hit 0"}},
        // A code of its own at five characters, a longer line after it; the
        // separator is skipped as in the field.
        ContinuationCase{"LongerCodeShowsItsLine", [](auto& f) { typeAll(f, "885421"); }, "_-___.__", 5,
                         {"hit 1", "show 8-854.21"}},
        ContinuationCase{"LongerCodeTypedWithSeparator", [](auto& f) { typeAll(f, "8-854.21"); }, "_-___.__", 5,
                         {"hit 1", "show 8-854.21"}},
        // Nothing can follow: the character starts the next code.
        ContinuationCase{"NextCodeStartsAfresh", [](auto& f) { typeAll(f, "1-100.01-100.1"); }, "_-___.__", 12,
                         {"hit 3", "hit 4"}},
        ContinuationCase{"ClickEndsIt", [](auto& f) { typeAll(f, "1-100.0"); f.clickAt(3); typeAll(f, "1"); },
                         "1-___.__", 7, {"hit 3"}},
        ContinuationCase{"BackspaceEndsIt", [](auto& f) { typeAll(f, "8-825.1"); f.backspace(); typeAll(f, "0"); },
                         "0-___.__", 7, {"hit 0"}},
        ContinuationCase{"TextSetByCodeEndsIt",
                         [](auto& f) { typeAll(f, "8-825.1"); f.setText(" -   .  "); typeAll(f, "0"); }, "0-___.__", 7,
                         {"hit 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text set by code still runs the handler and logs the hit, but continuing() stays false, so the
// next "0" begins a new code.
TEST_F(ContinuationTest, HitOfATextSetByCodeStartsNothing) {
  field.setText("8-825.1 ");
  EXPECT_EQ(log, (std::vector<std::string>{"hit 0"}));
  EXPECT_FALSE(field.continuing());
  typeAll(field, "0");
  EXPECT_EQ(field.shownForm(), "0-___.__");
}

// The underscore on empty index 6 only moves the caret, so x lands on index 7 and the text keeps
// blanks for empty positions.
TEST(OpsFieldModel, TextFormHasBlanksForEmptyPositions) {
  OpsFieldModel field;
  EXPECT_EQ(field.text(), " -   .  ");
  EXPECT_EQ(field.shownForm(), "_-___.__");
  caretTo(field, 6);
  typeAll(field, "_x");
  EXPECT_EQ(field.text(), " -   . x");
}

// The handler empties the field within the third keystroke's change. The caret goes back to index
// 0 and edited() is false again.
TEST(OpsFieldModel, SearchThatEmptiesTheFieldLeavesTheCaretOnPosition1) {
  OpsFieldModel field;
  field.onChange([&] {
    if (field.text() == "5-99 .  ") field.setText(" -   .  ");
  });
  typeAll(field, "599");
  EXPECT_EQ(field.shownForm(), "_-___.__");
  EXPECT_EQ(field.caret(), 0);
  EXPECT_FALSE(field.edited());
}

// Keyboard focus selects all eight characters, so copy() returns the whole text.
TEST(OpsFieldModel, FocusByKeyboardSelectsEverything) {
  OpsFieldModel field;
  field.setText("5-999.1b");
  field.focusByKeyboard();
  EXPECT_EQ(field.selectionStart(), 0);
  EXPECT_EQ(field.selectionEnd(), 8);
  EXPECT_EQ(field.copy(), "5-999.1b");
}

}  // namespace
