#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Utility routines used everywhere. The screen routines (messages, showing screens) live with the UI.

QString HashMD5(const QString& texto);
// Two hexadecimal characters per byte; odd-length or non-hex text gives no data.
QByteArray HexToStream(const QString& texto);
QString StreamToHex(const QByteArray& dados);
QString StringToHex(const QString& texto);
bool SimNao(const QString& texto);
// Rounds half up to `decimais` places (negative values go down to the step below); with fewer than 1
// decimal, rounds up to the next whole number.
double Arredondar(int decimais, double valor);
int DiasEntre(const QDateTime& a, const QDateTime& b);
int DiasEntre(const QDate& a, const QDate& b);
QString FormatarMoeda(double valor);
bool ValidarCPFCNPJ(const QString& texto);
// "?" + name=value pairs joined by "&", each name and value percent-encoded on its own.
QString CodificarParametros(const QStringList& linhas);
QString Aspas(const QString& texto);
// `base` then `percentual` of what remains, kept to two decimals of a percent (halves away from zero).
double ComporDesconto(double base, double percentual);
QString RemoverAcentos(const QString& texto);
// Every pixel whose 32-bit value is not 0 takes the colour's red, green and blue and keeps its alpha.
void RecolorirBitmap(QImage& imagem, QRgb cor);
