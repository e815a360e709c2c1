/*
 * Paints lines fetched from a LineSource. A QTextLayout is built for a line only when it comes on
 * screen, and its number of wrapped rows is noted in rows_, so the scroll bar counts screen rows
 * rather than lines. A place in the text is a (line, column) pair in shown text, and anchor_ and
 * cursor_ together form the selection. offsetOf and positionAt map such places to flat offsets in
 * toPlainText() for accessibility events. Layouts depend on the font and the viewport width, so
 * resizing or a font change drops them and remeasures the screen. Painting, hit-testing and
 * scrolling all read rows_ through layoutOf, so a line's row count is settled once that line has
 * been laid out.
 */
#include "app/controls/line_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/controls/line_view_accessible.h"
#include "app/text_codec.h"

namespace app {
namespace {

// The margin a plain text box keeps around its text.
constexpr int kMargin = 4;
// Layouts kept for lines off screen; beyond this the cache starts afresh.
constexpr std::size_t kKeptLayouts = 512;

// A double-click selects a run of these characters: in "A_1-b", clicking on "1" selects "A_1".
bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

LineView::LineView(const LineSource& lines, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(lines) {
  // Runs before any other setup, so accessibility is in place before the view can first be shown.
  installLineViewAccessibility();
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  // The view is read-only, so no input method composes text in it.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Brings rows_, the offsets and the scroll range in step with the source before the first paint.
  linesReset();
}

LineView::~LineView() = default;

void LineView::linesAppended() {
  // Earlier lines are unchanged, so their layouts and row counts stay; rows_ only grows to cover
  // the new lines.
  rows_.growTo(lineCount());
  // Clearing makes offsetOf rebuild, even when the line count matches the old one.
  lineOffsets_.clear();
  measureVisible();
  updateScrollRange();
  viewport()->update();
}

// Any line may differ, so all row counts and layouts go and both ends of the selection return to
// {0,0}. linesAppended then measures again from an empty rows_.
void LineView::linesReset() {
  rows_.clear();
  forgetLayouts();
  anchor_ = cursor_ = {};
  lineOffsets_.clear();
  verticalScrollBar()->setValue(0);
  linesAppended();
}

QString LineView::shownLine(int line) const { return app::shownText(lines_.lineAt(line)); }

// Gets the length from the byte size, without decoding the line. With a limit N, a line of N bytes
// is N long, while one of N+5 bytes is N+1: N characters plus the "…".
int LineView::shownLength(int line) const {
  const std::size_t size = lines_.lineAt(line).size();
  // One character a byte in the code page; the cut adds its "…".
  return size <= static_cast<std::size_t>(kShownCharacters) ? static_cast<int>(size) : kShownCharacters + 1;
}

QString LineView::toPlainText() const { return leadingText(characterCount()); }

// Stops adding lines once the text reaches the wanted length and then truncates it. A request for
// 100 characters of a million-line box therefore builds only the first few lines. Each "\n"
// between lines counts as one character.
QString LineView::leadingText(qsizetype characters) const {
  QString text;
  for (int line = 0; line < lineCount() && text.size() < characters; ++line) {
    if (line > 0) text += QLatin1Char('\n');
    text += shownLine(line);
  }
  text.truncate(characters);
  return text;
}

QString LineView::shownText(Position from, Position to) const {
  QString text;
  for (int line = from.line; line <= to.line && line < lineCount(); ++line) {
    const QString shown = shownLine(line);
    const int first = line == from.line ? from.column : 0;
    // A from column past the line's end gives an empty piece through max, not a negative length.
    const int last = line == to.line ? to.column : static_cast<int>(shown.size());
    if (line > from.line) text += QLatin1Char('\n');
    text += shown.mid(first, std::max(0, last - first));
  }
  return text;
}

// Equals the length of toPlainText(). For lines "ab" and "cde" the offsets are 0 and 3, and the
// end {1,3} gives 6, which is the size of "ab\ncde".
qsizetype LineView::characterCount() const {
  if (lineCount() == 0) return 0;
  const Position last{lineCount() - 1, shownLength(lineCount() - 1)};
  return offsetOf(last);
}

// position.line must be below lineCount(). The prefix sums are rebuilt whenever their size differs
// from the line count, each line adding its shown length plus one for the newline.
qsizetype LineView::offsetOf(Position position) const {
  if (lineOffsets_.size() != static_cast<std::size_t>(lineCount())) {
    lineOffsets_.resize(static_cast<std::size_t>(lineCount()));
    qsizetype offset = 0;
    for (int line = 0; line < lineCount(); ++line) {
      lineOffsets_[static_cast<std::size_t>(line)] = offset;
      offset += shownLength(line) + 1;
    }
  }
  if (lineCount() == 0) return 0;
  return lineOffsets_[static_cast<std::size_t>(position.line)] + position.column;
}

LineView::Position LineView::positionAt(qsizetype offset) const {
  if (lineCount() == 0) return {};
  // Called only so that lineOffsets_ is built before it is searched.
  offsetOf({});  // makes the offsets
  const auto after = std::upper_bound(lineOffsets_.begin(), lineOffsets_.end(), offset);
  const int line = static_cast<int>(std::max<std::ptrdiff_t>(after - lineOffsets_.begin() - 1, 0));
  const qsizetype column = offset - lineOffsets_[static_cast<std::size_t>(line)];
  // Clamping puts an offset past the end of the text at the end of the last line.
  return {line, static_cast<int>(std::clamp<qsizetype>(column, 0, shownLength(line)))};
}

bool LineView::hasSelectedText() const { return anchor_ != cursor_; }

// Reads bytes from the source rather than the shown text; one byte is one character, so the
// columns index bytes directly.
QString LineView::selectedText() const {
  const Position from = selectionStart(), to = selectionEnd();
  QString text;
  for (int line = from.line; line <= to.line && line < lineCount(); ++line) {
    const std::string_view whole = lines_.lineAt(line);
    const std::size_t first = line == from.line ? static_cast<std::size_t>(from.column) : 0;
    std::size_t last = line == to.line ? static_cast<std::size_t>(to.column) : whole.size();
    // Past the cut, the rest of the line is what was selected.
    if (last > static_cast<std::size_t>(kShownCharacters)) last = whole.size();
    if (line > from.line) text += QLatin1Char('\n');
    if (first < last) text += toQString(whole.substr(first, last - first));
  }
  return text;
}

void LineView::selectAll() {
  // With no lines there is no end position to select to, so nothing changes.
  if (lineCount() == 0) return;
  setSelection({}, {lineCount() - 1, shownLength(lineCount() - 1)});
}

// With no selection and no copyOfLine_ callback, the clipboard is left as it was.
void LineView::copy() const {
  if (hasSelectedText()) {
    QApplication::clipboard()->setText(selectedText());
  } else if (copyOfLine_ && cursor_.line < lineCount()) {
    QApplication::clipboard()->setText(copyOfLine_(cursor_.line));
  }
}

void LineView::markLine(int line) {
  if (line < 0 || line >= lineCount()) return;
  // Scrolls before selecting, so the repaint in setSelection already shows the line.
  ensureVisible({line, 0});
  setSelection({line, 0}, {line, shownLength(line)});
}

void LineView::setShades(const std::vector<Shade>& shades) {
  // Setting the same shades again causes no repaint.
  if (shades == shades_) return;
  shades_ = shades;
  viewport()->update();
}

void LineView::setSelection(Position anchor, Position cursor) {
  anchor_ = anchor;
  cursor_ = cursor;
  selectionChanged();
}

void LineView::selectionChanged() {
  viewport()->update();
  // Only when a screen reader is active are the offsets computed; without one, lineOffsets_ is
  // never built.
  if (QAccessible::isActive()) {
    QAccessibleTextSelectionEvent event(this, static_cast<int>(offsetOf(selectionStart())),
                                        static_cast<int>(offsetOf(selectionEnd())));
    event.setCursorPosition(static_cast<int>(offsetOf(cursor_)));
    QAccessible::updateAccessibility(&event);
  }
}

// The line spacing is rounded up and kept at least 1, so the divisions in visibleRows and
// positionAtPoint never divide by zero. A spacing of 15.2 gives 16.
int LineView::rowHeight() const { return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()))); }

int LineView::textWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

// Counts the whole rows below the top margin. A viewport 100 high with a margin of 4 and rows of
// 16 gives 96 / 16 = 6.
int LineView::visibleRows() const { return std::max(1, (viewport()->height() - topMargin_) / rowHeight()); }

void LineView::showWholeRows(int topMargin) {
  wholeRows_ = true;
  topMargin_ = topMargin;
  updateScrollRange();
  viewport()->update();
}

// The method is const but fills the mutable caches. Once kKeptLayouts layouts are held, the whole
// cache is dropped rather than a single entry.
QTextLayout& LineView::layoutOf(int line) const {
  auto found = layouts_.find(line);
  if (found != layouts_.end()) return *found->second;
  if (layouts_.size() >= kKeptLayouts) layouts_.clear();
  auto layout = std::make_unique<QTextLayout>(shownLine(line), font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  int rows = 0;
  for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
    row.setLineWidth(textWidth());
    // Rows are placed at whole multiples of rowHeight, so a wrapped row lines up with the row grid
    // that scrolling and hit-testing use.
    row.setPosition(QPointF(0, rows * rowHeight()));
    ++rows;
  }
  layout->endLayout();
  // An empty line has no QTextLine, yet it still takes one row.
  rows_.setRows(line, std::max(rows, 1));
  return *layouts_.emplace(line, std::move(layout)).first->second;
}

void LineView::measureVisible() const {
  if (lineCount() == 0) return;
  const std::int64_t top = verticalScrollBar()->value();
  // Starts at the line holding the top row and lays out lines until the rows before the next line
  // reach the bottom of the view. Lines further down keep whatever count rows_ already holds.
  for (int line = rows_.lineAt(top).first; line < lineCount(); ++line) {
    layoutOf(line);
    if (rows_.rowsBefore(line + 1) >= top + visibleRows()) break;
  }
}

void LineView::updateScrollRange() const {
  const std::int64_t total = rows_.total();
  // The scroll value is a row index, and the maximum leaves the last page full. For 1000 rows with
  // 6 visible, the maximum is 994 and the page step is 6.
  const std::int64_t maximum = std::max<std::int64_t>(0, total - visibleRows());
  QScrollBar* bar = verticalScrollBar();
  // QScrollBar takes an int, so a larger total is capped.
  bar->setRange(0, static_cast<int>(std::min<std::int64_t>(maximum, INT_MAX)));
  bar->setPageStep(visibleRows());
  bar->setSingleStep(1);
}

void LineView::forgetLayouts() { layouts_.clear(); }

void LineView::paintEvent(QPaintEvent*) {
  // Measures first so that the row counts are right for the lines about to be drawn.
  measureVisible();
  updateScrollRange();
  QPainter painter(viewport());
  const std::int64_t top = verticalScrollBar()->value();
  const auto [firstLine, firstRow] = rows_.lineAt(top);
  // Colours follow focus or window activation, which is why the focus and activation handlers
  // repaint.
  const QPalette::ColorGroup group = hasFocus() || isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  painter.setPen(palette().color(group, QPalette::Text));
  QTextCharFormat selected;
  selected.setBackground(palette().brush(group, QPalette::Highlight));
  selected.setForeground(palette().brush(group, QPalette::HighlightedText));
  QTextCharFormat shaded;
  shaded.setBackground(QColor(0xD9, 0xD9, 0xD9));
  const Position from = selectionStart(), to = selectionEnd();
  // Starts above the viewport by the rows of the first line already scrolled past. The top margin
  // shows only when unscrolled: at top 0, y is 4; at top 3 with firstRow 1 and rows of 16, y is 4
  // - 16 - 4 = -16.
  int y = topMargin_ - firstRow * rowHeight();
  if (top > 0) y -= topMargin_;
  // A row the view cannot show whole stays out: scrolling brings it.
  if (wholeRows_) painter.setClipRect(0, 0, viewport()->width(), (top > 0 ? 0 : topMargin_) + visibleRows() * rowHeight());
  for (int line = firstLine; line < lineCount() && y < viewport()->height(); ++line) {
    QTextLayout& layout = layoutOf(line);
    QList<QTextLayout::FormatRange> selections;
    for (const Shade& shade : shades_)
      if (shade.line == line) selections.append({0, std::min(shade.characters, shownLength(line)), shaded});
    if (hasSelectedText() && from.line <= line && line <= to.line) {
      const int start = line == from.line ? from.column : 0;
      const int end = line == to.line ? to.column : shownLength(line);
      if (end > start) selections.append({start, end - start, selected});
    }
    layout.draw(&painter, QPointF(kMargin, y), selections);
    // Steps down by the line's row count; the loop ends once y passes the bottom.
    y += rows_.rowsOf(line) * rowHeight();
  }
}

void LineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new width changes the wrapping, so every layout is dropped.
  forgetLayouts();
  measureVisible();
  updateScrollRange();
}

void LineView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // A new font changes both the row height and the wrapping.
  if (event->type() == QEvent::FontChange) {
    forgetLayouts();
    measureVisible();
    updateScrollRange();
  }
  // These change the colours that paintEvent picks.
  if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange) viewport()->update();
}

void LineView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void LineView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// The pixel deltas are ignored: paintEvent reads the scroll value and redraws everything, after
// measuring the lines newly shown.
void LineView::scrollContentsBy(int, int) {
  measureVisible();
  viewport()->update();
}

LineView::Position LineView::positionAtPoint(QPoint point) const {
  if (lineCount() == 0) return {};
  const std::int64_t top = verticalScrollBar()->value();
  // The top margin counts only when unscrolled. At top 0, with a margin of 4 and rows of 16, y 40
  // gives an offset of 36, which is row 2.
  const int offsetY = point.y() - (top > 0 ? 0 : topMargin_);
  // A point above the first row, such as one in the margin or above the viewport while dragging,
  // maps to the row before top.
  const std::int64_t row = top + (offsetY < 0 ? -1 : offsetY / rowHeight());
  if (row < 0) return {};
  // A point below the last row maps to the end of the text.
  if (row >= rows_.total()) return {lineCount() - 1, shownLength(lineCount() - 1)};
  const auto [line, rowInLine] = rows_.lineAt(row);
  QTextLayout& layout = layoutOf(line);
  // An empty line's layout has no rows although rows_ counts one; the invalid QTextLine then gives
  // column 0.
  const QTextLine textLine = layout.lineAt(std::min(rowInLine, layout.lineCount() - 1));
  if (!textLine.isValid()) return {line, 0};
  return {line, textLine.xToCursor(point.x() - kMargin)};
}

void LineView::ensureVisible(Position position) {
  if (lineCount() == 0) return;
  QTextLayout& layout = layoutOf(position.line);
  const QTextLine textLine = layout.lineForTextPosition(position.column);
  // Adds the row that holds the column within its wrapped line to the rows of all earlier lines.
  const std::int64_t row = rows_.rowsBefore(position.line) + (textLine.isValid() ? textLine.lineNumber() : 0);
  QScrollBar* bar = verticalScrollBar();
  // layoutOf may just have changed the counts, so the range is updated before setValue, which
  // would otherwise clamp to a stale maximum.
  updateScrollRange();
  // Scrolls as little as needed, so the row becomes the first or the last visible one. With 6
  // visible rows, a value of 10 and row 20, the value becomes 15.
  if (row < bar->value()) bar->setValue(static_cast<int>(row));
  else if (row >= bar->value() + visibleRows()) bar->setValue(static_cast<int>(row - visibleRows() + 1));
}

void LineView::moveCursor(Position to, bool extend) {
  cursor_ = to;
  if (!extend) anchor_ = to;
  ensureVisible(to);
  selectionChanged();
}

// Only Shift with a movement key moves the cursor. Without Shift, the arrows and paging go to the
// scroll area and move only the view.
void LineView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    copy();
    return;
  }
  if (event == QKeySequence::SelectAll) {
    selectAll();
    return;
  }
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  if (extend && lineCount() > 0) {
    Position to = cursor_;
    switch (event->key()) {
      case Qt::Key_Left:
        // Left at column 0 goes to the end of the line before; at the very start it stays put.
        to = to.column > 0 ? Position{to.line, to.column - 1}
                           : to.line > 0 ? Position{to.line - 1, shownLength(to.line - 1)} : to;
        break;
      case Qt::Key_Right:
        to = to.column < shownLength(to.line) ? Position{to.line, to.column + 1}
                                              : to.line + 1 < lineCount() ? Position{to.line + 1, 0} : to;
        break;
      case Qt::Key_Up:
        // Up from the first line goes to the start, and Down from the last line goes to its end;
        // otherwise the column is clamped to the target line's length.
        to = to.line > 0 ? Position{to.line - 1, std::min(to.column, shownLength(to.line - 1))} : Position{0, 0};
        break;
      case Qt::Key_Down:
        to = to.line + 1 < lineCount() ? Position{to.line + 1, std::min(to.column, shownLength(to.line + 1))}
                                       : Position{to.line, shownLength(to.line)};
        break;
      case Qt::Key_Home:
        to = event->modifiers() & Qt::ControlModifier ? Position{} : Position{to.line, 0};
        break;
      case Qt::Key_End:
        to = event->modifiers() & Qt::ControlModifier ? Position{lineCount() - 1, shownLength(lineCount() - 1)}
                                                      : Position{to.line, shownLength(to.line)};
        break;
      default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    moveCursor(to, true);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Home:
      // Ctrl+Home and Ctrl+End scroll to the top or bottom without moving the cursor; plain Home
      // and End do nothing.
      if (event->modifiers() & Qt::ControlModifier) verticalScrollBar()->setValue(0);
      return;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier) {
        // Refreshed so the maximum reflects the rows measured so far.
        updateScrollRange();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      }
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void LineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const Position at = positionAtPoint(event->position().toPoint());
  cursor_ = at;
  // Shift+click keeps the anchor and extends the selection to the click.
  if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = at;
  selecting_ = true;
  selectionChanged();
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  // Dragging past an edge scrolls on.
  if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (point.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  cursor_ = positionAtPoint(point);
  selectionChanged();
}

void LineView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  selecting_ = false;
  QClipboard* clipboard = QApplication::clipboard();
  // Also fills the primary selection where the platform has one.
  if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || lineCount() == 0) return;
  const Position at = positionAtPoint(event->position().toPoint());
  const QString text = shownLine(at.line);
  int start = at.column, end = at.column;
  while (start > 0 && isWordCharacter(text[start - 1])) --start;
  while (end < text.size() && isWordCharacter(text[end])) ++end;
  setSelection({at.line, start}, {at.line, end});
  // The press before the double-click set selecting_; clearing it stops a later drag from
  // replacing the word.
  selecting_ = false;
}

void LineView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(QStringLiteral("&Kopieren"), this, &LineView::copy);
  copyAction->setShortcut(QKeySequence::Copy);
  // Enabled exactly when copy() would put something on the clipboard.
  copyAction->setEnabled(hasSelectedText() || (copyOfLine_ && cursor_.line < lineCount()));
  menu.addSeparator();
  QAction* selectAllAction = menu.addAction(QStringLiteral("Alles a&usw\u00E4hlen"), this, &LineView::selectAll);
  selectAllAction->setShortcut(QKeySequence::SelectAll);
  selectAllAction->setEnabled(lineCount() > 0);
  menu.exec(event->globalPos());
}

}  // namespace app
