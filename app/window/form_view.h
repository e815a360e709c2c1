#pragma once
// The main form's controls by their role, for everything outside the form:
// the menu window, the search and comparison windows, the tests. The form's
// own names (ComboBox1, RichEdit4, ...) stay as the controls' object names,
// where a tool looks a control up by name.

class QPushButton;

namespace app {

class AmountLabel;
class DetailBox;
class DropDownBox;
class KindSelector;
class OpsField;

class FormView {
 public:
  DropDownBox* yearBox() const { return yearBox_; }
  OpsField* opsField() const { return opsField_; }
  KindSelector* kindSelector() const { return kindSelector_; }
  // The amount caption.
  AmountLabel* amount() const { return amount_; }
  DropDownBox* groupBox() const { return groupBox_; }
  DetailBox* groupDescription() const { return groupDescription_; }
  DetailBox* groupCodes() const { return groupCodes_; }
  DetailBox* groupFootnotes() const { return groupFootnotes_; }
  DropDownBox* zeBox() const { return zeBox_; }
  DetailBox* zeDescription() const { return zeDescription_; }
  DetailBox* zeCodes() const { return zeCodes_; }
  DetailBox* zeFootnotes() const { return zeFootnotes_; }
  // Hidden: maintainers reach the rebuild by its shortcut.
  QPushButton* rebuildButton() const { return rebuildButton_; }

 protected:
  DropDownBox* yearBox_ = nullptr;
  OpsField* opsField_ = nullptr;
  KindSelector* kindSelector_ = nullptr;
  AmountLabel* amount_ = nullptr;
  DropDownBox* groupBox_ = nullptr;
  DetailBox* groupDescription_ = nullptr;
  DetailBox* groupCodes_ = nullptr;
  DetailBox* groupFootnotes_ = nullptr;
  DropDownBox* zeBox_ = nullptr;
  DetailBox* zeDescription_ = nullptr;
  DetailBox* zeCodes_ = nullptr;
  DetailBox* zeFootnotes_ = nullptr;
  QPushButton* rebuildButton_ = nullptr;
};

}  // namespace app
