#pragma once

#include <QByteArray>
#include <QStringList>

namespace servers {

// A one-page PDF with lines of text in Helvetica (Windows-1252 text), enough for the order report the
// factory's report service hands out.
QByteArray SimplePdf(const QString& titulo, const QStringList& linhas);

} // namespace servers
