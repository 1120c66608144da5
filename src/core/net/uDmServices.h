#pragma once

#include "ErrorReport.h"
#include "ServiceProgress.h"
#include "TConfig.h"
#include "app/uSystem.h"
#include "uWebservice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class JsonObjectReader;

// Requests a worker makes with the configuration it was given (a copy taken on the main thread).
// A gateway session id, or empty: up to 4 attempts on request failures; an answer that is not a quoted text
// ends at once with empty.
QString SessaoGateway(const TConfig& config);
// The gateway's current time (UPDATE_TIME), empty on failure.
QString DataSincronia(const TConfig& config, const QString& Gateway, const QString& Sessao);
// Sends a catalogue run's failures to the maker's error report for the factory key `Chave`, up to 4
// attempts; true when they were delivered or there was nothing to send.
bool EnviarRelatorioFalhas(const TConfig& config, const QList<TFalha>& falhas, const QString& Chave,
                           const QString& Usuario);
class TdmGlobal;
class QSqlDatabase;

// Every call to the maker's central service and to the factory gateways that is not a catalogue run.
// Created at start-up and kept for the run; it creates `Sistema` with its long-lived worker `Service`.
// Synchronous calls wait in a local event loop on the calling thread.
class TdmServices : public ServiceProgress {
public:
    explicit TdmServices(TConfig& config);
    ~TdmServices();
    TdmServices(const TdmServices&) = delete;
    TdmServices& operator=(const TdmServices&) = delete;

    static inline const int TentativasSessao = 4;
    static inline const int TentativasFalhas = 4;

    TConfig& Config;
    TSistema Sistema;

    // Login refresh: set AfterUpdateLogin before calling UpdateLogin; it runs once, on the main thread, with
    // CompletedUpdateLogin telling whether the person and the factory list were stored.
    std::function<void()> AfterUpdateLogin;
    bool CompletedUpdateLogin = false;

    QString Versao() const { return Config.VersaoApp; }
    // The local gateway, probed with a 1 s time-out.
    bool CheckLocal() const { return Config.CheckLocal(1000); }

    // SessaoGateway with the running configuration.
    QString Sessao() { return SessaoGateway(Config); }
    // The central login answer for CNPJ and password (sent as its digest), up to 4 attempts; empty on
    // failure.
    QString SessaoAmazon(const QString& CNPJ, const QString& Senha);
    // Refreshes the person and the factory list through `Sistema.Service` into the manager database of
    // `global` (whose RepresLogin becomes the person), then calls AfterUpdateLogin.
    void UpdateLogin(TdmGlobal& global, const QString& CNPJ, const QString& Senha);
    // The central check of a login: the configuration stamp when accepted, "-1" rejected, "-3" unreadable
    // answer, "-4" database copies offered (the picker has been asked for), "" no answer.
    QString CheckLogin(const QString& CNPJ, const QString& Senha);
    // Downloads the database copies chosen in the picker ("-4" of CheckLogin) into the database folder,
    // driving the progress dialog, which is closed at the end; the screens' connections (`telas`, may be
    // null) are closed around each swap. False when one of them failed (it was told).
    bool OKPesquisarBancoClick(TdmGlobal* telas, const QStringList& Codigos);
    // True when the central service accepted the new password; the local digest in `gerenciador` is then
    // updated. The server's message is shown (information on success, error on refusal).
    bool AlterarSenha(const QSqlDatabase& gerenciador, const QString& CNPJ, const QString& SenhaAtual,
                      const QString& NovaSenha);
    // Looks a postal code up on the gateway; `onExecute` gets the raw answer on the main thread.
    void PesquisarCEP(const QString& CEPPesquisa, QObject* ProgressParent,
                      TWebservice::TExecuteEvent onExecute);
    // True when the central speed probe answers within SEGUNDOS_ATUALIZACAO seconds (a setting of the open
    // factory database `fabrica`; 10 when it is not open).
    bool ValidarConexao(const QSqlDatabase& fabrica);

    // The device-information document for the person `cnpj`.
    QString DevInfo(const QString& cnpj) const;

private:
    void UpdateLoginPessoa(TdmGlobal& global, const QString& CNPJ, const QString& digest,
                           const QString& resposta);
    // The person's stamp is stored with the factory list only, so a failed list is asked for again.
    void UpdateLoginFabricas(TdmGlobal& global, const QString& CNPJ, const QString& carimbo,
                             const QString& resposta);
    void ConcluirUpdateLogin(bool concluido);
};
