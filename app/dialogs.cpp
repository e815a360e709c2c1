/*
 * Sends each modal dialog through one process-wide set of substitute answers. Every function first
 * checks answers() for a matching std::function and returns its result; only when that slot is
 * empty does it open the real Qt box or file dialog. TestAnswers copies the whole set when it is
 * constructed, fills in the slots it was given, and writes the copy back when destroyed. Fixtures
 * therefore have to end in the reverse order of their start for the earlier answers to return.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace app::dialogs {
namespace {

// A function-local static, created on first use. It is the one Answers object read by every dialog
// function and changed by every TestAnswers.
Answers& answers() {
  static Answers instance;
  return instance;
}

// An empty std::function converts to false. So a slot left unset in given never clears one that an
// enclosing fixture already set.
template <typename Answer>
void replaceIfSet(Answer& current, const Answer& given) {
  if (given) current = given;
}

}  // namespace

void error(const QString& caption, const QString& text) {
  if (answers().error) return answers().error(caption, text);
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.exec();
}

void information(QWidget* parent, const QString& title, const QString& text) {
  if (answers().information) return answers().information(title, text);
  QMessageBox::information(parent, title, text);
}

bool question(QWidget* parent, const QString& text) {
  if (answers().question) return answers().question(text);
  // No is the default button, so Enter answers false. Any result other than Yes also returns
  // false.
  return QMessageBox::question(parent, QGuiApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString folder(QWidget* parent, const QString& caption, const QString& start) {
  if (answers().folder) return answers().folder(caption, start);
  return QFileDialog::getExistingDirectory(parent, caption, start);
}

QString openFile(QWidget* parent, const QString& caption, const QString& filter, const QString& start) {
  // The test answer receives only the caption; filter and start reach only the real dialog.
  if (answers().openFile) return answers().openFile(caption);
  return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString saveFile(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
  // The test answer receives only the proposed name; caption and filter go only to the real
  // dialog.
  if (answers().saveFile) return answers().saveFile(proposed);
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// before_ is a full copy taken before any slot changes. The destructor therefore also restores the
// slots this fixture left alone.
TestAnswers::TestAnswers(Answers given) : before_(answers()) {
  Answers& current = answers();
  replaceIfSet(current.error, given.error);
  replaceIfSet(current.information, given.information);
  replaceIfSet(current.question, given.question);
  replaceIfSet(current.folder, given.folder);
  replaceIfSet(current.openFile, given.openFile);
  replaceIfSet(current.saveFile, given.saveFile);
}

TestAnswers::~TestAnswers() { answers() = before_; }

}  // namespace app::dialogs
