/*
 * Reads an .xlsx workbook's sheets into grids of Windows-1252 text, noting which cells their
 * format shades. Workbook wraps the zip archive and hands out its parts. readXlsxSheets reads the
 * shared strings and the per-format shading first, then each sheet part in the workbook's order as
 * the relationships resolve it. sheetOf walks each sheet's rows and cells, turning every value
 * into text. Limits on shared strings, rows, columns, row width and cells per sheet are checked
 * before the memory that would exceed them is taken.
 */
#include "annex/xlsx_table.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "annex/header_words.h"
#include "annex/messages.h"
#include "annex/xlsx_fills.h"
#include "annex/zip_archive.h"
#include "catalog/base/amount.h"
#include "catalog/base/cp1252.h"

namespace annex {
namespace {

std::string thousands(std::size_t number) { return catalog::withThousandPoints(std::to_string(number)); }

std::string cp1252Of(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return catalog::cp1252::fromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The parts of a workbook, as Qt's XML reader takes them.
class Workbook {
 public:
  Workbook(const std::string& data, std::string_view file) : zip_(data, file), file_(file) {}

  // A missing optional part comes back as empty bytes, which the XML readers see as an empty
  // document. A missing required part is an error.
  QByteArray part(const QString& name, bool required) {
    std::optional<std::string> content = zip_.part(name.toStdString());
    if (!content) {
      if (required) throw damagedWorkbook(file_, cp1252Of(name) + " fehlt");
      return {};
    }
    return QByteArray(content->data(), static_cast<qsizetype>(content->size()));
  }

  const std::string& file() const { return file_; }

 private:
  ZipArchive zip_;
  std::string file_;
};

// The text of an element whose text runs (<t>) may be split into runs (<r>).
QString textRunsUntilEnd(QXmlStreamReader& xml, const QString& endName) {
  QString text;
  while (!xml.atEnd()) {
    xml.readNext();
    // Only <t> text counts; phonetic runs are skipped so their readings are not appended to the
    // cell's text.
    if (xml.isStartElement() && xml.name() == u"t") text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (xml.isStartElement() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr")) xml.skipCurrentElement();
    else if (xml.isEndElement() && xml.name() == endName) break;
  }
  return text;
}

std::vector<std::string> sharedStrings(const QByteArray& xmlText, std::string_view file) {
  std::vector<std::string> strings;
  QXmlStreamReader xml(xmlText);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"si") continue;
    // The count is checked before each append, so at most kMaxSharedStrings strings are kept.
    if (strings.size() == kMaxSharedStrings)
      throw workbookTooLarge(file, "mehr als " + thousands(kMaxSharedStrings) + " Texte");
    // Each <si> becomes one entry in order, since a cell of type "s" refers to the string by
    // position.
    strings.push_back(cp1252Of(textRunsUntilEnd(xml, QStringLiteral("si"))));
  }
  return strings;
}

// "C12" is column 2 (from 0); a column past the sheet's last (XFD) is
// kMaxColumns, however many letters follow.
std::size_t columnOfReference(QStringView reference) {
  std::size_t column = 0;
  for (const QChar c : reference) {
    if (c < u'A' || c > u'Z') break;
    column = std::min(column * 26 + static_cast<std::size_t>(c.unicode() - u'A' + 1), kMaxColumns + 1);
  }
  return column == 0 ? 0 : column - 1;
}

// A number cell in German notation, exactly as stored: 1265.33 gives
// "1.265,33", 237 gives "237", 4384.375 gives "4.384,375" (which the
// amount column then refuses). A stored binary fraction that lies within a
// millionth of a cent of a cent value ("1265.3299999999999") is that value.
std::string germanNumber(const QString& value) {
  const std::string stored = cp1252Of(value);
  auto exact = catalog::parseStoredNumber(stored);
  // Text with no exact reading, or with more than two decimals, gets a second try as a double
  // rounded to cents. 1265.3299999999999 gives 126532.99999999999, within 1e-6 of 126533, so
  // 126533 cents. 4384.375 lies 0.5 from its cent value and stays at scale 3. The 1e15 bound keeps
  // the cents exact in a double and in range of long long.
  if (!exact || exact->scale > 2) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    const double cents = std::round(number * 100);
    if (ok && std::fabs(cents) < 1e15 && std::fabs(number * 100 - cents) < 1e-6)
      exact = catalog::Amount{static_cast<long long>(cents), 2};
  }
  if (!exact) return stored;
  // Whole numbers are written as plain digits without thousand points.
  if (exact->scale == 0) return std::to_string(exact->units);
  // Trailing zeros are dropped before formatting, so a stored 2.50 shows one decimal.
  return catalog::formatAmount(catalog::withoutTrailingZeros(*exact));
}

// The row's number as the sheet gives it ("r"), else the one after the last.
std::size_t rowNumberOf(const QXmlStreamAttributes& attributes, std::size_t previous) {
  bool given = false;
  const qulonglong number = attributes.value(QStringLiteral("r")).toULongLong(&given);
  return given ? static_cast<std::size_t>(std::min<qulonglong>(number, kMaxRows + 1)) : previous + 1;
}

Sheet sheetOf(const QByteArray& xmlText, const std::vector<std::string>& strings, const std::vector<bool>& shading,
              std::string_view file) {
  Sheet sheet;
  Grid& rows = sheet.cells;
  QXmlStreamReader xml(xmlText);
  std::size_t nextColumn = 0, rowNumber = 0, cells = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"row") {
      rowNumber = rowNumberOf(xml.attributes(), rowNumber);
      if (rowNumber > kMaxRows) throw damagedWorkbook(file, "Zeile au\xDF" "erhalb der Tabelle");
      // One grid row is added per <row> element, even when "r" skips numbers. Grid indices and the
      // shaded set count elements; rowNumber is used only for checks and messages.
      rows.emplace_back();
      nextColumn = 0;
    } else if (xml.isStartElement() && xml.name() == u"c" && !rows.empty()) {
      const QXmlStreamAttributes attributes = xml.attributes();
      const QStringView reference = attributes.value(QStringLiteral("r"));
      // A cell without a reference follows the one before it in the row.
      const std::size_t column = reference.isEmpty() ? nextColumn : columnOfReference(reference);
      const QString type = attributes.value(QStringLiteral("t")).toString();
      // A missing "s" reads as format 0; a format beyond the shading list is not shaded.
      const std::size_t format = attributes.value(QStringLiteral("s")).toULongLong();
      if (format < shading.size() && shading[format]) sheet.shaded.insert({rows.size() - 1, column});
      std::string value;
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"c") break;
        if (xml.isStartElement() && xml.name() == u"v") {
          const QString raw = xml.readElementText();
          // "s" is an index into the shared strings, "str" is a formula's text and "e" an error
          // value. "b" is shown as WAHR or FALSCH; any other type is a number. Inline strings come
          // in <is> instead of <v>.
          if (type == u"s") {
            const std::size_t index = raw.toULongLong();
            if (index >= strings.size()) throw damagedWorkbook(file, "Verweis auf fehlenden Text");
            value = strings[index];
          } else if (type == u"str" || type == u"e") {
            value = cp1252Of(raw);
          } else if (type == u"b") {
            value = raw == u"1" ? "WAHR" : "FALSCH";
          } else {
            value = germanNumber(raw);
          }
        } else if (xml.isStartElement() && xml.name() == u"is") {
          value = cp1252Of(textRunsUntilEnd(xml, QStringLiteral("is")));
        }
      }
      if (column >= kMaxColumns) throw damagedWorkbook(file, "Spalte au\xDF" "erhalb der Tabelle");
      std::vector<std::string>& row = rows.back();
      if (row.size() <= column) {
        // Every cell up to the last one used is held, so a row's width and
        // the sheet's cells are what cost memory.
        if (column >= kMaxCellsPerRow)
          throw workbookTooLarge(file, "Zeile " + thousands(rowNumber) + " mit mehr als " + thousands(kMaxCellsPerRow) +
                                           " Zellen");
        // Widening counts every cell added, including the empty ones before the column.
        cells += column + 1 - row.size();
        if (cells > kMaxCellsPerSheet)
          throw workbookTooLarge(file, "Tabelle mit mehr als " + thousands(kMaxCellsPerSheet) + " Zellen");
        row.resize(column + 1);
      }
      // A later cell with the same column replaces the earlier value.
      row[column] = std::move(value);
      nextColumn = column + 1;
    }
  }
  // Truncated or malformed XML ends the reading here, after the rows read so far.
  if (xml.hasError()) throw damagedWorkbook(file, "XML fehlerhaft");
  return sheet;
}

// The sheets' parts in the workbook's order.
std::vector<QString> sheetParts(Workbook& workbook) {
  std::map<QString, QString> targets;
  QXmlStreamReader relations(workbook.part(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
  while (!relations.atEnd()) {
    relations.readNext();
    if (relations.isStartElement() && relations.name() == u"Relationship") {
      QString target = relations.attributes().value(QStringLiteral("Target")).toString();
      // A target starting with "/" is already a path in the archive; any other is relative to
      // "xl/".
      target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      targets[relations.attributes().value(QStringLiteral("Id")).toString()] = target;
    }
  }
  std::vector<QString> parts;
  QXmlStreamReader xml(workbook.part(QStringLiteral("xl/workbook.xml"), true));
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"sheet") continue;
    // The sheet's relationship is matched by the attribute's local name "id", whatever its prefix.
    // An id without a relationship is passed over.
    for (const QXmlStreamAttribute& attribute : xml.attributes())
      if (attribute.name() == u"id" && targets.count(attribute.value().toString()))
        parts.push_back(targets[attribute.value().toString()]);
  }
  if (xml.hasError() || relations.hasError()) throw damagedWorkbook(workbook.file(), "XML fehlerhaft");
  return parts;
}

}  // namespace

std::vector<Sheet> readXlsxSheets(const std::string& data, std::string_view file) {
  Workbook workbook(data, file);
  const std::vector<std::string> strings =
      sharedStrings(workbook.part(QStringLiteral("xl/sharedStrings.xml"), false), file);
  const QByteArray styles = workbook.part(QStringLiteral("xl/styles.xml"), false);
  // Without styles the shading list is empty, so no cell counts as shaded.
  const std::vector<bool> shading =
      shadingFormats(std::string_view(styles.constData(), static_cast<std::size_t>(styles.size())));
  std::vector<Sheet> sheets;
  for (const QString& part : sheetParts(workbook))
    sheets.push_back(sheetOf(workbook.part(part, true), strings, shading, file));
  // A workbook whose sheets all fail to resolve is refused.
  if (sheets.empty()) throw damagedWorkbook(file, "keine Tabelle");
  return sheets;
}

}  // namespace annex
