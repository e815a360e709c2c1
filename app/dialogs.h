#pragma once
// Every modal dialog the program opens, in one place: the error and
// information boxes, the yes/no questions and the file and folder choices.
// A test answers them instead through TestAnswers, which a fixture holds:
// it puts back the answers before it when it goes, so that fixtures nest.

#include <QString>
#include <functional>

class QWidget;

namespace app::dialogs {

// A box with a stop icon and one OK button.
void error(const QString& caption, const QString& text);
void information(QWidget* parent, const QString& title, const QString& text);
// A question under the application's name, answered by Ja or Nein; Nein
// is the default.
bool question(QWidget* parent, const QString& text);
// The chosen folder, or empty when the dialog was cancelled.
QString folder(QWidget* parent, const QString& caption, const QString& start);
// The chosen file to read or to write, or empty. start is the folder the
// choice opens in (the process's current one when empty).
QString openFile(QWidget* parent, const QString& caption, const QString& filter, const QString& start = {});
QString saveFile(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter);

// What answers in place of each dialog; an empty one leaves it to the user.
struct Answers {
  std::function<void(const QString& caption, const QString& text)> error{};
  std::function<void(const QString& title, const QString& text)> information{};
  std::function<bool(const QString& text)> question{};
  std::function<QString(const QString& caption, const QString& start)> folder{};
  std::function<QString(const QString& caption)> openFile{};
  std::function<QString(const QString& proposed)> saveFile{};
};

class TestAnswers {
 public:
  // Answers given here replace those before; the others stay.
  explicit TestAnswers(Answers answers);
  ~TestAnswers();
  TestAnswers(const TestAnswers&) = delete;
  TestAnswers& operator=(const TestAnswers&) = delete;

 private:
  Answers before_;
};

}  // namespace app::dialogs
