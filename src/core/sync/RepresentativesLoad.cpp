/*
 * Fills the representative tables from the gateway with one heap object that is driven by the
 * callbacks of its query. After the login a resource is counted, which empties its table, then
 * imported page by page, and proximaEtapa decides what follows. A sub-agent goes through this
 * twice, because the second request needs a value imported by the first; other kinds go through it
 * once. Success and failure both end in terminar, which reports once and queues the object's
 * deletion.
 */
#include "RepresentativesLoad.h"

#include "CatalogDates.h"
#include "CatalogImporter.h"
#include "app/PessoaAtual.h"
#include "net/MainThread.h"
#include "net/ServiceFeedback.h"
#include "net/TConfig.h"
#include "net/uConsulta.h"
#include "net/uDmServices.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QCoreApplication>

namespace {

constexpr int kPagina = 200;
constexpr int kPaginaRepresentanteDoPreposto = 10;

// One load, alive from the first request to the last page.
class CargaRepres {
public:
    CargaRepres(TdmGlobal& global, TdmServices& servicos, int represLogado, QString tipo,
                std::function<void(bool)> aoTerminar)
        : FGlobal(global)
        , FServicos(servicos)
        , FRepres(represLogado)
        , FTipo(std::move(tipo))
        , FAoTerminar(std::move(aoTerminar))
        , FConsulta(servicos.Config.GatewayUtilizar()) {
        FConsulta.Proxy = servicos.Config.Proxy();
        // The callbacks capture `this` and must be in place before iniciar starts the login. Those
        // for counting and paging are set later, by carregar, for each resource.
        FConsulta.OnFail = [this](TConsulta*) { terminar(false); };
        FConsulta.OnLogin = [this](TConsulta*) {
            if (PapelDoTipo(FTipo) == TPapel::Preposto)
                carregar(
                    QStringLiteral("Carregando os prepostos"), QStringLiteral("prepostos"),
                    QStringLiteral("contar"), QStringLiteral("listar"), QStringLiteral("preposto"),
                    {{QStringLiteral("repres"), QString::number(FRepres)}, {QStringLiteral("tipo"), FTipo}},
                    kPagina);
            else
                carregarRepresentantes(
                    {{QStringLiteral("repres"), QString::number(FRepres)}, {QStringLiteral("tipo"), FTipo}},
                    kPagina);
        };
    }

    void iniciar() {
        FServicos.ProgressoTexto(QStringLiteral("Buscando informações no servidor"));
        FConsulta.Login();
    }

private:
    void carregarRepresentantes(const ParamList& params, int pagina) {
        carregar(QStringLiteral("Carregando o representante"), QStringLiteral("representante"),
                 QStringLiteral("contarrepres"), QStringLiteral("listarrepres"),
                 QStringLiteral("representante"), params, pagina);
    }

    // Counts and pages one resource into `tabela`, which the count clears.
    void carregar(const QString& texto, const QString& metodo, const QString& contar, const QString& listar,
                  const QString& tabela, const ParamList& params, int pagina) {
        FServicos.ProgressoTexto(texto);
        FConsulta.setMethod(metodo);
        FConsulta.MethodCount = contar;
        FConsulta.MethodLoad = listar;
        // Counting and paging get the same filter; otherwise the total would not match the rows
        // that arrive and the end test in OnPageLoaded would be wrong.
        FConsulta.CountParams = params;
        FConsulta.PageParams = params;
        FConsulta.OnCountExecute = [this, tabela](TConsulta*, int total, const QString&) {
            try {
                // Clearing waits for a successful count, so a failed login or count leaves the
                // existing rows in place.
                LimparTabela(FGlobal.sqlConn(), tabela);
            } catch (const AppError& e) {
                avisarErro(e.mensagem());
                return;
            }
            FServicos.ProgressoPasso(total, 0, false);
        };
        FConsulta.OnPageLoaded = [this, tabela](TConsulta* c, const QString& pagina) {
            try {
                importarPagina(tabela, pagina.toUtf8());
            } catch (const AppError& e) {
                avisarErro(e.mensagem());
                return;
            }
            FServicos.ProgressoPasso(c->RecordCount, c->RecordLoaded, false);
            // With 450 records in pages of 200, the third page brings the loaded count to 450 and
            // starts the next step.
            if (c->RecordLoaded >= c->RecordCount) proximaEtapa(tabela);
        };
        FConsulta.run(pagina);
    }

    void importarPagina(const QString& tabela, const QByteArray& pagina) {
        CatalogImporter importador(FGlobal.sqlConn(), FRepres);
        const JsonArrayView linhas(ValidarJson(pagina));
        // The table name captured by carregar picks the importer too, so the table cleared and the
        // table filled are the same.
        if (tabela == QLatin1String("preposto"))
            importador.ImportarPreposto(linhas, false);
        else
            importador.ImportarRepresentante(linhas, false);
    }

    // After the sub-agents, the representative the sub-agent works for; after the representatives, the end.
    void proximaEtapa(const QString& tabela) {
        if (tabela == QLatin1String("preposto")) {
            // Reads a row the previous step has just imported, which is why the sub-agents must be
            // loaded first.
            SqlQuery q(FGlobal.sqlConn(),
                       QStringLiteral("select representante from preposto where codigo = :codigo"));
            q.bind(QStringLiteral("codigo"), FRepres).exec();
            const QString representante = q.next() ? q.value(0).toString() : QStringLiteral("0");
            FServicos.ProgressoTexto(QStringLiteral("Representantes"));
            // FRepres is the sub-agent's own code here, so it goes out as "prep". If sub-agent 31
            // works for representative 7, the request carries prep=31, repres=7 and tipo=R;
            // without a row for 31, repres is 0.
            carregarRepresentantes({{QStringLiteral("prep"), QString::number(FRepres)},
                                    {QStringLiteral("repres"), representante},
                                    {QStringLiteral("tipo"), QStringLiteral("R")}},
                                   kPaginaRepresentanteDoPreposto);
            return;
        }
        // Marked before terminar, because the caller's callback may start the catalogue update
        // straight away.
        AlterarAtualizado(FGlobal.sqlConn(), false);
        terminar(true);
    }

    // The cause has already been told, so terminar is asked to leave out its general connection
    // message.
    void avisarErro(const QString& texto) {
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, texto);
        terminar(false, false);
    }

    // Ends the load: the query's own failures are told here, then the object goes once its worker's
    // callback has returned.
    void terminar(bool carregado, bool avisarFalha = true) {
        // The first ending wins. A failure reported after an import error would otherwise call the
        // callback again and queue a second delete.
        if (FTerminada) return;
        FTerminada = true;
        if (!carregado) {
            if (avisarFalha)
                ServiceFeedback::instance().Mensagem(
                    TTipoMensagem::Erro,
                    QStringLiteral("Falha ao realizar a consulta. Verifique sua conexão com a internet."));
            // The dialog is closed on failure alone; after a success it stays open for the
            // caller's next step.
            FServicos.ProgressClose();
        }
        // The copy keeps the function alive even if it runs an event loop of its own and the
        // queued delete destroys this object meanwhile.
        const auto aoTerminar = FAoTerminar;
        // FConsulta is a member and one of its callbacks is usually still on the stack here, so
        // deleting at once would destroy the running query.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
        if (aoTerminar) aoTerminar(carregado);
    }

    // Held by reference: both must outlive the load, which goes on through callbacks.
    TdmGlobal& FGlobal;
    TdmServices& FServicos;
    int FRepres;
    QString FTipo;
    std::function<void(bool)> FAoTerminar;
    TConsulta FConsulta;
    bool FTerminada = false;
};

} // namespace

void ImportarRepres(TdmGlobal& global, TdmServices& servicos, int represLogado, const QString& tipo,
                    ProgressView* dialogo, std::function<void(bool)> aoTerminar) {
    // Set before the load starts, since iniciar reports progress as its first step. The object
    // created next has no owner here and deletes itself in terminar.
    servicos.Progress = dialogo;
    (new CargaRepres(global, servicos, represLogado, tipo, std::move(aoTerminar)))->iniciar();
}
