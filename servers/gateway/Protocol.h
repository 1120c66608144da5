#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace servers {

// One upload received by a factory gateway and what became of it.
struct Protocolo {
    enum class Estado { Pendente, Aceito, Recusado };

    qint64 numero = 0;
    int fabrica = 0;
    int repres = 0;
    QString operacao;
    int codigoDocumento = 0; // the document's CODIGO: the device's local key
    QJsonObject documento;
    Estado estado = Estado::Pendente;
    int consultas = 0;
    int codErro = -1;
    QString erro;
    QString numPV, codCL, idCV;

    bool ehPedido() const;
    QJsonObject toJson() const;
    static Protocolo fromJson(const QJsonObject& objeto);
};

// Numbers the factory hands out when it accepts uploads.
struct Numeracao {
    qint64 proximoProtocolo = 500;
    int proximoPedido = 100000;
    int proximoCliente = 9000;
    int proximaVisita = 3000;

    QJsonObject toJson() const;
    static Numeracao fromJson(const QJsonObject& objeto);
};

} // namespace servers
