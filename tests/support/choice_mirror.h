#pragma once
// What the main window shows of its choice, and what a choice run without
// a window answers, in the same shape: year, kind, group, ZE, amount
// caption, OPS field text, then the detail boxes (group description, ZE
// descriptions, group footnotes, group codes, ZE footnotes, ZE codes), each
// box's lines joined. Tests and the window fuzzer compare the two.

#include <string>
#include <vector>

#include "app/window/tform1.h"
#include "catalog/rules/choice.h"

namespace testing_support {

inline std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

template <typename Texts>
std::string joinedTexts(const Texts& texts) {
  std::vector<std::string> lines;
  for (const auto& text : texts) lines.emplace_back(text);
  return joinedLines(lines);
}

inline std::vector<std::string> shownByTheWindow(const TForm1& form) {
  std::vector<std::string> shown{form.yearBox()->text(), std::string(form.kindSelector()->kindCode()),
                                 form.groupBox()->text(),  form.zeBox()->text(),
                                 form.amount()->caption(),  form.opsField()->opsText()};
  for (const app::DetailBox* box :
       {form.groupDescription(), form.zeDescription(), form.groupFootnotes(), form.groupCodes(), form.zeFootnotes(), form.zeCodes()})
    shown.push_back(joinedLines(box->lineTexts()));
  return shown;
}

inline std::vector<std::string> shownByTheChoice(const catalog::Choice& choice) {
  const catalog::ChoiceDetails& details = choice.details;
  std::vector<std::string> shown{choice.year, std::string(catalog::kindCodeOf(choice.kind)), choice.group,
                                 choice.ze,   choice.amount,                                 choice.opsField};
  shown.push_back(details.groupLine ? joinedLines({std::string(details.groupLine->description)}) : std::string());
  std::vector<std::string> zeDescriptions;
  for (const auto line : details.zeLines) zeDescriptions.emplace_back(line.description);
  shown.push_back(joinedLines(zeDescriptions));
  shown.push_back(joinedTexts(details.groupFootnotes));
  shown.push_back(joinedTexts(details.groupCodes));
  shown.push_back(joinedTexts(details.zeFootnotes));
  shown.push_back(joinedTexts(details.zeCodes));
  return shown;
}

}  // namespace testing_support
