#pragma once
// A modal box that tells something (the shortcuts, the program's version).

#include <QString>
#include <functional>

class QWidget;

namespace app {

void showInformation(QWidget* parent, const QString& title, const QString& text);


}  // namespace app
