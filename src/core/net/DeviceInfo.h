#pragma once

#include <QDateTime>
#include <QString>

// The device description sent with the factory list request.
struct TDeviceInf {
    QString cnpj;
    QDateTime data;
    QString dispositivo; // operating system
    QString plataforma;  // name + " " + major.minor
    QString arquitetura; // architecture + "/" + detail
    QString linguagem;   // UI language code
    QString orientacao;  // "Portrait" or "Landscape"
    bool tablet = false;
    bool phablet = false;
    QString tela_fisica; // "W x H" in pixels
    QString tela_logica; // "W x H"
    double tela_escala = 1;
    QString rede_operadora = QStringLiteral("Not support");
    QString internet_tipo;
    QString rede_tipo;
    QString mac_address;
    QString uid;

    // The JSON object, keys in declaration order, the date as "dd/mm/yyyy".
    QString toJson() const;
};

// This device, now, for the person `cnpj`.
TDeviceInf LerDispositivo(const QString& cnpj);
