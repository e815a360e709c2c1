// Printed lines into one text, and the rule for a word broken at a line end.

#include <gtest/gtest.h>

#include "annex/text_joining.h"
#include "catalog/base/errors.h"

namespace {

// learn takes texts as the annexes print them unbroken, and join then puts broken lines together,
// preferring the learned form with its hyphen kept or dropped.
TEST(TextJoining, ABrokenWordTakesTheFormTheAnnexesPrintElsewhere) {
  annex::TextJoiner joiner;
  // Both "Thrombozytenkonzentrat" and "Thrombozyten-Konzentrat" are learned, so that pair cannot
  // settle the later case.
  joiner.learn({"Gabe von Prothrombinkomplex, parenteral", "Human-Immunglobulin, spezifisch",
                "zwei Medikamente-freisetzende Ballons", "Thrombozytenkonzentrat und Thrombozyten-Konzentrat"});
  struct Case {
    annex::PrintedLines lines;
    std::string joined;
  };
  // "Human-" before "Immunglobulin" keeps its hyphen because that form was learned.
  // "Anti-koagulation" loses it before a small letter. A next line opening with und, oder, bzw. or
  // sowie keeps the hyphen and the space.
  const std::vector<Case> cases = {
      {{"Gabe von Prothrombin-", "komplex, parenteral"}, "Gabe von Prothrombinkomplex, parenteral"},
      {{"Gabe von Human-", "Immunglobulin"}, "Gabe von Human-Immunglobulin"},
      // Another ending and another letter case count as the same form.
      {{"mehr medikamente-", "freisetzenden Ballons"}, "mehr medikamente-freisetzenden Ballons"},
      // Neither form printed: the hyphen stays before a capital or digit.
      {{"Prä-ECMO-", "Therapie"}, "Prä-ECMO-Therapie"},
      {{"Anti-", "koagulation"}, "Antikoagulation"},
      {{"C1-", "2 mg"}, "C1-2 mg"},
      // Both forms printed: the same rule decides.
      {{"Thrombozyten-", "konzentrat"}, "Thrombozytenkonzentrat"},
      {{"Links-", "und rechtsventrikul\xE4re"}, "Links- und rechtsventrikul\xE4re"},
      {{"Fremdk\xF6rper-", "oder Thrombektomie"}, "Fremdk\xF6rper- oder Thrombektomie"},
      {{"Gelenk-", "und/oder Knochenersatz"}, "Gelenk- und/oder Knochenersatz"},
      {{"Hand-", "bzw. Fu\xDF" "chirurgie"}, "Hand- bzw. Fu\xDF" "chirurgie"},
      {{"Haut-", "sowie Weichteilersatz"}, "Haut- sowie Weichteilersatz"},
      // A dash on its own is no broken word; blanks collapse, ";" becomes ",".
      {{"ZE13.12 -", "ZE13.16"}, "ZE13.12 - ZE13.16"},
      {{"  a;  b ", "", " c"}, "a, b c"},
  };
  for (const Case& each : cases) EXPECT_EQ(joiner.join(each.lines, "ZE"), each.joined) << each.joined;
}

TEST(TextJoining, EveryJoinIsReportedOnceWithWhereItWasFirstMade) {
  annex::TextJoiner joiner;
  joiner.learn({"Prothrombinkomplex"});
  // The same break joined twice yields one report entry, naming its first place followed by ",
  // ..."; entries follow the order of the first joins.
  joiner.join({"Prothrombin-", "komplex"}, "ZE30");
  joiner.join({"Prothrombin-", "komplex"}, "ZE31");
  joiner.join({"Anti-", "koagulation"}, "ZE32");
  EXPECT_EQ(joiner.joins(), (std::vector<std::string>{"Prothrombin-|komplex -> Prothrombinkomplex (ZE30, ...)",
                                                      "Anti-|koagulation -> Antikoagulation (ZE32)"}));
}

// The joins the printed forms leave open are listed with every place; a
// decision overrides the rule, also where the forms would decide.
TEST(TextJoining, DoubtfulJoinsAreListedAndDecisionsOverrideEveryRule) {
  // A choice is the text before the break, the text after it, and whether the hyphen stays.
  annex::JoinChoices choices;
  choices.set({"autoimmun-", "entz\xFCndlicher", true});
  choices.set({"Prothrombin-", "komplex", true});
  annex::TextJoiner joiner(choices);
  joiner.learn({"Prothrombinkomplex", "Anti-Thrombin und Antithrombin"});
  // The decision matches despite the brackets here and the capitals in the next call, and the
  // result keeps the printed brackets and letter case.
  EXPECT_EQ(joiner.join({"(autoimmun-", "entz\xFCndlicher)"}, "Anlage 5, ZE2012-25, 1-942.1"),
            "(autoimmun-entz\xFCndlicher)");
  EXPECT_EQ(joiner.join({"infektiologischer/AUTOIMMUN-", "Entz\xFCndlicher"}, "Anlage 5, ZE2012-25, 1-942.3"),
            "infektiologischer/AUTOIMMUN-Entz\xFCndlicher");
  // The decision keeps the hyphen, so the learned "Prothrombinkomplex" is overruled.
  EXPECT_EQ(joiner.join({"Prothrombin-", "komplex"}, "Anlage 2, ZE30"), "Prothrombin-komplex");
  EXPECT_EQ(joiner.join({"Anti-", "koagulation"}, "Anlage 5, ZE32"), "Antikoagulation");
  // Both "Anti-Thrombin" and "Antithrombin" were learned, so the rule decides, and the join is
  // doubtful just like the unlearned "Anti-koagulation".
  EXPECT_EQ(joiner.join({"Anti-", "thrombin"}, "Anlage 5, ZE33"), "Antithrombin");
  struct Expected {
    std::string line;
    bool decided;
    std::string places;
  };
  // Doubtful joins come in the order of first use, decided ones included, and a join made at two
  // places lists both, separated by "; ".
  const std::vector<Expected> expected = {
      {"autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher", true,
       "Anlage 5, ZE2012-25, 1-942.1; Anlage 5, ZE2012-25, 1-942.3"},
      {"Prothrombin-|komplex -> Prothrombin-komplex", true, "Anlage 2, ZE30"},
      {"Anti-|koagulation -> Antikoagulation", false, "Anlage 5, ZE32"},
      {"Anti-|thrombin -> Antithrombin", false, "Anlage 5, ZE33"},
  };
  const std::vector<annex::DoubtfulJoin>& doubtful = joiner.doubtfulJoins();
  ASSERT_EQ(doubtful.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(doubtful[i].choice.line(), expected[i].line);
    EXPECT_EQ(doubtful[i].decided, expected[i].decided) << expected[i].line;
    EXPECT_EQ(doubtful[i].places, expected[i].places) << expected[i].line;
  }
}

// A decisions file takes the report's join lines as they stand.
TEST(JoinChoices, AFileOfReportLinesIsReadAndWrittenBack) {
  // Comment and blank lines are skipped and both line ends are accepted; places in brackets and
  // the "[Regel]" tag are ignored, and a trailing comma is taken off both sides.
  const annex::JoinChoices choices = annex::parseJoinChoices(
      "# gew\xE4hlt 2012\r\n"
      "autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher (Anlage 5, ZE2012-25, 1-942.1) [Regel]\r\n"
      "\r\n"
      "Prothrombin-|komplex, -> Prothrombinkomplex,\n",
      "Trennungen.txt");
  // Lookups ignore a leading bracket and letter case.
  ASSERT_NE(choices.find("(Autoimmun-", "entz\xFCndlicher)"), nullptr);
  EXPECT_TRUE(choices.find("autoimmun-", "entz\xFCndlicher")->keepHyphen);
  ASSERT_NE(choices.find("Prothrombin-", "komplex"), nullptr);
  EXPECT_FALSE(choices.find("Prothrombin-", "komplex")->keepHyphen);
  EXPECT_EQ(choices.find("Anti-", "koagulation"), nullptr);
  // text() writes the decisions back as bare join lines, each ended by CRLF.
  EXPECT_EQ(choices.text(),
            "autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher\r\nProthrombin-|komplex -> Prothrombinkomplex\r\n");
  // The same decisions saved as UTF-8 by an editor.
  const annex::JoinChoices utf8 =
      annex::parseJoinChoices("\xEF\xBB\xBF" "autoimmun-|entz\xC3\xBCndlicher -> autoimmunentz\xC3\xBCndlicher\n", "j.txt");
  ASSERT_NE(utf8.find("autoimmun-", "entz\xFCndlicher"), nullptr);
  EXPECT_FALSE(utf8.find("autoimmun-", "entz\xFCndlicher")->keepHyphen);
}

TEST(JoinChoices, ALineThatIsNoDecisionIsRefusedWithItsNumber) {
  const std::string example = " ist keine Trennung (etwa \x84" "autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher\x93)";
  struct Case {
    std::string text, message;
  };
  // Refused are a line with no join, a result that is not the two parts joined with or without the
  // hyphen, and a first part without a hyphen; line numbers count from 1.
  const std::vector<Case> cases = {
      {"a-|b -> a-b\nGelenk und oder\n", "Datei \x84j.txt\x93: Zeile 2: \x84Gelenk und oder\x93" + example},
      {"a-|b -> ab-c\n", "Datei \x84j.txt\x93: Zeile 1: \x84" "a-|b -> ab-c\x93" + example},
      {"a|b -> ab\n", "Datei \x84j.txt\x93: Zeile 1: \x84" "a|b -> ab\x93" + example},
  };
  for (const Case& each : cases) {
    try {
      annex::parseJoinChoices(each.text, "j.txt");
      // Reaching this line means the text was accepted; the failure shows which case.
      ADD_FAILURE() << each.text;
    } catch (const catalog::Error& error) {
      EXPECT_EQ(std::string(error.what()), each.message);
    }
  }
}

}  // namespace
