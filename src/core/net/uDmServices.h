#pragma once

#include "ErrorReport.h"
#include "ServiceProgress.h"
#include "TConfig.h"
#include "uWebservice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class JsonObjectReader;

// Every call to the maker's central service and to the factory gateways that is not a catalogue run.
// Created at start-up and kept for the run; it creates `Sistema` (when nobody has) with its long-lived
// worker `Service`. Synchronous calls wait in a local event loop on the calling thread.
class TdmServices : public ServiceProgress {
public:
    explicit TdmServices(TConfig& config);
    ~TdmServices();
    TdmServices(const TdmServices&) = delete;
    TdmServices& operator=(const TdmServices&) = delete;

    static inline const int TentativasSessao = 4;
    static inline const int TentativasFalhas = 4;

    TConfig& Config;
    QString FSessao; // session of the current catalogue run
    QString FChave;  // configuration key of the current catalogue run
    QList<TFalha> FFalhas;
    int FTotalImagens = 0;
    int FImagensBaixadas = 0;

    // Login refresh: set AfterUpdateLogin before calling UpdateLogin; it runs once, on the main thread, with
    // CompletedUpdateLogin telling whether the person and the factory list were stored.
    std::function<void()> AfterUpdateLogin;
    bool CompletedUpdateLogin = false;

    QString Versao() const { return Config.VersaoApp; }
    // The local gateway, probed with a 1 s time-out.
    bool CheckLocal() const { return Config.CheckLocal(1000); }

    // A gateway session id, or empty: up to 4 attempts on request failures; an answer that is not a quoted
    // text ends at once with empty.
    QString Sessao();
    // The central login answer for CNPJ and password (sent as its digest), up to 4 attempts; empty on
    // failure.
    QString SessaoAmazon(const QString& CNPJ, const QString& Senha);
    // Refreshes the person and the factory list through `Sistema->Service`, then calls AfterUpdateLogin.
    void UpdateLogin(const QString& CNPJ, const QString& Senha);
    // The central check of a login: the configuration stamp when accepted, "-1" rejected, "-3" unreadable
    // answer, "-4" database copies offered (the picker has been asked for), "" no answer.
    QString CheckLogin(const QString& CNPJ, const QString& Senha);
    // Downloads the database copies chosen in the picker ("-4" of CheckLogin) into the database folder,
    // driving the progress dialog, which is closed at the end. False when one of them failed (it was told).
    bool OKPesquisarBancoClick(const QStringList& Codigos);
    // True when the central service accepted the new password; the local digest is then updated. The server's
    // message is shown (information on success, error on refusal).
    bool AlterarSenha(const QString& CNPJ, const QString& SenhaAtual, const QString& NovaSenha);
    // Looks a postal code up on the gateway; `onExecute` gets the raw answer on the main thread.
    void PesquisarCEP(const QString& CEPPesquisa, QObject* ProgressParent,
                      TWebservice::TExecuteEvent onExecute);
    // The gateway's current time (UPDATE_TIME), empty on failure.
    QString DataSincronia(const QString& Gateway, const QString& Sessao);
    // True when the central speed probe answers within SEGUNDOS_ATUALIZACAO seconds.
    bool ValidarConexao();

    // Error report of a catalogue run: the failures are sent once, the list emptied when they were delivered.
    void InserirFalha(const QString& Metodo, const QString& Mensagem, const QString& DataLog);
    void EnviarFalhas(const QString& Chave);

    // The device-information document for the person `cnpj`.
    QString DevInfo(const QString& cnpj) const;

private:
    void UpdateLoginPessoa(const QString& CNPJ, const QString& digest, const QString& resposta);
    // The person's stamp is stored with the factory list only, so a failed list is asked for again.
    void UpdateLoginFabricas(const QString& CNPJ, const QString& carimbo, const QString& resposta);
    void ConcluirUpdateLogin(bool concluido);
    int SegundosAtualizacao() const;

    bool FCriouSistema = false;
};

extern TdmServices* dmServices;
