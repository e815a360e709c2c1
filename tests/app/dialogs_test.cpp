// Test answers to the program's dialogs: a fixture's answers stand while it
// lives, a nested one replaces only what it names, and each puts back what
// was there before it.

#include <gtest/gtest.h>

#include "app/dialogs.h"

namespace {

TEST(DialogAnswers, NestedAnswersReplaceWhatTheyNameAndRestoreTheOnesBefore) {
  std::vector<QString> errors;
  const app::dialogs::TestAnswers outer({.error = [&](const QString&, const QString& text) { errors.push_back(text); },
                                         .question = [](const QString&) { return true; }});
  {
    const app::dialogs::TestAnswers inner({.question = [](const QString&) { return false; },
                                           .saveFile = [](const QString& proposed) { return proposed + QLatin1Char('!'); }});
    EXPECT_FALSE(app::dialogs::question(nullptr, QStringLiteral("Schreiben?")));
    EXPECT_EQ(app::dialogs::saveFile(nullptr, {}, QStringLiteral("a.xlsx"), {}), QStringLiteral("a.xlsx!"));
    app::dialogs::error(QStringLiteral("Tarvelo"), QStringLiteral("innen"));
  }
  EXPECT_TRUE(app::dialogs::question(nullptr, QStringLiteral("Schreiben?"))) << "the outer answer is back";
  app::dialogs::error(QStringLiteral("Tarvelo"), QStringLiteral("au\u00DFen"));
  EXPECT_EQ(errors, (std::vector<QString>{QStringLiteral("innen"), QStringLiteral("au\u00DFen")}))
      << "the inner answers left the error box to the outer ones";
}

}  // namespace
