#pragma once

#include "ParamList.h"
#include "uWebservice.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

enum class TOperation { opCount, opLoad };

// A paged query on the factory gateway: its own session, the row count, then pages of PageSize rows until
// every row has arrived, each page handed to the owner as JSON text. Requests go through a worker of its
// own; every event comes on the main thread.
class TConsulta {
public:
    using TEvento = std::function<void(TConsulta* Sender)>;

    explicit TConsulta(const QString& Gateway);
    // Lets the worker go: nothing more is delivered.
    ~TConsulta();
    TConsulta(const TConsulta&) = delete;
    TConsulta& operator=(const TConsulta&) = delete;

    QString Gateway;
    QString Sessao;
    QString MethodCount = QStringLiteral("contar");
    QString MethodLoad = QStringLiteral("listar");
    QString MethodInit;
    bool RunInit = false;
    ParamList CountParams;
    ParamList PageParams;
    ParamList InitParams;
    int PageSize = 10;
    TOperation Operation = TOperation::opCount;
    int RecordCount = 0;
    int RecordLoaded = 0;
    QString Data;               // the last page's answer
    QList<TDownload> Downloads; // files of the last page, during OnPageLoaded only
    QString DownloadType;
    QString DownloadID;
    QNetworkProxy Proxy{QNetworkProxy::NoProxy};

    TEvento OnLogin;
    TEvento OnInitExecute;
    std::function<void(TConsulta* Sender, int RecordCount, const QString& Data)> OnCountExecute;
    std::function<void(TConsulta* Sender, const QString& Data)> OnPageLoaded;
    TEvento OnFail;

    // The resource queried (first path segment after the gateway). Setting it starts a new query (NewMethod).
    QString Method() const { return FMethod; }
    void setMethod(const QString& nome);
    void NewMethod();

    // The worker, created on first use.
    TWebservice* Service();

    // Opens the session: GET gateway + "sistema/login", whose answer is a quoted text.
    void Login();
    // Sends the initial operation when RunInit, then counts and loads every page.
    void run(int PageSize);
    // Ends the worker after its current request.
    void Finalizar();

private:
    void requisitar(const QString& caminho, ParamList params, TWebservice::TExecuteEvent aoExecutar,
                    bool comArquivos = false);
    void contar();
    void carregarPagina();
    void aoContar(const QString& resposta);
    void aoCarregar(const QString& resposta);
    // Calls an event; false when the event destroyed this object.
    template <typename F> bool avisar(F&& evento);

    QString FMethod;
    TWebservice* FService = nullptr;
    std::shared_ptr<bool> FVivo = std::make_shared<bool>(true);
};
