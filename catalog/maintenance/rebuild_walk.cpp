#include "catalog/maintenance/rebuild_walk.h"

#include "catalog/tables/assignment_collector.h"
#include "catalog/files/column.h"
#include "catalog/check/check.h"
#include "catalog/rules/choice.h"
#include "catalog/rules/choice_events.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/files/file_reading.h"
#include "catalog/files/lines.h"
#include "catalog/base/keys.h"

namespace catalog {
namespace {

// The walk's view of the chain: after each ZE's detail step, the codes the
// detail boxes would show.
class Walk : public ChoiceView {
 public:
  Walk(const Catalog& catalog, std::size_t byteLimit)
      : catalog_(catalog), choice_(catalog), events_(choice_, this, ChoiceEvents::DetailLines::Skip),
        byteLimit_(byteLimit) {}

  // Start-up: the current year's text, the first kind, an empty group box,
  // then the cascade, which collects nothing yet.
  void startIn(std::string_view currentYear) {
    choice_.year = std::string(currentYear);
    choice_.kind = Kind::Federal;
    choice_.group.clear();
    events_.fillGroups();
  }

  std::unique_ptr<AssignmentCollector> walkEverything() {
    collecting_ = true;
    const std::vector<std::string> years = catalog_.yearsLastFirst();
    for (auto year = years.rbegin(); year != years.rend(); ++year) {
      choice_.year = *year;
      for (const Kind kind : {Kind::Federal, Kind::Hospital}) {
        // A change of the kind runs the cascade as a click would.
        events_.pickKind(kind);
        events_.fillGroups();
        for (int g = 0; g < choice_.groups().count(); ++g) {
          events_.pickGroup(std::string(choice_.groups().get(g)));
          for (int z = 0; z < choice_.zes().count(); ++z) events_.pickZe(std::string(choice_.zes().get(z)));
        }
      }
    }
    return std::move(collected_);
  }

 private:
  void zesFilled() override {
    const auto groupLine = catalog_.firstLineOfGroup(choice_.year, choice_.kind, choice_.group);
    groupCodes_ = groupLine ? groupLine->opsList : std::string_view();
  }

  // The group line's codes (found ignoring letter case), then those of the
  // ZE's last line (compared exactly).
  void detailsFilled() override {
    if (!collecting_) return;
    collect(groupCodes_);
    const Catalog::Lines zeLines = catalog_.linesOfZe(choice_.year, choice_.kind, choice_.group, choice_.ze);
    if (!zeLines.empty()) collect(zeLines[zeLines.size() - 1].opsList);
  }

  void collect(std::string_view opsList) {
    for (const std::string& code : splitOpsList(opsList)) {
      assignmentLineInto(line_, code, choice_.year, kindCodeOf(choice_.kind), choice_.group, choice_.ze);
      collected_->add(line_);
      // A file the program would refuse to read is not worth walking on.
      if (collected_->bytes() > byteLimit_) throw wouldBeTooLarge(catalog_.folder().shown(kAssignmentFile));
    }
  }

  const Catalog& catalog_;
  Choice choice_;
  ChoiceEvents events_;
  // The OPS list of the group's line, looked up once per group.
  std::string_view groupCodes_;
  bool collecting_ = false;
  std::string line_;
  std::size_t byteLimit_;
  std::unique_ptr<AssignmentCollector> collected_ = std::make_unique<AssignmentCollector>();
};

}  // namespace

std::unique_ptr<AssignmentCollector> collectRebuiltAssignments(const Catalog& catalog, std::string_view currentYear,
                                                              std::size_t byteLimit) {
  Walk walk(catalog, byteLimit);
  walk.startIn(currentYear);
  return walk.walkEverything();
}

LinesKept linesKeptOfAssignmentFile(const CatalogFolder& folder, const std::vector<std::string_view>& rebuilt) {
  const FileText old = textOfAssignmentFile(folder);
  const std::vector<std::string_view> oldLines = lineViews(old);
  return {linesKept(oldLines, rebuilt), oldLines.size()};
}

bool assignmentFileIsAsRebuilt(const Catalog& catalog, std::string_view currentYear) {
  const auto collected = collectRebuiltAssignments(catalog, currentYear);
  std::string rebuilt;
  for (const std::string_view line : collected->views()) rebuilt.append(line).append("\r\n");
  return static_cast<std::string_view>(textOfAssignmentFile(catalog.folder())) == rebuilt;
}

std::vector<std::string> rebuiltAssignments(const Catalog& catalog, std::string_view currentYear) {
  return collectRebuiltAssignments(catalog, currentYear)->lines();
}

}  // namespace catalog
