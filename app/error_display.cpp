/*
 * Shapes an error text for the error box. It also turns any exception an action throws into such a
 * text: std::exception through catalog::userText, anything else through catalog::unknownErrorText.
 */
#include "app/error_display.h"

#include <QApplication>
#include <exception>
#include <new>

#include "app/dialogs.h"
#include "app/text_codec.h"
#include "catalog/base/errors.h"

namespace app {
QString errorMessageText(const std::string& cp1252Text) {
  std::string text = cp1252Text;
  // The comparison is on unsigned bytes, so characters above 127 also sort after '.'. For example,
  // "Datei fehlt" becomes "Datei fehlt.", while "Datei fehlt." stays as it is.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return toQString(text);
}

void showErrorMessage(const std::string& cp1252Text) {
  const QString caption = QGuiApplication::applicationDisplayName();
  const QString text = errorMessageText(cp1252Text);
  dialogs::error(caption, text);
}

std::optional<std::string> runCatchingErrors(const std::function<void()>& action) noexcept {
  try {
    action();
    return std::nullopt;
  } catch (const std::exception& error) {
    return catalog::userText(error);
  } catch (...) {
    return catalog::unknownErrorText();
  }
}

}  // namespace app
