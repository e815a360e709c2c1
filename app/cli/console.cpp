/*
 * Renders text for the terminal. Catalog bytes are decoded from Windows-1252, and C0 controls, DEL
 * and C1 controls are replaced by "\xNN" escapes before the text is encoded for the locale.
 * printLine and printCatalogLine write to standard output. printError flushes standard output
 * first, so a table and its messages keep the order they were produced in.
 */
#include "app/cli/console.h"

#include <algorithm>
#include <cstdio>

#include "app/text_codec.h"
#include "catalog/base/errors.h"
#include "catalog/base/spreadsheet_text.h"

namespace app {

QString printable(std::string_view cp1252) {
  const QString text = toQString(cp1252);
  // Nearly every line holds no control character: a check of a huge file
  // prints millions of them.
  const auto isControl = [](char16_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0); };
  // The fast path returns the decoded text unchanged when nothing needs escaping.
  if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isControl(c.unicode()); })) return text;
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (isControl(u)) {
      // The code point is formatted as two hex digits. toUpper also capitalizes the "x", and
      // replace turns it back, so ESC becomes "\x1B".
      shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("\\X"), QStringLiteral("\\x"));
    } else {
      shown += c;
    }
  }
  return shown;
}

QString printableCell(std::string_view cp1252) { return printable(catalog::guardedAgainstFormula(cp1252)); }

QString printableError(const std::exception& error) { return printable(catalog::userText(error)); }

void printLine(const QString& text) {
  QByteArray bytes = text.toLocal8Bit();
  bytes.append('\n');
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void printCatalogLine(std::string_view cp1252) {
  // Anything outside printable ASCII, including tab, takes the full path through printable.
  if (!std::all_of(cp1252.begin(), cp1252.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return printLine(printable(cp1252));
  std::fwrite(cp1252.data(), 1, cp1252.size(), stdout);
  std::fputc('\n', stdout);
}

void printError(const QString& message) {
  std::fflush(stdout);
  const QByteArray bytes = (QStringLiteral("tarvelo: ") + message + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

}  // namespace app
