#pragma once
// An editable drop-down box (year, group, ZE). The handlers work on the box's
// text, list and selection held here; sync() shows them in the Qt widget.
// Only the user's edits and picks notify; nothing the code does to the box
// runs a handler.

#include <QAbstractListModel>
#include <QComboBox>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/files/column.h"
#include "catalog/tables/ze_code_list.h"

namespace app {

// A QComboBox without the habits the box must not have: no completion, no
// inserting or selecting on Enter, no activation when the focus leaves.
class EditableComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit EditableComboBox(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class DropDownBox;

// The box's list as the widget shows it: each item read from the list when
// the widget asks for it, so that a list of millions of ZEs costs no copy
// in the widget.
class ItemListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  ItemListModel(const DropDownBox& box, QObject* parent) : QAbstractListModel(parent), box_(box) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownCount_; }
  QVariant data(const QModelIndex& index, int role) const override;
  // The list changed: the widget reads it anew.
  void showAnew();

 private:
  const DropDownBox& box_;
  int shownCount_ = 0;
};

// Lives as a child of its widget.
class DropDownBox : public QObject {
 public:
  explicit DropDownBox(QWidget* parent) : DropDownBox(new EditableComboBox(parent)) {}

  const std::string& text() const { return text_; }
  // Sets the text; no item stays selected.
  void setText(std::string text);
  // Empties text and list.
  void clear();
  int count() const { return showsZeCodes_ ? zeCodes_.count() : items_.count(); }
  // The item's text, or the empty text when the list has no such item.
  std::string item(int index) const;
  // The first item equal to text when letter case is ignored, or -1.
  int find(std::string_view text) const { return showsZeCodes_ ? zeCodes_.find(text) : items_.find(text); }
  // Adds an item of the box's own; a list of catalog codes shown goes.
  void append(std::string_view text);
  // Empties text and list; the list becomes a copy of items.
  void showItems(const catalog::Column& items);
  // Empties text and list; the list becomes the catalog's codes, read from
  // the catalog when asked for, not copied.
  void showZeCodes(catalog::ZeCodeList codes);
  // The catalog the list reads is about to go: the list is empty from now
  // on, the text stays.
  void forgetZeCodes();
  // Selects item index; its text becomes the box's text. -1 selects nothing
  // and keeps the text.
  void select(int index);
  int selectedIndex() const { return selected_; }
  // A copy of every item.
  std::vector<std::string> entries() const;

  // Runs on every user edit of the text and every user pick from the list,
  // after the box holds the new text.
  void onUserChange(std::function<void()> handler) { userChange_ = std::move(handler); }

  void sync();
  EditableComboBox* widget() const { return widget_; }

 private:
  explicit DropDownBox(EditableComboBox* widget);
  void takeUserEdit(const QString& text);
  void takeUserPick(int index);

  std::string_view at(int index) const { return showsZeCodes_ ? zeCodes_.get(index) : items_.get(index); }
  void listChanged() { ++listChanges_; }

  EditableComboBox* widget_;
  catalog::Column items_;
  catalog::ZeCodeList zeCodes_;
  bool showsZeCodes_ = false;
  unsigned long listChanges_ = 0;
  ItemListModel* model_;
  std::string text_;
  int selected_ = -1;
  bool listChangedSinceShown();
  // What the list shown held: its length and a hash of its items.
  std::uint64_t fingerprint() const;

  int shownCount_ = 0;
  std::uint64_t shownFingerprint_ = 0;
  std::optional<catalog::ZeCodeList> shownZeCodes_;
  unsigned long shownChanges_ = ~0UL;
  std::function<void()> userChange_;
};

}  // namespace app
