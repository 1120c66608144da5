#pragma once

#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <functional>

class Clock;
class LoginSession;
class QString;
class TfrmDetalhes;
class TfrmExportacaoImagens;
class TfrmLogin;
class TfrmMarketing;
class TfrmNotificacoes;
class TfrmPrincipal;
class TfrmSincronizacao;
struct TEdicaoRecusados;
struct TItemOferecido;
struct TOrigemExportacao;
struct TPadDetalhe;

// The screens reached from more than one place, made and kept here rather than in process-wide pointers:
// the login and the main menu for the run, and one of each screen that several openers share (a new one
// after the last was closed), which may outlive whoever opened it. The application owns it and hands it
// to the screens that open others; it also wires the login and the menu, which do not know each other.
class TNavegador {
public:
    TNavegador() = default;
    TNavegador(const TNavegador&) = delete;
    TNavegador& operator=(const TNavegador&) = delete;
    // Frees the screens still open, the menu before the login it came from.
    ~TNavegador();

    // The login screen the splash hands over to; it opens the menu made here the first time a factory
    // opens, and the menu asks it for logout, factory switch and the person's load.
    TfrmLogin* CriarLogin(LoginSession& sessao);
    TfrmLogin* Login() const;
    TfrmPrincipal* Principal() const;

    // The details of a variant from the gallery: a screen built for another factory is replaced.
    TfrmDetalhes* AbrirDetalhes(const QSqlDatabase& db, const QString& chaveConfiguracao,
                                const TPadDetalhe& pad);
    TfrmDetalhes* Detalhes() const;
    // The export screen with one unticked row per item, shown.
    TfrmExportacaoImagens* AbrirExportacao(const TOrigemExportacao& origem, const QString& tipo,
                                           const QList<TItemOferecido>& itens);
    TfrmExportacaoImagens* Exportacao() const;
    // The factory's marketing material, shown.
    TfrmMarketing* AbrirMarketing(const QSqlDatabase& db, const QString& chaveConfiguracao);
    TfrmMarketing* Marketing() const;
    // The upload list, made when none is open (the caller searches and shows it); `aoEnfileirar` hears of
    // each row queued there.
    TfrmSincronizacao* AbrirSincronizacao(const QSqlDatabase& db, Clock& relogio,
                                          std::function<void()> aoEnfileirar);
    TfrmSincronizacao* Sincronizacao() const;
    // The notifications, made when none is open (the caller picks the entry and shows it); `aoLer` hears
    // of each one read.
    TfrmNotificacoes* AbrirNotificacoes(const QSqlDatabase& db, Clock& relogio,
                                        const TEdicaoRecusados& edicao, std::function<void()> aoLer);
    TfrmNotificacoes* Notificacoes() const;

private:
    TfrmPrincipal* criarPrincipal(LoginSession& sessao);

    QPointer<TfrmLogin> FLogin;
    QPointer<TfrmPrincipal> FPrincipal;
    QPointer<TfrmDetalhes> FDetalhes;
    QPointer<TfrmExportacaoImagens> FExportacao;
    QPointer<TfrmMarketing> FMarketing;
    QPointer<TfrmSincronizacao> FSincronizacao;
    QPointer<TfrmNotificacoes> FNotificacoes;
};
