#pragma once

#include "app/Clock.h"
#include "net/TConfig.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QString>

struct TLinhaProtocolo;

// The synchronisation data module: its own connections to the manager database and to one factory
// database at a time, its own running configuration, and the loading of the records it uploads. The
// application has one; the background sender makes its own on its thread, so nothing here is shared.
class TdmSincronia {
public:
    // `pastaBanco`: the folder of the databases (a snapshot of the data root).
    TdmSincronia(QString pastaBanco, TConfig config, Clock& relogio);
    ~TdmSincronia();
    TdmSincronia(const TdmSincronia&) = delete;
    TdmSincronia& operator=(const TdmSincronia&) = delete;

    // The manager database, opened by the calling thread on first use; DatabaseError when it is missing.
    QSqlDatabase sqlGerenciador() const;
    // The factory database in use; invalid before AtualizarConexao.
    QSqlDatabase sqlConn() const;
    // Makes the factory database file `arquivo` (a bare name inside the folder) the module's connection.
    // False when the file does not exist.
    bool AtualizarConexao(const QString& arquivo);

    QString getConfiguracao(const QString& Grupo, const QString& Parametro, const QString& Default) const;
    // The code of the person the uploads are made for.
    int RepresLogado() const { return FConfig.Representante.Codigo; }
    const QString& PastaBanco() const { return FPastaBanco; }
    Clock& Relogio() const { return FRelogio; }

    // The upload document of the record behind a protocol row: the order document without the parts
    // needed only to rebuild it, the customer or the visit document.
    QString Documento(const TLinhaProtocolo& linha) const;

    // Login rows not yet sent to the maker, as the access-log elements; marking them sent by id.
    QJsonArray ListarAcessos() const;
    void MarcarAcessosEnviados(const QList<qint64>& ids);

    TConfig FConfig;

private:
    Clock& FRelogio;
    QString FPastaBanco;
    QString FConexaoGerenciador;
    QString FConexaoFabrica;
    bool FFabricaAberta = false;
    mutable bool FGerenciadorAberto = false;
};
