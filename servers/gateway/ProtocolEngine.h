#pragma once

#include "ServerClock.h"
#include "WorldStore.h"
#include "gateway/Protocol.h"

#include <QJsonObject>
#include <QList>
#include <mutex>

namespace servers {

// An outcome forced through the control interface. At "envio" it answers the send itself (80: already
// received; any other: refused); at "resultado" it decides the result (-1: stays pending).
struct DesfechoForcado {
    QString etapa = QStringLiteral("resultado");
    QString operacao; // empty: any
    int codErro = 0;
    QString erro;
    int vezes = 1; // negative: until reset

    static DesfechoForcado fromJson(const QJsonObject& objeto); // HttpError 400 on an unknown stage
};

// The factory's side of the uploads: protocol numbers, duplicates, pending results, business rules and
// the numbers of accepted records. Kept in a file of the state folder when one is given, so a restarted
// server still answers for its protocols.
class ProtocolEngine {
public:
    ProtocolEngine(WorldStore& world, const ServerClock& clock, int consultasPendentes,
                   QString arquivoEstado);

    struct RespostaEnvio {
        int codErro = 0;
        QString erro;
        qint64 protocolo = 0;
    };
    RespostaEnvio receber(int fabrica, int repres, const QString& operacao, const QString& envio);
    // `operacoes`: those the query path answers for (orders, customers or visits).
    QJsonObject consultar(int fabrica, int repres, qint64 protocolo, const QStringList& operacoes);

    void forcar(const DesfechoForcado& desfecho);
    void setConsultasPendentes(int consultas);
    QList<Protocolo> protocolos() const;
    // Forgets every protocol (the world is reset by its owner).
    void reset();

private:
    std::optional<DesfechoForcado> tomarDesfecho(const QString& etapa, const QString& operacao);
    void decidir(Protocolo& protocolo);
    void carregar();
    void salvar() const;

    WorldStore& FWorld;
    const ServerClock& FClock;
    int FConsultasPendentes;
    QString FArquivo;
    mutable std::mutex FMutex;
    QList<Protocolo> FProtocolos;
    QList<DesfechoForcado> FDesfechos;
    Numeracao FNumeracao;
};

} // namespace servers
