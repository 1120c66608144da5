/*
 * Helpers for tests of printed PDFs: command-line tools check, read and render a file, and their
 * results come back as plain values. These tool runs all go through executar, which blocks until
 * the process ends or a minute has passed. The golden comparison works on raw bytes and needs no
 * tool. A FixedMetrics object swaps the installed text measurer for as long as it lives.
 */
#include "PdfTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
class HalfSizeMeasurer : public TextMeasurer {
public:
    QSizeF measure(const QString&, int size, TFontStyles, const QString& text) const override {
        // At size 8 a text of 10 characters is 8 / 2.0 * 10 = 40 wide and 8 high, whatever the
        // font or style.
        return {size / 2.0 * double(text.size()), double(size)};
    }
};

ToolResult executar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    ToolResult r;
    // False covers a program that could not start as well as one still running after 60 s;
    // exitCode then keeps its initial -1.
    if (!p.waitForFinished(60000)) {
        r.output = programa + QStringLiteral(" did not run: ") + p.errorString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}
} // namespace

FixedMetrics::FixedMetrics() {
    TextMeasurer::install(std::make_shared<HalfSizeMeasurer>());
}
FixedMetrics::~FixedMetrics() {
    // Passes null, not the measurer that was there before, so nested objects would not bring back
    // the outer one.
    TextMeasurer::install(nullptr);
}

ToolResult QpdfCheck(const QString& file) {
    return executar(QStringLiteral("qpdf"), {"--check", file});
}

QString PdfToText(const QString& file, bool layout) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << file << QStringLiteral("-");
    return executar(QStringLiteral("pdftotext"), args).output;
}

bool PdfToPng(const QString& file, int page, int dpi, const QString& pngPath) {
    QString base = pngPath;
    // Cuts four characters whatever they are, so pngPath has to end in ".png".
    base.chop(4); // pdftoppm adds ".png" itself
    const QStringList args = {"-png", "-singlefile",
                              "-r",   QString::number(dpi),
                              "-f",   QString::number(page),
                              "-l",   QString::number(page),
                              file,   base};
    return executar(QStringLiteral("pdftoppm"), args).exitCode == 0 && QFileInfo::exists(pngPath);
}

QByteArray LerArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString FixturePath(const QString& relative) {
    return QStringLiteral(TRELVANOMIST_FIXTURES "/") + relative;
}

QString CompareWithGolden(const QByteArray& bytes, const QString& name) {
    const QString path = FixturePath(QStringLiteral("printing/") + name);
    if (qEnvironmentVariable("TRELVANOMIST_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QStringLiteral("cannot write ") + path;
        return {};
    }
    const QByteArray golden = LerArquivo(path);
    // LerArquivo gives empty bytes for an unreadable file too, so an empty golden file counts as
    // missing.
    if (golden.isEmpty())
        return QStringLiteral("missing golden file ") + path +
               QStringLiteral(" (TRELVANOMIST_UPDATE_GOLDEN=1)");
    if (golden == bytes) return {};
    // Stops at the first difference or at the end of the shorter side: "abc" against "abcd" gives
    // 3, with nothing expected and "d" got.
    qsizetype i = 0;
    while (i < golden.size() && i < bytes.size() && golden[i] == bytes[i])
        ++i;
    // The last two texts go in with one arg call, because percent-encoded bytes such as %0A in the
    // first could be taken for place markers by a further call.
    return QStringLiteral("%1 differs at byte %2: expected \"%3\", got \"%4\"")
        .arg(name)
        .arg(i)
        .arg(QString::fromLatin1(golden.mid(i, 40).toPercentEncoding(" /<>[]()")),
             QString::fromLatin1(bytes.mid(i, 40).toPercentEncoding(" /<>[]()")));
}
