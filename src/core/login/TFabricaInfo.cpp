/*
 * Turns a database row into a factory's settings and its colour texts into usable colours.
 * DoRegistro stores the colours as plain text without checking them. Each colour method parses its
 * text anew on every call, so a malformed value loads normally and only gives way to the default
 * when the colour is asked for.
 */
#include "TFabricaInfo.h"

#include <QRegularExpression>

QRgb LerCorFabrica(const QString& texto, bool comAlfa, QRgb padrao) {
    static const QRegularExpression formato(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    const QString t = texto.trimmed();
    // After trimming, size 9 means "#" plus eight digits; icons and background refuse that form
    // and fall back to their default.
    if (!formato.match(t).hasMatch() || (t.size() == 9 && !comAlfa)) return padrao;
    const QRgb valor = t.mid(1).toUInt(nullptr, 16);
    // QRgb keeps alpha in the top byte: "#7B9959" parses to 0x007B9959, fully transparent, until
    // the OR makes it 0xFF7B9959.
    return t.size() == 7 ? (0xFF000000u | valor) : valor;
}

TFabricaInfo TFabricaInfo::DoRegistro(const QSqlRecord& r) {
    TFabricaInfo f;
    f.Codigo = r.value(QStringLiteral("codigo")).toInt();
    f.Fabrica = r.value(QStringLiteral("fabrica")).toString();
    f.CodRepresFabrica = r.value(QStringLiteral("codrepresfabrica")).toInt();
    f.Tipo = r.value(QStringLiteral("tipo")).toString();
    f.Webservice = r.value(QStringLiteral("webservice")).toString();
    f.WebserviceLocal = r.value(QStringLiteral("webservicelocal")).toString();
    f.CaminhoBanco = r.value(QStringLiteral("caminhobanco")).toString();
    // An empty text leaves Download a null QVariant, so a null test covers both cases.
    if (r.contains(QStringLiteral("download")) && !r.value(QStringLiteral("download")).toString().isEmpty())
        f.Download = r.value(QStringLiteral("download"));
    f.Logo = r.value(QStringLiteral("logo")).toByteArray();
    f.Background = r.value(QStringLiteral("background")).toByteArray();
    f.Cor = r.value(QStringLiteral("cor")).toString();
    f.CorIcone = r.value(QStringLiteral("cor_icone")).toString();
    f.CorTexto = r.value(QStringLiteral("cor_texto")).toString();
    f.CorMenu = r.value(QStringLiteral("cor_menu")).toString();
    return f;
}

QRgb TFabricaInfo::CorDosIcones() const {
    return LerCorFabrica(CorIcone, false, PadraoIcones);
}
QRgb TFabricaInfo::CorDosTextos() const {
    return LerCorFabrica(CorTexto, true, PadraoTextos);
}
QRgb TFabricaInfo::CorDosMenus() const {
    return LerCorFabrica(CorMenu, true, PadraoMenus);
}
QRgb TFabricaInfo::CorDeFundo() const {
    return LerCorFabrica(Cor, false, PadraoFundo);
}
