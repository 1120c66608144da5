#pragma once

#include <QByteArray>
#include <QString>

// How values are spelled inside a PDF file.
namespace PdfSyntax {

// Plain decimal with "." whatever the locale, at most 15 significant digits, never an exponent,
// never "-0": readers reject exponents and float noise only makes files differ between machines.
void appendNumber(QByteArray& out, double value);
void appendInteger(QByteArray& out, qint64 value);

// A string operand's bytes (without the parentheses): Windows-1252, matching the fonts' WinAnsiEncoding,
// with "?" for characters outside it and a backslash before "\", "(" and ")".
void appendStringBytes(QByteArray& out, const QString& text);

} // namespace PdfSyntax
