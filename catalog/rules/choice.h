#pragma once
// The main window's choice as data: the year text, the kind, the group and
// ZE boxes' lists and texts, the OPS field's text, the amount caption and
// the detail boxes' lines, and the cascade's steps on them. The steps run
// on one chain (catalog/rules/choice_events.h), for the window, which shows
// a Choice in its controls, and for the rebuild's walk, which runs one
// without a window. The rules live here once:
// - the group list holds each group name of the year and kind once, letter
//   case ignored, in catalog order;
// - the ZE list holds the code of every line of the group but an empty one
//   or a lone blank, repeats included (a view of the catalog's lines);
// - after a list is filled, a box keeps its text (carried over to the year
//   when it begins with "ZE200" or "ZE201") when the list holds it, letter
//   case ignored, as it was and with nothing selected; else it takes the
//   list's first item;
// - the details are choiceDetails' (catalog/rules/ze_details.h); the amount
//   caption is the ZE's last line's amount, else the group line's while no
//   ZE is chosen, else empty;
// - the detail step empties the OPS field unless only its first position
//   is filled: a code being typed stays;
// - the field's search empties group, ZE and amount first when only the
//   first position is filled (a new code begins), then looks the field's
//   code up in the year.

#include <optional>
#include <string>

#include "catalog/tables/catalog.h"
#include "catalog/files/column.h"
#include "catalog/base/keys.h"
#include "catalog/base/ops_code.h"
#include "catalog/rules/ops_field_model.h"
#include "catalog/tables/ze_code_list.h"
#include "catalog/rules/ze_details.h"

namespace catalog {

class Choice {
 public:
  explicit Choice(const Catalog& catalog) : catalog_(catalog) {}

  // What the user chose or typed; the steps read these.
  std::string year;
  Kind kind = Kind::Federal;
  // The boxes' texts, and which item a step selected (-1: none).
  std::string group, ze;
  int groupSelected = -1, zeSelected = -1;
  // The OPS field's text, a blank on every empty position.
  std::string opsField = ops_code::kEmptyFieldText;
  // What the detail step found: the amount caption and the detail boxes'
  // lines (views into the catalog, valid until it changes).
  std::string amount;
  ChoiceDetails details;

  const Column& groups() const { return groups_; }
  const ZeCodeList& zes() const { return zes_; }

  // The group list of year and kind, then the group text kept or the first
  // group taken. The ZE list is not touched: the caller runs that step.
  void fillGroups();
  // The ZE list of year, kind and group, then the ZE text kept or the
  // first ZE taken.
  void fillZes();
  // The detail step's first half: the OPS field emptied unless only its
  // first position is filled. True when its text changed, which the field
  // announces (the caller runs the field's search).
  bool emptyOpsField();
  // The detail step's second half: the details and the amount caption of
  // year, kind, group and ZE.
  void fillDetails();

  // The field's search. A new code begins: group, ZE and amount emptied
  // (the caller then runs the detail step).
  bool opsFieldStartsNewCode() const { return ops_code::onlyFirstPositionFilled(opsField); }
  void emptyGroupAndZe();
  // What the field's code finds in the year: the assignment line, its kind,
  // group and ZE (none when the line names no ZE).
  struct OpsFieldHit {
    std::string code;  // as searched
    int line;
    Kind kind;
    std::string group;
    std::optional<std::string> ze;
  };
  std::optional<OpsFieldHit> findOpsFieldCode() const { return findCode(ops_code::searchCode(opsField)); }
  // The same for a search code (a code the field continues, say).
  std::optional<OpsFieldHit> findCode(std::string code) const;
  // While the field continues a found code: what the search finds for the
  // longer code, or whether some line of the year could still cover a
  // longer one.
  OpsFieldModel::ProbeResult probeLongerCode(const std::string& code) const;

  // The catalog is about to change: the ZE list and the details, which
  // read its lines, are emptied; the texts stay.
  void forgetZes();

 private:
  const Catalog& catalog_;
  Column groups_;
  ZeCodeList zes_;
};

}  // namespace catalog
