#pragma once
// The main window's choice as data: the year text, the kind, the group and
// ZE boxes' lists and texts, and the cascade's steps on them. The window
// shows a Choice in its controls; the rebuild's walk runs one without a
// window. The rules live here once:
// - the group list holds each group name of the year and kind once, letter
//   case ignored, in catalog order;
// - the ZE list holds the code of every line of the group but an empty one
//   or a lone blank, repeats included (a view of the catalog's lines);
// - after a list is filled, a box keeps its text (carried over to the year
//   when it begins with "ZE200" or "ZE201") when the list holds it, letter
//   case ignored, as it was and with nothing selected; else it takes the
//   list's first item.

#include <string>

#include "catalog/catalog.h"
#include "catalog/column.h"
#include "catalog/keys.h"
#include "catalog/ze_code_list.h"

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

  const Column& groups() const { return groups_; }
  const ZeCodeList& zes() const { return zes_; }

  // The group list of year and kind, then the group text kept or the first
  // group taken. The ZE list is not touched: the caller runs that step.
  void fillGroups();
  // The ZE list of year, kind and group, then the ZE text kept or the
  // first ZE taken.
  void fillZes();
  // The catalog is about to change: the ZE list, which reads its lines,
  // is emptied; the texts stay.
  void forgetZes();

 private:
  const Catalog& catalog_;
  Column groups_;
  ZeCodeList zes_;
};

}  // namespace catalog
