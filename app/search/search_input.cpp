#include "app/search/search_input.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <algorithm>

namespace app {

SearchInput::SearchInput(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { fitHeight(); });
  fitHeight();
}

QString SearchInput::brokenAtBlanks(const QString& pasted) {
  QString broken;
  broken.reserve(pasted.size());
  qsizetype lineStart = 0;
  while (lineStart < pasted.size()) {
    qsizetype lineEnd = pasted.indexOf(QLatin1Char('\n'), lineStart);
    if (lineEnd == -1) lineEnd = pasted.size();
    qsizetype start = lineStart;
    while (lineEnd - start > kLongestPastedLine) {
      const qsizetype blank = pasted.lastIndexOf(QLatin1Char(' '), start + kLongestPastedLine);
      if (blank <= start) break;
      broken += QStringView(pasted).mid(start, blank - start);
      broken += QLatin1Char('\n');
      start = blank + 1;
    }
    broken += QStringView(pasted).mid(start, lineEnd - start);
    if (lineEnd < pasted.size()) broken += QLatin1Char('\n');
    lineStart = lineEnd + 1;
  }
  return broken;
}

void SearchInput::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  insertPlainText(brokenAtBlanks(source->text()));
  ensureCursorVisible();
}

bool SearchInput::cursorInLastLine() const {
  QTextCursor below = textCursor();
  return !below.movePosition(QTextCursor::Down);
}

void SearchInput::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier)) {
    emit returnPressed();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SearchInput::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitHeight();
}

void SearchInput::fitHeight() {
  // Lines that wrap count by the rows they take once laid out; a block not
  // laid out yet counts as one, which is all that matters up to the limit.
  int rows = 0;
  for (QTextBlock block = document()->begin(); block.isValid() && rows < kMostRowsShown; block = block.next())
    rows += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  rows = std::clamp(rows, 1, kMostRowsShown);
  if (rows == rowsShown_) return;
  rowsShown_ = rows;
  // The frame, the document's margin above and below, and half a line more,
  // without which the scroll bar counts the last line as hidden.
  const int margins = static_cast<int>(2 * document()->documentMargin()) + 2 * frameWidth() +
                      contentsMargins().top() + contentsMargins().bottom() + fontMetrics().lineSpacing() / 2;
  setFixedHeight(rows * fontMetrics().lineSpacing() + margins);
}

}  // namespace app
