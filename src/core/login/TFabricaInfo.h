#pragma once

#include <QByteArray>
#include <QRgb>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// One row of the person's factory list (`fabrica` of the manager database) and the look it gives the menu.
struct TFabricaInfo {
    int Codigo = 0;
    QString Fabrica;
    int CodRepresFabrica = 0;
    QString Tipo;
    QString Webservice;
    QString WebserviceLocal;
    QString CaminhoBanco;
    QVariant Download; // null when the column is missing or empty
    QByteArray Logo;
    QByteArray Background;
    QString Cor, CorIcone, CorTexto, CorMenu;

    static TFabricaInfo DoRegistro(const QSqlRecord& r);

    // Colours as the server sends them ("#RRGGBB", or "#AARRGGBB" where alpha is allowed); anything else
    // gives the default, so a bad colour never paints the menu unreadable.
    QRgb CorDosIcones() const;
    QRgb CorDosTextos() const;
    QRgb CorDosMenus() const;
    QRgb CorDeFundo() const;

    static constexpr QRgb PadraoIcones = 0xFF7B9959;
    static constexpr QRgb PadraoTextos = 0xFF5F6062;
    static constexpr QRgb PadraoMenus = 0xFFF9F9F9;
    static constexpr QRgb PadraoFundo = 0xFFFFFFFF;
};

// "#RRGGBB" → opaque colour; "#AARRGGBB" → that colour when `comAlfa`; otherwise `padrao`.
QRgb LerCorFabrica(const QString& texto, bool comAlfa, QRgb padrao);
