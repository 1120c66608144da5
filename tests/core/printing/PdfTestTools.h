#pragma once

#include "printing/TextMeasurer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixed metrics: every character is half the size wide, a line is the size high. Installed while alive.
class FixedMetrics {
public:
    FixedMetrics();
    ~FixedMetrics();
};

// The real readers, run on a file.
struct ToolResult {
    int exitCode = -1;
    QString output; // stdout and stderr
};
ToolResult QpdfCheck(const QString& file);
QString PdfToText(const QString& file, bool layout = true);
// Renders page `page` (from 1) to `pngPath` at `dpi`; returns true when the PNG exists.
bool PdfToPng(const QString& file, int page, int dpi, const QString& pngPath);

// Compares bytes with the golden file tests/fixtures/printing/<name>; with TRELVANOMIST_UPDATE_GOLDEN=1 it
// rewrites the golden file instead. Returns an empty string when equal, else where they first differ.
QString CompareWithGolden(const QByteArray& bytes, const QString& name);

QByteArray LerArquivo(const QString& path);
QString FixturePath(const QString& relative);
