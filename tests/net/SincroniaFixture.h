#pragma once

#include "NetFixture.h"
#include "gateway/ProtocolEngine.h"
#include "sync/SyncRound.h"
#include "sync/udmSincronia.h"

#include <QSqlDatabase>
#include <memory>

// The background sender against the stand-in gateway: a factory database (full schema) registered in the
// manager database for factory `Fabrica`, with records the stand-in's rules accept, and the sender's own
// module and round built the way its thread builds them.
using servers::Listener;

class SincroniaTest : public NetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static inline const QString Arquivo = QStringLiteral("fabrica_sincronia.db");

    // A customer the factory already has (a code of the representative's customers) or a new one.
    int ClienteAceito();
    int ClienteNovo();
    int Pedido(int cliente, int prontaEntrega = 0);
    int Visita(int cliente);
    // Queues the record as the synchronisation screen does.
    void Enfileirar(const QString& tipo, int chave);

    // A fresh module and round, as a restarted process makes them. `Encerrado` set ends the round at once,
    // as a process that died would.
    void NovoProcesso();
    bool Encerrado = false;
    // One round with the interval ignored; the events it reported.
    QList<TEventoSincronia> Rodada();

    // "situacao|…" of the latest protocol row of a record, and of the record itself.
    QString Protocolo(const QString& tipo, int chave);
    QString Registro(const QString& tipo, int chave);
    QString Valor(const QString& consulta);
    // Statements separated by ";" (no trigger bodies).
    void Sql(const QString& comandos);
    // Protocols the stand-in holds for this document (any state) and those it accepted.
    int NoServidor(const QString& operacao, int codigo, bool soAceitos = false) const;

    int Repres = 0;
    QSqlDatabase Db;
    std::unique_ptr<TdmSincronia> Dm;
    std::unique_ptr<TSincronizador> Sincronizador;
    QList<TEventoSincronia> Eventos;

private:
    QList<int> FClientesDaFabrica;
    int FTabela = 0;
    int FEstoque = 0;
    QString FProduto, FPadronizacao;
    int FClientesUsados = 0;
};

// The outcome the stand-in gives `vezes` times to `operacao` at `etapa` ("envio" or "consulta").
servers::DesfechoForcado Desfecho(const QString& etapa, const QString& operacao, int codErro, int vezes,
                                  const QString& erro = {});
