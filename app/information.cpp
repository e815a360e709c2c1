/*
 * Shows an information box through app::dialogs, so that tests can answer it.
 */
#include "app/information.h"

#include "app/dialogs.h"

namespace app {
void showInformation(QWidget* parent, const QString& title, const QString& text) {
  dialogs::information(parent, title, text);
}

}  // namespace app
