/*
 * Builds annex files in memory for the tests. pdfOf draws Pages of Text onto A4 pages with Qt's
 * PDF writer. pdfOfObjects and deflatedStream put PDFs together by hand from the texts of their
 * objects. workbookOf writes grids of cells with libxlsxwriter into a temporary folder and returns
 * the file's bytes. anlage5Header, anlage6Header and addRow only build Pages for pdfOf, placing
 * header words and row cells at fixed point positions, and the functions share no state.
 */
#include "annex_files.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <xlsxwriter.h>

#include "temporary_folder.h"

namespace annex_testing {

std::string pdfOf(const std::vector<Page>& pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch and with no margins, one unit is one point measured from the page's top
    // left, the coordinates that Text gives.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // A new page is opened before every page but the first, so n pages take n-1 calls.
      if (p > 0) writer.newPage();
      for (const Text& text : pages[p]) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(text.size);
        painter.setFont(font);
        const QString shown = QString::fromUtf8(text.utf8.c_str());
        if (text.cell) {
          const QFontMetricsF metrics(font);
          // The fill reaches from 2 points left of the baseline's start to 2 beyond the text's
          // advance, and from 2 above the ascent to 2 past the font's height; it is painted before
          // the text, so the text stays on top.
          painter.fillRect(QRectF(text.x - 2, text.y - metrics.ascent() - 2, metrics.horizontalAdvance(shown) + 4,
                                  metrics.height() + 4),
                           QColor::fromRgb(*text.cell));
        }
        painter.drawText(QPointF(text.x, text.y), shown);
      }
    }
  }
  return buffer.data().toStdString();
}

namespace {

// "[fill:RRGGBB]text" is the text on a solid fill of that colour: the
// cell's text, and its format (null for none).
std::string withoutFill(const std::string& cell, lxw_workbook* book, lxw_format** format) {
  *format = nullptr;
  const std::string prefix = "[fill:";
  // The prefix has six characters, followed by six hex digits and one closing character, so a cell
  // that is shorter than 13 characters or lacks the prefix comes back unchanged with no format:
  // "[fill:FFFF00]ZE01" gives the colour 0xFFFF00 and the text "ZE01".
  if (cell.compare(0, prefix.size(), prefix) != 0 || cell.size() < prefix.size() + 7) return cell;
  *format = workbook_add_format(book);
  format_set_pattern(*format, LXW_PATTERN_SOLID);
  format_set_bg_color(*format, static_cast<lxw_color_t>(std::stoul(cell.substr(prefix.size(), 6), nullptr, 16)));
  return cell.substr(prefix.size() + 7);
}

}  // namespace
std::string pdfOfObjects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Each offset is taken before its object is appended, so it is the byte position of that
    // object's "N 0 obj" line, which the cross-reference table lists.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // Entry 0 is the free head with generation 65535, so the count is the objects plus one; each
  // later entry is printed at 20 bytes (a ten-digit offset, a five-digit generation, "n", a space
  // and a newline), and the 24-byte buffer holds that with its terminator.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  // Object 1 is named as the root, and startxref gives the byte offset of the "xref" keyword
  // recorded above.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string deflatedStream(const std::string& bytes, const std::string& moreEntries) {
  // qCompress puts the length before zlib's own stream.
  const QByteArray zlib = qCompress(QByteArray::fromStdString(bytes), 9).mid(4);
  return "<< /Length " + std::to_string(zlib.size()) + " /Filter /FlateDecode " + moreEntries + " >>\nstream\n" +
         zlib.toStdString() + "\nendstream";
}

std::string workbookOf(const std::vector<std::vector<std::vector<std::string>>>& sheets) {
  // The folder holds the file until it is read at the end and is removed when it goes out of
  // scope.
  testing_support::TemporaryFolder folder;
  lxw_workbook* book = workbook_new(folder.file("book.xlsx").c_str());
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, ("Blatt" + std::to_string(s + 1)).c_str());
    for (std::size_t r = 0; r < sheets[s].size(); ++r)
      for (std::size_t c = 0; c < sheets[s][r].size(); ++c) {
        lxw_format* fill = nullptr;
        const std::string cell = withoutFill(sheets[s][r][c], book, &fill);
        const auto row = static_cast<lxw_row_t>(r);
        const auto column = static_cast<lxw_col_t>(c);
        char* rest = nullptr;
        // A cell is written as a number only when strtod consumes all of it: "5751.76" becomes a
        // number, while "5.751,76" stops at the comma and stays text. An empty cell, even one with
        // a fill, writes nothing.
        const double number = std::strtod(cell.c_str(), &rest);
        if (!cell.empty() && rest == cell.c_str() + cell.size()) worksheet_write_number(sheet, row, column, number, fill);
        else if (!cell.empty()) worksheet_write_string(sheet, row, column, cell.c_str(), fill);
      }
  }
  // Closing writes the file; a failure there throws before anything is read back.
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("workbook not written");
  return folder.read("book.xlsx");
}

// The header words sit on baseline y, OPS-Kode and OPS-Text 6 points lower, and the row of column
// numbers 1 to 6 sits 22 points below y, each x under its column.
Page anlage5Header(double y) {
  return {{58, y, "ZE"}, {120, y, "Bezeichnung"}, {206, y, "ZED"}, {489, y, "Betrag"},
          {237, y + 6, "OPS-Kode"}, {360, y + 6, "OPS-Text"},
          {76, y + 22, "1"}, {144, y + 22, "2"}, {211, y + 22, "3"}, {256, y + 22, "4"}, {377, y + 22, "5"},
          {500, y + 22, "6"}};
}

// The same for Anlage 6: four columns, with their numbers 18 points below y.
Page anlage6Header(double y) {
  return {{76, y, "ZE"}, {150, y, "Bezeichnung"}, {251, y + 6, "OPS-Kode"}, {397, y + 6, "OPS-Text"},
          {83, y + 18, "1"}, {175, y + 18, "2"}, {271, y + 18, "3"}, {415, y + 18, "4"}};
}

void addRow(Page& page, double y, const std::vector<std::pair<double, std::string>>& cells) {
  // Each pair is an x and a text, all on baseline y, with the default size and no cell colour.
  for (const auto& [x, text] : cells) page.push_back({x, y, text});
}

}  // namespace annex_testing
