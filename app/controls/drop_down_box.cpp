#include "app/controls/drop_down_box.h"

#include <QKeyEvent>
#include <QListView>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/text_codec.h"

namespace app {

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(20);
  // QComboBox selects a matching item (in its own letter case) and reports an
  // activation when Enter is pressed or the focus leaves an edited box.
  QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
  QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void EditableComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shownCount_ || index.row() >= box_.count()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return toQString(box_.item(index.row()));
}

void ItemListModel::showAnew() {
  beginResetModel();
  shownCount_ = box_.count();
  endResetModel();
}

DropDownBox::DropDownBox(EditableComboBox* widget)
    : QObject(widget), widget_(widget), model_(new ItemListModel(*this, widget)) {
  // Millions of items: the popup takes every row as high as the first, and
  // the box does not measure them all for its width.
  widget_->setModel(model_);
  if (auto* list = qobject_cast<QListView*>(widget_->view())) list->setUniformItemSizes(true);
  widget_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  QObject::connect(widget_->lineEdit(), &QLineEdit::textEdited, widget_,
                   [this](const QString& text) { takeUserEdit(text); });
  QObject::connect(widget_, &QComboBox::activated, widget_, [this](int index) { takeUserPick(index); });
}

void DropDownBox::setText(std::string text) {
  text_ = std::move(text);
  selected_ = -1;
}

void DropDownBox::clear() {
  items_.clear();
  zeCodes_ = {};
  showsZeCodes_ = false;
  listChanged();
  text_.clear();
  selected_ = -1;
}

void DropDownBox::append(std::string_view text) {
  forgetZeCodes();
  items_.append(text);
  listChanged();
}

void DropDownBox::showItems(const catalog::Column& items) {
  clear();
  items_ = items;
}

void DropDownBox::showZeCodes(catalog::ZeCodeList codes) {
  clear();
  zeCodes_ = std::move(codes);
  showsZeCodes_ = true;
}

void DropDownBox::forgetZeCodes() {
  if (!showsZeCodes_) return;
  zeCodes_ = {};
  showsZeCodes_ = false;
  listChanged();
  selected_ = -1;
}

std::string DropDownBox::item(int index) const {
  return index >= 0 && index < count() ? std::string(at(index)) : std::string();
}

std::vector<std::string> DropDownBox::entries() const {
  std::vector<std::string> all;
  all.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) all.emplace_back(at(i));
  return all;
}

void DropDownBox::select(int index) {
  if (index < 0 || index >= count()) {
    selected_ = -1;
    return;
  }
  selected_ = index;
  text_ = std::string(at(index));
}

void DropDownBox::takeUserEdit(const QString& text) {
  text_ = toCp1252(text);
  if (userChange_) userChange_();
}

void DropDownBox::takeUserPick(int index) {
  if (index >= 0 && index < count()) {
    selected_ = index;
    text_ = std::string(at(index));
  } else {
    text_ = toCp1252(widget_->lineEdit()->text());
  }
  if (userChange_) userChange_();
}

std::uint64_t DropDownBox::fingerprint() const {
  std::uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < count(); ++i) {
    for (const char c : at(i)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xFFu) * 1099511628211ull;  // the end of an item
  }
  return hash;
}

bool DropDownBox::listChangedSinceShown() {
  if (listChanges_ == shownChanges_) return false;
  shownChanges_ = listChanges_;
  if (showsZeCodes_) {
    // The catalog's codes: the same lines of the same catalog are the same
    // list, told without reading them.
    if (shownZeCodes_ && shownZeCodes_->sameAs(zeCodes_)) return false;
    shownZeCodes_ = zeCodes_;
    shownCount_ = -1;  // no list of the box's own is shown
    return true;
  }
  shownZeCodes_.reset();
  // Cleared and filled again, often with the same items: the widget keeps
  // what it shows.
  const std::uint64_t now = fingerprint();
  if (count() == shownCount_ && now == shownFingerprint_) return false;
  shownCount_ = count();
  shownFingerprint_ = now;
  return true;
}

void DropDownBox::sync() {
  const QSignalBlocker blockBox(widget_);
  const QSignalBlocker blockEdit(widget_->lineEdit());
  if (listChangedSinceShown()) model_->showAnew();
  if (widget_->currentIndex() != selected_) widget_->setCurrentIndex(selected_);
  const QString shown = toQString(text_);
  if (widget_->lineEdit()->text() != shown) widget_->lineEdit()->setText(shown);
}

}  // namespace app
