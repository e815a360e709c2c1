/*
 * A QLineEdit whose text belongs to model_. Key, input-method, mouse, focus and menu events become
 * calls on the model, and sync() writes the model's shown form and selection back into the line
 * edit with signals blocked. Actions that change the text go through userAction, which hands them
 * to route_ when one is set, or else runs them and syncs. Caret moves and focus changes use
 * showOwnChange, which syncs and calls stateShown_. Mouse drags, double-clicks, drops and undo are
 * swallowed, so the line edit never edits or selects on its own.
 */
#include "app/controls/ops_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

#include "app/text_codec.h"

namespace app {

OpsField::OpsField(QWidget* parent) : QLineEdit(parent) {
  // The widget's limit matches the model's fixed length.
  setMaxLength(catalog::OpsFieldModel::kLength);
  setDragEnabled(false);
  setAcceptDrops(false);
  // Shows the model's initial form at once.
  sync();
}

// A change that runs no handler (an arrow, a click, the focus): shown here,
// and told, since it may end the continuation of a found code. A user
// action is told by the window's event instead.
void OpsField::showOwnChange() {
  sync();
  if (stateShown_) stateShown_();
}

void OpsField::userAction(const std::function<void()>& action) {
  if (route_) {
    // With a route set, running the action and showing its result are up to the route.
    route_(action);
  } else {
    action();
    sync();
  }
}

void OpsField::sync() {
  // setText and setCursorPosition must not emit signals that would look like user edits.
  const QSignalBlocker block(this);
  const QString shown = toQString(model_.shownForm());
  if (text() != shown) setText(shown);
  // Like the platform's line edit, only the focused field shows its selected
  // position.
  if (!hasFocus() || model_.selectionStart() >= catalog::OpsFieldModel::kLength ||
      model_.selectionEnd() <= model_.selectionStart()) {
    // An unfocused field, a caret at or past the last cell, or an empty selection is shown as a
    // bare caret at the selection's start.
    setCursorPosition(model_.selectionStart());
  } else {
    // Selected backwards so that the visible cursor stands on the caret.
    setSelection(model_.selectionEnd(), model_.selectionStart() - model_.selectionEnd());
  }
}

void OpsField::typeText(const QString& text) {
  for (const QChar c : text) {
    // Each character is typed on its own; a rejected one beeps, but the characters after it are
    // still tried.
    if (!model_.type(toCp1252Char(c))) QApplication::beep();
  }
}

void OpsField::pasteClipboard() {
  std::vector<catalog::OpsFieldModel::Char> chars;
  for (const QChar c : QGuiApplication::clipboard()->text()) chars.push_back(toCp1252Char(c));
  // The whole clipboard goes to the model in one call, not character by character.
  model_.paste(chars);
}

void OpsField::copyToClipboard(const std::string& shown) {
  // An empty copy leaves the clipboard as it was.
  if (!shown.empty()) QGuiApplication::clipboard()->setText(toQString(shown));
}

void OpsField::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  // Any key that is neither a modifier nor typed text tells the model first, before the key is
  // handled.
  if (!isModifierKey(event->key()) && !isTypedCharacter(event)) model_.otherAction();
  if (event == QKeySequence::Paste) {
    userAction([this] { pasteClipboard(); });
  } else if (event == QKeySequence::Cut) {
    userAction([this] { copyToClipboard(model_.cut()); });
  } else if (event == QKeySequence::Copy) {
    // Copying changes no text, so it bypasses userAction.
    copyToClipboard(model_.copy());
  } else if (event == QKeySequence::SelectAll) {
    model_.selectAll();
    showOwnChange();
  } else if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
    // The field keeps no undo history.
  } else {
    switch (event->key()) {
      case Qt::Key_Backspace: userAction([this] { model_.backspace(); }); break;
      case Qt::Key_Delete: userAction([this] { model_.deleteKey(); }); break;
      case Qt::Key_Left: model_.left(shift); showOwnChange(); break;
      case Qt::Key_Right: model_.right(shift); showOwnChange(); break;
      case Qt::Key_Home: model_.home(shift); showOwnChange(); break;
      case Qt::Key_End: model_.end(shift); showOwnChange(); break;
      case Qt::Key_Up:
      case Qt::Key_Down:
        showOwnChange();
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        showOwnChange();
        if (codeConfirmed_) codeConfirmed_();
        break;
      case Qt::Key_Escape:
        if (!model_.edited()) {
          showOwnChange();  // the key may have ended a continuation
          // Ignored so the key reaches the parent widget when there is nothing to undo.
          event->ignore();
          return;
        }
        userAction([this] { model_.escape(); });
        break;
      default: {
        const QString text = event->text();
        if (!isTypedCharacter(event)) {
          showOwnChange();
          // Keys the field does not use go on to the parent.
          event->ignore();
          return;
        }
        // The text is captured by value, so the action keeps it even if the route runs it later.
        userAction([this, text] { typeText(text); });
      }
    }
  }
  // The base class never sees a key accepted here, so QLineEdit edits nothing itself.
  event->accept();
}

bool OpsField::isTypedCharacter(const QKeyEvent* event) {
  const QString text = event->text();
  // Control characters and Ctrl chords are not typing: Ctrl+A carries text "\x01" and is rejected,
  // while Shift+a carries "A" and is accepted.
  return !text.isEmpty() && !text.at(0).isNull() && text.at(0).unicode() >= 0x20 &&
         !event->modifiers().testFlag(Qt::ControlModifier);
}

bool OpsField::isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
         key == Qt::Key_Meta;
}

void OpsField::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  // Only committed text is typed; composing text is ignored.
  if (!committed.isEmpty()) userAction([this, committed] { typeText(committed); });
  event->accept();
}

void OpsField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::MouseFocusReason) {
    model_.focusByMouse();
  } else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    model_.focusByKeyboard();
  }
  // sync() shows a selection only when the field has focus, so the change must be shown again
  // here.
  showOwnChange();
}

void OpsField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  model_.otherAction();
  // Without focus, sync() now shows the selection as a bare caret.
  showOwnChange();
  if (codeConfirmed_ && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
    codeConfirmed_();
}

void OpsField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    model_.clickAt(positionAt(event->position().toPoint()));
    showOwnChange();
  }
  // Every button is accepted, so QLineEdit starts no selection of its own; only the left button
  // moves the caret.
  event->accept();
}

// Probes each boundary by moving Qt's cursor there with signals blocked. This leaves the widget's
// cursor moved, and the showOwnChange that follows in mousePressEvent puts it back.
int OpsField::positionAt(const QPoint& point) {
  // The character whose cell holds the point: the last one starting at or
  // left of it; right of the last character the caret stands behind it.
  const QSignalBlocker block(this);
  int position = 0;
  for (int boundary = 1; boundary <= catalog::OpsFieldModel::kLength; ++boundary) {
    setCursorPosition(boundary);
    const QRect cursor = cursorRect();  // centred on the boundary
    // A point left of the first boundary's middle gives 0.
    if (cursor.left() + cursor.width() / 2 > point.x()) break;
    position = boundary;
  }
  return position;
}

// Accepted without the base class, so QLineEdit neither selects by drag or double-click nor pastes
// on release.
void OpsField::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void OpsField::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void OpsField::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// A menu of its own, so every entry goes through the model; the entries that change text go
// through userAction.
void OpsField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("Ausschneiden"), this, [this] { userAction([this] { copyToClipboard(model_.cut()); }); });
  menu.addAction(QStringLiteral("Kopieren"), this, [this] { copyToClipboard(model_.copy()); });
  menu.addAction(QStringLiteral("Einf\u00FCgen"), this, [this] { userAction([this] { pasteClipboard(); }); });
  menu.addAction(QStringLiteral("L\u00F6schen"), this, [this] { userAction([this] { model_.deleteKey(); }); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("Alles markieren"), this, [this] {
    model_.selectAll();
    showOwnChange();
  });
  menu.exec(event->globalPos());
  event->accept();
}

// Drags are refused here as well as through setAcceptDrops.
void OpsField::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }
void OpsField::dropEvent(QDropEvent* event) { event->ignore(); }

}  // namespace app
