#include "annex/xlsx_fills.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace annex {
namespace {

// Colours as the styles part gives them: rgb="FFFFFFFF" (alpha first),
// theme="0" (the theme's first background colour, white in Office themes;
// a negative tint darkens it to the usual greys), indexed="1" or "9" (white
// in the legacy palette).
bool isWhite(const QXmlStreamAttributes& colour) {
  const QString rgb = colour.value(QStringLiteral("rgb")).toString().toUpper();
  if (!rgb.isEmpty()) return rgb.right(6) == u"FFFFFF";
  if (colour.hasAttribute(QStringLiteral("theme")))
    return colour.value(QStringLiteral("theme")) == u"0" && colour.value(QStringLiteral("tint")).toDouble() >= 0;
  const QStringView indexed = colour.value(QStringLiteral("indexed"));
  return indexed == u"1" || indexed == u"9";
}

// One <fill>: a pattern with its foreground and background colours, or a
// gradient, which always shades.
bool fillShades(QXmlStreamReader& xml) {
  QString pattern = QStringLiteral("none");
  bool gradient = false, foregroundWhite = false, backgroundWhite = true;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"gradientFill") {
      gradient = true;
      xml.skipCurrentElement();
    } else if (xml.name() == u"patternFill") {
      if (xml.attributes().hasAttribute(QStringLiteral("patternType")))
        pattern = xml.attributes().value(QStringLiteral("patternType")).toString();
      while (xml.readNextStartElement()) {
        if (xml.name() == u"fgColor") foregroundWhite = isWhite(xml.attributes());
        else if (xml.name() == u"bgColor") backgroundWhite = isWhite(xml.attributes());
        xml.skipCurrentElement();
      }
    } else {
      xml.skipCurrentElement();
    }
  }
  if (gradient) return true;
  if (pattern == u"none") return false;
  // A solid fill shows its foreground only; a pattern mixes in the background.
  return !(foregroundWhite && (pattern == u"solid" || backgroundWhite));
}

std::vector<bool> fillsOf(QXmlStreamReader& xml) {
  std::vector<bool> fills;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"fill") fills.push_back(fillShades(xml));
    else xml.skipCurrentElement();
  }
  return fills;
}

std::vector<int> fillOfFormats(QXmlStreamReader& xml) {
  std::vector<int> fillIds;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"xf") fillIds.push_back(xml.attributes().value(QStringLiteral("fillId")).toInt());
    xml.skipCurrentElement();
  }
  return fillIds;
}

}  // namespace

std::vector<bool> shadingFormats(std::string_view stylesXml) {
  QXmlStreamReader xml(QByteArray(stylesXml.data(), static_cast<qsizetype>(stylesXml.size())));
  std::vector<bool> fills;
  std::vector<int> fillIds;
  // Only the two lists under the style sheet: the differential formats of
  // conditional formatting have fills of their own.
  if (!xml.readNextStartElement()) return {};
  while (xml.readNextStartElement()) {
    if (xml.name() == u"fills") fills = fillsOf(xml);
    else if (xml.name() == u"cellXfs") fillIds = fillOfFormats(xml);
    else xml.skipCurrentElement();
  }
  std::vector<bool> shading;
  for (const int fill : fillIds)
    shading.push_back(fill >= 0 && static_cast<std::size_t>(fill) < fills.size() && fills[static_cast<std::size_t>(fill)]);
  return shading;
}

}  // namespace annex
