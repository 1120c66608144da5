#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

// Process-wide regional settings, in the classic pattern language: "mm" is the month, "nn" the minutes,
// "#,##0.00" number patterns. Every number or date written as text goes through these routines.
struct TFormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    int CurrencyDecimals = 2;
    QString CurrencyString = QStringLiteral("$");
    QChar DateSeparator = '/';
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QChar TimeSeparator = ':';
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString ShortTimeFormat = QStringLiteral("h:nn");
    QString LongTimeFormat = QStringLiteral("h:nn:ss");
};

extern TFormatSettings FormatSettings;

// Brazilian formats: decimal comma, thousands dot, "dd/mm/yyyy", "R$".
void ConfigurarFormatos();

// Settings with "." as decimal separator and no grouping, for documents and query filters.
TFormatSettings FormatoInvariante();

QString FormatFloat(const QString& pattern, double valor, const TFormatSettings& fs = FormatSettings);
// Shortest text that reads back as the same double (at most 15 significant digits), no exponent.
QString FloatToStr(double valor, const TFormatSettings& fs = FormatSettings);
bool TryStrToFloat(const QString& texto, double& valor, const TFormatSettings& fs = FormatSettings);
// Throws AppError "'texto' is not a valid floating point value".
double StrToFloat(const QString& texto, const TFormatSettings& fs = FormatSettings);

QString FormatDateTime(const QString& pattern, const QDateTime& valor,
                       const TFormatSettings& fs = FormatSettings);
QString FormatDateTime(const QString& pattern, const QDate& valor,
                       const TFormatSettings& fs = FormatSettings);
QString DateToStr(const QDate& data, const TFormatSettings& fs = FormatSettings);
QString DateTimeToStr(const QDateTime& valor, const TFormatSettings& fs = FormatSettings);
// Reads a date written in the short date format (day, month and year order taken from it);
// an invalid QDate when the text is not a date.
QDate StrToDateDef(const QString& texto, const TFormatSettings& fs = FormatSettings);
