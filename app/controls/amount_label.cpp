/*
 * Keeps a caption and shows it in a right-aligned label whose right edge stays fixed while the
 * text grows leftward; a context-menu action copies the caption. sync() shows the caption and
 * places the label, and setRightEdge() moves it when the window resizes.
 */
#include "app/controls/amount_label.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "app/text_codec.h"

namespace app {

AmountLabel::AmountLabel(QWidget* parent, int rightEdge, int top)
    : widget_(new QLabel(parent)), rightEdge_(rightEdge), top_(top) {
  // The object becomes the label's child, so it is deleted with the label.
  setParent(widget_);
  widget_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // A coder types the amount into the billing system: it copies as shown.
  auto* copy = new QAction(QStringLiteral("&Kopieren"), widget_);
  copy->setObjectName(QStringLiteral("BetragKopieren"));
  connect(copy, &QAction::triggered, this, [this] {
    if (!caption_.empty()) QGuiApplication::clipboard()->setText(toQString(caption_));
  });
  widget_->addAction(copy);
  widget_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AmountLabel::sync() {
  const QString shown = toQString(caption_);
  // Skipped only after a first placement, so the label is always sized and placed at least once.
  if (shownOnce_ && widget_->text() == shown) return;
  widget_->setText(shown);
  widget_->adjustSize();
  widget_->move(rightEdge_ - widget_->width(), top_);
  shownOnce_ = true;
}

void AmountLabel::setRightEdge(int rightEdge) {
  if (rightEdge == rightEdge_) return;
  rightEdge_ = rightEdge;
  widget_->move(rightEdge_ - widget_->width(), top_);
}

}  // namespace app
