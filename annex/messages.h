#pragma once
// The import's messages, in German and Windows-1252 like every catalog
// text. Each names the file it is about as the user gave it.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/base/errors.h"

namespace annex {

// Which annex a file was given as: 2, 4, 5 or 6.
std::string annexName(int annex);  // "Anlage 5"

catalog::Error unknownFileKind(std::string_view file);
catalog::Error emptyFile(std::string_view file);
// A file named .pdf that is none.
catalog::Error notAPdf(std::string_view file);
// A workbook none of whose sheets is the annex: found names the annexes its
// sheets are.
catalog::Error workbookWithoutAnnex(std::string_view file, int annex, const std::vector<int>& found);
catalog::Error damagedPdf(std::string_view file);
catalog::Error damagedWorkbook(std::string_view file, std::string_view reason);
// A workbook beyond the reader's bounds; what names the bound passed.
catalog::Error workbookTooLarge(std::string_view file, std::string_view what);
catalog::Error notText(std::string_view file);
catalog::Error noTable(std::string_view file, int annex, std::string_view missingColumns);
catalog::Error looksLikeOtherAnnex(std::string_view file, int given, int found);
catalog::Error rowWithoutCode(std::string_view file, int annex, std::string_view row);
catalog::Error notAnAmount(std::string_view file, std::string_view amount, std::string_view where);
// An amount finer than a cent, which the catalog cannot print.
catalog::Error amountWithTooManyDecimals(std::string_view file, std::string_view amount, std::string_view where);
catalog::Error emptyAnnex(std::string_view file, int annex);
catalog::Error badYear(std::string_view year);
// Memory ran out while reading the file; any other failure of a library.
catalog::Error annexTooLarge(std::string_view file);
catalog::Error annexUnreadable(std::string_view file);

// A PDF beyond what an annex needs; the detail says how far.
catalog::Error pdfTooComplex(std::string_view file, int annex, std::string_view detail);
std::string tooManyPages(std::size_t pages);
std::string tooManyWords(std::size_t most);
std::string tookTooLong(std::chrono::milliseconds budget);
std::string neededTooMuchMemory(std::size_t budgetBytes);

// A CSV file's faults, each said of its line (from 1); csvError names the
// file before it.
catalog::Error csvError(std::string_view file, std::string_view fault);
std::string unclosedQuote(std::size_t line);
std::string quoteInsideCell(std::size_t line);
std::string controlCharacter(unsigned char c, std::size_t line, std::size_t column);
std::string tooManyCellsInRow(std::size_t line, std::size_t most);
std::string tooManyCells(std::size_t most);
std::string rowTooLong(std::size_t line, std::size_t most);

}  // namespace annex
