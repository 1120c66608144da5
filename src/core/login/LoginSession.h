#pragma once

#include "InstallationSettings.h"
#include "TFabricaInfo.h"
#include "menu/IconesMenu.h"

#include <QList>
#include <QString>
#include <functional>

class TdmGlobal;
class TdmServices;
class TConfig;
class ProgressView;

// What the login and the factory choice do, without screens: checking the person online or offline,
// refreshing the person's data from the central service, the person's factory list, opening a factory,
// finding the person working in it, clearing local data, maintenance and the password change.
class LoginSession {
public:
    LoginSession(TdmGlobal& global, TdmServices& services, TConfig& config);

    // Results of Login.
    enum : int {
        ListarFabricas = 1,    // go to the factory list
        Atualizar = 0,         // refresh the person's data from the server first
        Rejeitado = -1,        // user or password rejected
        RespostaIlegivel = -3, // the server's answer could not be read
        BancosOferecidos = -4, // the server offers database copies (the picker has been asked for)
        Desconhecido = -5,     // offline and the person never logged in here
    };

    // Checks the person against the central service, or, when it cannot be reached, against the manager
    // database. The CNPJ counts by its letters and digits.
    int Login(const QString& Usuario, const QString& Senha);
    // True when the last Login could not reach the central service and checked the manager database.
    bool SemServidor() const { return FSemServidor; }
    // The error a login result shows; empty for results that lead on.
    static QString MensagemLogin(int resultado, bool proxyAtivo);

    // Refreshes the person and the factory list from the central service; `aoConcluir` runs once, on the
    // main thread, with true when both were stored.
    void AtualizarUsuario(const QString& Usuario, const QString& Senha,
                          std::function<void(bool concluido)> aoConcluir);

    // The person's active factories as last read; RecarregarFabricas reads them again.
    const QList<TFabricaInfo>& Fabricas() const { return FFabricas; }
    void RecarregarFabricas();
    // The row to check in the list: the selected factory, else the first.
    int IndiceInicial() const;
    // An empty list: the next login must refresh the person's data.
    void ForcarAtualizacao();
    // The menu's factory switch needs another factory to switch to.
    bool PodeTrocarFabrica() const { return FFabricas.size() >= 2; }

    // Opens the factory whose code is `id` in the list: its database (created and brought up to date when
    // needed), the gateways and type in Config, the access-log row, the icon tint. False, with nothing
    // changed, when `id` is not in the list. A database that cannot be opened raises AppError naming its
    // file, and no factory stays open.
    bool SelecionarFabrica(const QString& id);
    const TFabricaInfo& FabricaAtual() const { return FFabricaAtual; }

    // The person working in the open factory database.
    enum class TPreenchimento {
        Preenchido,       // Config has the person
        ImportarCatalogo, // the person is not in the factory database yet: its catalogue must be imported
        EscolherRepresentante, // a manager: choose among Representantes()
    };
    TPreenchimento PreencherRepres(int represLogado, const QString& tipo);
    struct TRepresentanteItem {
        int Codigo = 0;
        QString Nome;
    };
    QList<TRepresentanteItem> Representantes() const;
    // The manager's choice.
    void EscolherRepresentante(int codigo);
    // The menu's person check: a sub-agent for type "P", a representative otherwise.
    bool PessoaConhecida() const;

    // Deletes every factory database and the manager database, and recreates the manager database.
    // Raises AppError naming files that could not be deleted (the manager database is reopened anyway).
    void LimparDados();
    // Compacts every database on a background task; `aoTerminar` runs on the main thread with an empty
    // text or the error, after the manager database has been reopened.
    void Reparar(std::function<void(const QString& erro)> aoTerminar);

    // The password change dialog: the warning for what is missing or wrong, empty when it may be sent.
    static QString ValidarNovaSenha(const QString& atual, const QString& nova, const QString& confirmacao);
    // Sends the change for the logged-in person; on success the local digest and the remembered passwords
    // follow. The server's message has been shown either way.
    bool AlterarSenha(const QString& atual, const QString& nova);

    InstallationSettings Instalacao() const;
    // The settings dialog's OK: stores the settings and puts the proxy in use with the user and password
    // typed (kept in memory only).
    void GravarConfiguracoes(const TConfigInstalacao& c, const QString& usuarioProxy,
                             const QString& senhaProxy);
    // Applies the installation's proxy to every HTTP client when its "active" flag differs from the one in
    // use (user and password of the proxy are then emptied).
    void SincronizarProxy();

    // The running configuration: the person working and the factory's gateways.
    TConfig& Configuracao() const { return FConfig; }
    // The main menu's icons, tinted for the open factory.
    TIconesMenu& Icones() { return FIcones; }

    // The application version the servers are told.
    QString Versao() const;
    // Downloads the database copies chosen from those the server offered, driving `progresso`, which is
    // closed at the end; false when one failed (it was told).
    bool BaixarBancos(const QStringList& codigos, ProgressView* progresso);

    // Remembers the login typed (history settings permitting).
    void LembrarLogin(const QString& Usuario, const QString& Senha);

private:
    void limparPessoa();

    TdmGlobal& FGlobal;
    TdmServices& FServices;
    TConfig& FConfig;
    TIconesMenu FIcones;
    QList<TFabricaInfo> FFabricas;
    TFabricaInfo FFabricaAtual;
    bool FSemServidor = false;
};
