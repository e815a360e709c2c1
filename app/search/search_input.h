#pragma once
// The search window's input: several lines, so that a pasted case list of
// any length stays fast. Qt lays out only the lines it shows and the line
// being edited, so a pasted line longer than kLongestPastedLine is broken
// at blanks into lines; the search reads line ends as blanks, the query is
// the same. Enter shows the current result row, it adds no line.

#include <QPlainTextEdit>

namespace app {

class SearchInput : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr qsizetype kLongestPastedLine = 1000;
  static constexpr int kMostRowsShown = 4;

  explicit SearchInput(QWidget* parent);
  QString text() const { return toPlainText(); }
  void setText(const QString& text) { setPlainText(text); }
  // Whether the cursor stands in the last line shown, where Down leaves the
  // input.
  bool cursorInLastLine() const;

  // The text a paste inserts: lines longer than kLongestPastedLine broken
  // at the last blank before the limit (a line without one stays whole).
  static QString brokenAtBlanks(const QString& pasted);

 signals:
  void returnPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One line high while it holds one line, up to kMostRowsShown.
  void fitHeight();
  int rowsShown_ = 0;
};

}  // namespace app
