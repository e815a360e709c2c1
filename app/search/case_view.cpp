/*
 * Shows the case built from a search result's codes: a table of summary lines above a label
 * carrying the total note. showCase() fills the model, or shows only a hint when the result has no
 * single year; clear() hides the whole widget. fitHeight() keeps the table exactly as tall as its
 * rows, up to kMostLinesShown. It runs again whenever the widget or one of its columns is resized.
 */
#include "app/search/case_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/search/case_summary_model.h"
#include "app/text_codec.h"
#include "catalog/queries/case_summary.h"

namespace app {

CaseView::CaseView(QWidget* parent)
    : QWidget(parent), lines_(new QTableView(this)), total_(new QLabel(this)), model_(new CaseSummaryModel(this)) {
  setObjectName(QStringLiteral("Fall"));
  setAccessibleName(QStringLiteral("Fall"));
  lines_->setObjectName(QStringLiteral("FallZeilen"));
  lines_->setAccessibleName(QStringLiteral("Fall"));
  lines_->setModel(model_);
  lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lines_->setTabKeyNavigation(false);
  lines_->setWordWrap(false);
  lines_->verticalHeader()->setVisible(false);
  // Row height is the font's line height plus 8 pixels, and fitHeight() counts rows at this
  // height.
  lines_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
  lines_->horizontalHeader()->setStretchLastSection(true);
  // Wide enough for the usual entry; the tooltip has a longer one whole.
  const QFontMetrics metrics(font());
  // Each sample sizes the column of the same index to its text width plus 20 pixels.
  const char* const samples[] = {"nicht abrechenbar", "ZE2026-01",  "Thrombektomie, 2 Systeme", "Anzahl",
                                 "krankenhausindividuell", "99.999,99", "8-836.60 + 8-83b.82"};
  for (int column = 0; column < static_cast<int>(std::size(samples)); ++column)
    lines_->horizontalHeader()->resizeSection(column, metrics.horizontalAdvance(QString::fromLatin1(samples[column])) + 20);
  // A wider column can bring in the horizontal scroll bar, which changes the height needed.
  connect(lines_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitHeight(); });
  total_->setObjectName(QStringLiteral("FallSumme"));
  total_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long list of hospital-specific ZEs must not widen the window.
  total_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lines_);
  layout->addWidget(total_);
  // The fixed vertical policy keeps the widget at the height of its table and label.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Stays hidden until showCase() has something to show.
  hide();
}

void CaseView::showCase(const catalog::Catalog& catalog, const catalog::SearchResult& result) {
  // A result without codes has no case, so the view is hidden.
  if (result.codes.empty()) return clear();
  hasSummary_ = result.year.has_value();
  // A summary needs a single year. With all years searched, only the hint label shows.
  if (!hasSummary_) {
    model_->clear();
    lines_->hide();
    total_->setText(QStringLiteral("Fall: nur f\u00FCr ein Jahr \u2013 \u201EAlle Jahre\u201C ausschalten"));
    total_->setToolTip(QString());
    show();
    return;
  }
  model_->setSummary(catalog::summarizeCase(catalog, result));
  const QString note = toQString(catalog::caseTotalNote(model_->summary()));
  total_->setText(note);
  total_->setToolTip(note);
  // A summary without lines shows only its total note.
  lines_->setVisible(model_->rowCount() > 0);
  fitHeight();
  show();
}

void CaseView::clear() {
  hasSummary_ = false;
  model_->clear();
  hide();
}

void CaseView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

// As high as its lines, up to kMostLinesShown, so that a short case leaves
// the rows their room; and the scroll bar below them when the columns are
// wider than the window, so that it covers none.
void CaseView::fitHeight() {
  // At least one row's height is reserved, so an empty table keeps a body. For example, a header
  // of 24, rows of 26, 3 lines and a frame of 1 give 24 + 78 + 2 = 104. The scroll bar's height is
  // added when the columns are wider than the space inside the frame.
  const int shown = std::clamp(model_->rowCount(), 1, kMostLinesShown);
  int height = lines_->horizontalHeader()->sizeHint().height() + shown * lines_->verticalHeader()->defaultSectionSize() +
               2 * lines_->frameWidth();
  if (lines_->horizontalHeader()->length() > width() - 2 * lines_->frameWidth())
    height += lines_->horizontalScrollBar()->sizeHint().height();
  // Sets the height only when it differs, so a resize that keeps the height changes nothing.
  if (lines_->height() != height) lines_->setFixedHeight(height);
}

}  // namespace app
