/*
 * Brings one factory's catalogue up to date from the gateway, by applying an update document to
 * the local database or by replacing the database file. The entry functions at the end copy the
 * settings, claim the factory's lock and start a CatalogRun on a background task. The run opens a
 * session, posts a build request, polls until the build is ready, downloads the result, and
 * applies it or swaps it in, fetching media on the way. Foreseen failures are shown to the user
 * and returned as a result; exceptions end in iniciar, which reports the outcome on the main
 * thread.
 */
#include "CatalogRun.h"

#include "CatalogDates.h"
#include "CatalogImport.h"
#include "DatabaseDownload.h"
#include "FactoryFlagLock.h"
#include "MediaDownloads.h"
#include "UpdateDocument.h"
#include "app/Clock.h"
#include "net/MainThread.h"
#include "net/ServiceFeedback.h"
#include "net/ServiceSettings.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/FalhasDoBanco.h"
#include "store/udmGlobal.h"
#include "json/JsonReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <atomic>

namespace {
constexpr int kTentativas = 4;
constexpr int kIntervaloPollMs = 2000;
constexpr int kTempoLimiteConstrucao = 10000;
constexpr int kTempoLimitePoll = 10000;
constexpr int kTempoLimiteDownload = 120000;
// Longest wait for the background sender to finish the row it is on before the file is replaced.
constexpr int kEsperaEnvioEmCursoMs = 120000;

const QString kFalhaConexao = QStringLiteral("Falha na atualização, verifique sua conexão com a internet.");
const QString kFalhaSessao = QStringLiteral("Falha na sessão, verifique sua conexão com a internet.");
const QString kFalhaTabelas = QStringLiteral("Falha na atualização. Algumas tabelas não foram atualizadas. "
                                             "Verifique sua conexão com a internet e tente novamente.");
const QString kFalhaRelatorio =
    QStringLiteral("Falha ao enviar erros, verifique sua conexão com a internet.");
const QString kGerenciador = QStringLiteral("gerenciador.db");
const QString kFalhaInesperada = QStringLiteral("Falha inesperada na atualização do catálogo.");

// Qt connection names are shared by the whole process, and adding a name again replaces the
// earlier connection. The counter gives each run names of its own, and it is atomic because runs
// work on pool threads.
std::atomic<int> gConexoes{0};

// Runs live on a pool task, so messages are passed to the main thread; the lambda holds copies and
// does not depend on the caller's strings.
void avisar(TTipoMensagem tipo, const QString& texto) {
    RunOnMainThread([tipo, texto] { ServiceFeedback::instance().Mensagem(tipo, texto); });
}

// Joins the first column of the result, for example "3,7,12"; a query without rows gives an empty
// text.
QString codigosJuntos(const QSqlDatabase& db, const QString& sql) {
    SqlQuery q(db, sql);
    q.exec();
    QStringList codigos;
    while (q.next())
        codigos.append(q.value(0).toString());
    return codigos.join(',');
}

int contar(const QSqlDatabase& db, const QString& sql) {
    SqlQuery q(db, sql);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

// Copies the settings before the task starts, so the run works on values that do not change while
// the user goes on. Without a row for the factory, the fields read from `fabrica` keep their
// defaults.
TDadosAtualizacao TDadosAtualizacao::Atuais(const TConfig& config, const TdmGlobal& global) {
    TDadosAtualizacao d;
    d.Config = config;
    d.Fabrica = global.SelectedDB.toInt();
    d.Banco = global.FBanco;
    d.Usuario = global.Usuario;
    d.Tipo = config.TipoRepres;
    const TPessoaAtual pessoa = config.PessoaAtual();
    // The codes the catalogue is requested for come from their own methods; RepresLogado is the
    // code of the person logged in, used by the import rules.
    d.Repres = pessoa.RepresCatalogo();
    d.Preposto = pessoa.PrepostoCatalogo();
    d.RepresLogado = pessoa.Codigo;
    SqlQuery q(global.sqlGerenciador(),
               QStringLiteral("select trelvanomist, download from fabrica where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), d.Fabrica).exec();
    if (q.next()) {
        d.Trelvanomist = q.value(0).toInt();
        // Null, empty and 1 mean update documents; any other value, such as 0 or 2, means that the
        // factory sends database files.
        d.ModoBanco = !q.value(1).isNull() && q.value(1).toString() != QString() && q.value(1).toInt() != 1;
    }
    d.DownloadsSimultaneos = ServiceSettings::DownloadsSimultaneos();
    // The cast gives null when the application has no graphical interface; Resolucao then keeps
    // its default.
    if (const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        app && app->primaryScreen()) {
        const QSize tela = app->primaryScreen()->size() * app->primaryScreen()->devicePixelRatio();
        // The longer side in physical pixels, which does not depend on orientation: 400 x 800 at a
        // ratio of 2 gives 1600.
        d.Resolucao = qMax(tela.width(), tela.height());
    }
    return d;
}

// "loja.db" becomes "loja", and a name without the ending is returned unchanged. The result
// identifies the database to the gateway and also forms the temporary file's name.
QString TDadosAtualizacao::DB() const {
    return Banco.endsWith(QLatin1String(".db")) ? Banco.chopped(3) : Banco;
}

void MarcarAtualizando(const QSqlDatabase& gerenciador, int fabrica, bool valor) {
    SqlQuery(gerenciador, QStringLiteral("update fabrica set atualizando = :valor where codigo = :codigo"))
        .bind(QStringLiteral("valor"), valor ? 1 : 0)
        .bind(QStringLiteral("codigo"), fabrica)
        .exec();
}

// Only chooses the two connection names, one for the current database and one for the downloaded
// file; nothing is opened yet. Qt ties a connection to the thread that opened it, so a run has to
// stay on one thread from beginning to end.
CatalogRun::CatalogRun(TdmServices& servicos, TDadosAtualizacao dados, TdmGlobal* telas)
    : FServicos(servicos)
    , FDados(std::move(dados))
    , FTelas(telas)
    , FConexao(QStringLiteral("catalogo_%1").arg(gConexoes++))
    , FConexaoBaixado(QStringLiteral("catalogo_baixado_%1").arg(gConexoes++)) {}

void CatalogRun::abrirBanco() {
    AbrirBanco(FConexao, DataRoot::DBPath(FDados.Banco));
}

// Whatever way the run ended, the factory is no longer being updated.
CatalogRun::~CatalogRun() {
    FecharBanco(FConexao);
    FecharBanco(FConexaoBaixado);
    // The flag is cleared through a connection opened here, because the global one belongs to
    // another thread.
    const QString conexao = QStringLiteral("catalogo_gerenciador_%1").arg(gConexoes++);
    // An exception leaving a destructor would end the program, so the failure is only logged.
    try {
        MarcarAtualizando(AbrirBanco(conexao, DataRoot::DBPath(kGerenciador)), FDados.Fabrica, false);
    } catch (const AppError& e) {
        qWarning().noquote() << "Não foi possível liberar a fábrica" << FDados.Fabrica << ":" << e.mensagem();
    }
    // The handle returned by AbrirBanco was a temporary and is gone by now; Qt expects no handle
    // in use when a connection is removed.
    FecharBanco(conexao);
}

// Ends a run early. An empty message means the user has already been told the reason, and only the
// dialog is left to close.
void CatalogRun::interromper(const QString& mensagem) {
    if (!mensagem.isEmpty()) avisar(TTipoMensagem::Erro, mensagem);
    FServicos.TravarContador(false);
    FServicos.ProgressClose();
}

// Refused media in FNotas are reported together with the failed steps, but only FFalhas makes a
// run count as incomplete.
void CatalogRun::concluir() {
    if (!EnviarRelatorioFalhas(FDados.Config, FFalhas + FNotas, FGateway.Chave, FDados.Usuario))
        avisar(TTipoMensagem::Erro, kFalhaRelatorio);
    FServicos.TravarContador(false);
    FServicos.ProgressClose();
}

// Has to succeed before any request, since the addresses need the gateway's prefix and key and the
// gateway expects the session. On false the user has been told and the dialog closed, so callers
// simply return.
bool CatalogRun::abrirSessao() {
    FGatewayUsado = FDados.Config.GatewayUtilizar();
    // The split parts serve the addresses; the unsplit value is kept for asking the gateway's time
    // later.
    FGateway = DividirGateway(FGatewayUsado);
    FSessao = SessaoGateway(FDados.Config);
    if (FSessao.isEmpty()) {
        interromper(kFalhaSessao);
        return false;
    }
    return true;
}

// The fields of the build requests, in the order the gateway documents them. The full download sends the
// dates and lists empty: it asks for everything.
ParamList CatalogRun::parametros(bool completo) {
    // False means "do not open": this only fetches the connection that abrirBanco opened.
    const QSqlDatabase db = QSqlDatabase::database(FConexao, false);
    const auto data = [&](const char* area) {
        return completo ? QString() : DataAtualizacao(db, QLatin1String(area));
    };
    ParamList p{{QStringLiteral("sessao"), FSessao}};
    if (completo) p.add(QStringLiteral("res"), QString::number(FDados.Resolucao));
    if (!completo) p.add(QStringLiteral("dbindex"), FDados.DB());
    p.add(QStringLiteral("arquivo"), QStringLiteral("catalogo"));
    p.add(QStringLiteral("tipo"), FDados.Tipo);
    p.add(QStringLiteral("repres"), QString::number(FDados.Repres));
    p.add(QStringLiteral("preposto"), QString::number(FDados.Preposto));
    // The two requests place `dbindex` differently: second in the incremental one, after
    // `preposto` in the full one.
    if (completo) p.add(QStringLiteral("dbindex"), FDados.DB());
    p.add(QStringLiteral("data_cidades"), data("cidade"));
    p.add(QStringLiteral("data_cliente"), data("cliente"));
    // Only customers with a factory code above zero are listed; the others are left out of the
    // request.
    p.add(
        QStringLiteral("lista_clientes"),
        completo
            ? QString()
            : codigosJuntos(
                  db, QStringLiteral(
                          "select distinct codigofabrica from cliente where codigofabrica > 0 order by 1")));
    p.add(QStringLiteral("data_cliente_atualizar"), data("clientesatualizar"));
    p.add(QStringLiteral("data_referencias"), data("referencia"));
    p.add(QStringLiteral("data_referencias_bloqueadas"), data("referencia_bloqueado"));
    p.add(QStringLiteral("data_padronizacao"), data("padronizacao"));
    p.add(QStringLiteral("data_padronizacao_bloqueada"), data("padronizacao_bloqueio"));
    p.add(QStringLiteral("data_grades"), data("referenciacaixa"));
    p.add(QStringLiteral("data_detalhes"), data("padronizacaodetalhe"));
    p.add(QStringLiteral("data_marketing"), data("marketing"));
    p.add(QStringLiteral("data_videos"), data("videos"));
    p.add(QStringLiteral("data_360"), data("detalhe360"));
    p.add(QStringLiteral("data_materiais"), data("materiais"));
    p.add(QStringLiteral("data_tabela_preco"), data("tabelapreco"));
    if (!completo)
        p.add(QStringLiteral("lista_tabela_preco"),
              codigosJuntos(db, QStringLiteral("select distinct id from tabelapreco order by 1")));
    p.add(QStringLiteral("data_tabela_preco_atualizar"), data("tabelaprecoatualizar"));
    // The payment terms are requested by the date of the price tables, not by one of their own.
    p.add(QStringLiteral("data_tabela_prazo"), data("tabelapreco"));
    p.add(QStringLiteral("data_detalhe_informacao"), data("detalhe_informacao"));
    p.add(QStringLiteral("utilizar_cidades_atendidas"),
          completo ? QString()
                   : getConfiguracao(db, QStringLiteral("CADASTRO_CLIENTE"),
                                     QStringLiteral("UTILIZAR_CIDADES_ATENDIDAS"), QStringLiteral("N")));
    if (!completo) p.add(QStringLiteral("resize"), QStringLiteral("3"));
    p.add(QStringLiteral("trelvanomist"), QString::number(FDados.Trelvanomist));
    return p;
}

// A form POST to the prefix's file script, up to four attempts; nothing when all failed. With `destino`
// the answer is written to that file (emptied before each attempt) instead of being returned.
std::optional<QByteArray> CatalogRun::postar(const QString& script, const ParamList& query,
                                             const ParamList& form, int tempoLimite, bool comProgresso,
                                             QFile* destino) {
    // The query goes into the address and `form` into the body. Attempts follow one another
    // without a pause, and the first success ends them.
    const QUrl url = UrlServico(FGateway.Prefixo, QStringLiteral("arquivos/") + script, query);
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        // A broken attempt may have left part of an answer in the file. Resizing does not move the
        // write position, so the seek is needed as well; otherwise the next attempt would start
        // past the beginning. If the file cannot be emptied, the remaining attempts are pointless
        // and are skipped.
        if (destino && !(destino->resize(0) && destino->seek(0))) return std::nullopt;
        // Each attempt uses a new request object, so nothing of a failed one carries over.
        TVXNetHTTPRequest http(FDados.Config.Proxy());
        http.Destino = destino;
        http.UpdateTimeOut(tempoLimite, tempoLimite);
        if (comProgresso)
            http.OnReceiveData = [this](qint64 lidos, qint64 total) {
                FServicos.RequestReceiveData(lidos, total);
            };
        const TRespostaHTTP resposta = http.Post(url, form);
        if (resposta.Sucesso) return resposta.Corpo;
    }
    return std::nullopt;
}

// Polls `url` every 2 s until `pronto` reads a finished build from the answer; an answer it cannot read
// (nothing) counts as a failed request. Bounded by the run's limits.
bool CatalogRun::sondar(const QUrl& url,
                        const std::function<std::optional<bool>(const QByteArray&)>& pronto) {
    for (;;) {
        // Checked before every wait, so answers that keep saying "not yet" cannot hold the run for
        // ever.
        if (FLimites.prazoEsgotado()) {
            avisar(TTipoMensagem::Erro, WaitLimits::MensagemPrazo);
            return false;
        }
        // The pause also comes before the first question, which gives the build a moment to start.
        Clock::instance().sleep(kIntervaloPollMs);
        TVXNetHTTPRequest http(FDados.Config.Proxy());
        http.UpdateTimeOut(kTempoLimitePoll, kTempoLimitePoll);
        const TRespostaHTTP resposta = http.Get(url);
        // Three outcomes: true for a finished build, false for one still going, nothing for a
        // failed or unreadable answer.
        const std::optional<bool> concluido = resposta.Sucesso ? pronto(resposta.Corpo) : std::nullopt;
        if (!concluido) {
            // Registers the failure and tells whether there were too many; until then the loop
            // simply asks again.
            if (FLimites.falhou()) {
                avisar(TTipoMensagem::Erro, kFalhaConexao);
                return false;
            }
            continue;
        }
        // Any readable answer counts as contact with the gateway, finished or not.
        FLimites.respondeu();
        if (*concluido) return true;
    }
}

// The build of the update document: records done of the total.
bool CatalogRun::aguardarAtualizacao() {
    FServicos.ProgressoPasso(0, 0, false);
    const QUrl url = UrlServico(FGateway.Prefixo, QStringLiteral("arquivos/verificar.php"),
                                {{QStringLiteral("update"), QStringLiteral("true")},
                                 {QStringLiteral("chaveconfig"), FGateway.Chave},
                                 {QStringLiteral("sessao"), FSessao},
                                 {QStringLiteral("dbindex"), FDados.DB()}});
    return sondar(url, [this](const QByteArray& corpo) -> std::optional<bool> {
        try {
            const JsonObjectReader andamento = LerObjetoJson(corpo);
            const int total = andamento.getInt(QStringLiteral("total"));
            const int executados = andamento.getInt(QStringLiteral("executados"));
            FServicos.ProgressoPasso(total, executados, false);
            // 350 of 350 is finished, and so is 0 of 0: an update without records ends the wait at
            // once.
            return total == executados;
        } catch (const AppError&) {
            // An answer that is not the expected JSON counts as a failed request, not as a build
            // still running.
            return std::nullopt;
        }
    });
}

// The build of the database file: a count of records written, "-1" when the file is ready.
bool CatalogRun::aguardarBanco(int maximo) {
    FServicos.ProgressoPasso(maximo, 0, false);
    const QUrl url = UrlServico(FGateway.Prefixo, QStringLiteral("arquivos/verificar.php"),
                                {{QStringLiteral("chaveconfig"), FGateway.Chave},
                                 {QStringLiteral("sessao"), FSessao},
                                 {QStringLiteral("dbindex"), FDados.DB()}});
    int lidos = 0;
    // The lambda refers to local variables, which is possible because sondar calls it only before
    // returning.
    return sondar(url, [&](const QByteArray& corpo) -> std::optional<bool> {
        bool numero = false;
        // Blanks and line ends around the number are accepted; any other text makes the answer
        // unreadable and counts as a failure.
        const int escritos = QString::fromUtf8(corpo).trimmed().toInt(&numero);
        if (!numero) return std::nullopt;
        if (escritos == -1) return true;
        // The bar only moves forward and stays below its end. With a maximum of 5000, "1200" is
        // shown, a later "1100" is ignored, and so is "5000"; only -1 finishes the wait.
        if (escritos < maximo && escritos > lidos) {
            lidos = escritos;
            FServicos.ProgressoPasso(maximo, lidos, false);
        }
        return false;
    });
}

// Returns the files still missing, for the caller to record as pending. The progress counter is
// locked here and stays locked until the run closes the dialog.
QList<ArquivoMidia> CatalogRun::baixarMidias(const QSqlDatabase& db, const QList<ArquivoMidia>& arquivos,
                                             int totalImagens, const QString& textoVideos) {
    FServicos.TravarContador(true);
    MediaDownloads downloads(FServicos, db,
                             MediaRequest(FSessao, FGateway, FDados.Resolucao, FDados.Config.Proxy()),
                             FLimites, FDados.DownloadsSimultaneos);
    const QList<ArquivoMidia> faltando = downloads.Baixar(arquivos, totalImagens, textoVideos);
    // A refused file becomes a note for the report and does not turn the run into a failed one.
    for (const QString& recusado : downloads.Recusados())
        FNotas.append(NovaFalha(QStringLiteral("MIDIAS"), recusado, QString()));
    return faltando;
}

// Applies the document, fetches its media, and closes the run only if every step went through.
// Interrompido is returned only while nothing has been applied yet. Later problems with individual
// steps give Incompleto, after the media have been fetched all the same.
CatalogRun::Resultado CatalogRun::aplicar(const QByteArray& texto) {
    std::unique_ptr<UpdateDocument> documento;
    QString datasincronia;
    try {
        // Read before the database is touched, so a document that cannot be used changes nothing.
        // It stays alive through the whole import because the rows are bound straight from its
        // text.
        documento = std::make_unique<UpdateDocument>(texto);
        datasincronia = documento->datasincronia();
    } catch (const AppError& e) {
        avisar(TTipoMensagem::Erro, e.mensagem());
        return Resultado::Interrompido;
    }
    const QSqlDatabase db = QSqlDatabase::database(FConexao, false);
    FServicos.ProgressoTexto(QStringLiteral("Efetuando alterações no catálogo"));
    FServicos.ProgressoPasso(documento->total(), 0, false);
    qint64 feitos = 0;
    // The importer reports increments, while the dialog receives the running total: 1000, 1000 and
    // 500 are passed on as 1000, 2000 and 2500.
    for (const FalhaPasso& f : ImportarDocumento(db, *documento, FDados.RepresLogado, [&](int n) {
             feitos += n;
             FServicos.ProgressoBytes(double(feitos), false);
         }))
        FFalhas.append(NovaFalha(f.Metodo, f.Mensagem, f.DataLog));

    // The document's files, then those an earlier run could not fetch.
    QList<ArquivoMidia> arquivos = ListaMidias(documento->raiz());
    // A file wanted by both the document and an earlier run is fetched once, in the document's
    // place.
    for (const ArquivoMidia& a : MidiasPendentes(db))
        if (!arquivos.contains(a)) arquivos.append(a);
    const int totalImagens = documento->imagens();
    FServicos.ProgressoTexto(QStringLiteral("Efetuando download das imagens"));
    FServicos.ProgressoPasso(totalImagens, 0, false);
    const QList<ArquivoMidia> pendentes =
        baixarMidias(db, arquivos, totalImagens, QStringLiteral("Efetuando download dos videos"));
    // Stored even when steps failed, so the next run still knows which files to fetch.
    GravarMidiasPendentes(db, pendentes);

    // Damage in pages no statement of the run read would otherwise surface only later, in the screens.
    ConferirBanco(db);
    // No dates are written in this case, so the next request sends the old ones and the failed
    // areas come again.
    if (!FFalhas.isEmpty()) {
        avisar(TTipoMensagem::Erro, kFalhaTabelas);
        return Resultado::Incompleto;
    }
    // Files still pending do not prevent success; they only hold back the dates of their areas.
    ConcluirAtualizacao(db, datasincronia, pendentes, FDados.Config.VersaoApp);
    return Resultado::Atualizado;
}

// Updates the database in place: build request, wait, download, then aplicar. Until the build is
// accepted, failures go through interromper; after that every path ends in concluir, which also
// sends the report.
CatalogRun::Resultado CatalogRun::Incremental() {
    abrirBanco();
    if (!abrirSessao()) return Resultado::Interrompido;
    FServicos.ProgressoPasso(0, 0, false);
    const auto construcao =
        postar(QStringLiteral("criaratualizacao.php"), {{QStringLiteral("chaveconfig"), FGateway.Chave}},
               parametros(false), kTempoLimiteConstrucao, false);
    if (!construcao) {
        interromper(kFalhaConexao);
        return Resultado::Interrompido;
    }
    try {
        const JsonObjectReader resposta = LerObjetoJson(*construcao);
        // A refusal by the gateway is shown in its own words, while an unreadable answer is
        // treated as a connection failure.
        if (!resposta.getBoolean(QStringLiteral("success"))) {
            interromper(resposta.getString(QStringLiteral("message")));
            return Resultado::Interrompido;
        }
    } catch (const AppError&) {
        interromper(kFalhaConexao);
        return Resultado::Interrompido;
    }

    // Stays this way unless the document arrives and aplicar decides otherwise.
    Resultado resultado = Resultado::Interrompido;
    if (aguardarAtualizacao()) {
        FServicos.ProgressoTexto(QStringLiteral("Efetuando o download das atualizações"));
        const auto documento = postar(QStringLiteral("verificar.php"),
                                      {{QStringLiteral("update"), QStringLiteral("true")},
                                       {QStringLiteral("download"), QStringLiteral("true")},
                                       {QStringLiteral("sessao"), FSessao},
                                       {QStringLiteral("dbindex"), FDados.DB()}},
                                      {}, kTempoLimiteDownload, true);
        // No answer after all attempts and an answer without content are told apart, each with its
        // own message.
        if (!documento)
            avisar(TTipoMensagem::Erro, kFalhaConexao);
        else if (documento->isEmpty())
            avisar(TTipoMensagem::Erro, QStringLiteral("Não foi possível buscar os dados de atualização."));
        else
            resultado = aplicar(*documento);
    }
    concluir();
    return resultado;
}

// Puts the downloaded file in the place of the current database, this run's own connection closed first.
bool CatalogRun::trocarBanco(const QString& temporario) {
    FecharBanco(FConexao);
    // The sender's pause only keeps it from starting a factory: the row it is on ends first, and senders of
    // other processes stay off while the file is replaced.
    FactoryFlagLock semEnvio(DataRoot::banco(), FactoryFlagLock::Flag::Sincronizando, FDados.Fabrica);
    // When the wait runs out nothing has been replaced, and the caller discards the temporary
    // file.
    if (!FactoryFlagLock::esperar(semEnvio, Clock::instance(), kEsperaEnvioEmCursoMs)) return false;
    return TrocarBancoDaTarefa(DataRoot::DBPath(FDados.Banco), temporario, FTelas);
}

// The pictures are in the downloaded file; only the videos come apart. Their date is the gateway's time,
// once every video arrived.
void CatalogRun::fecharVideosDoBaixado(const QString& temporario) {
    {
        // The inner block ends the life of this handle before FecharBanco removes the connection.
        // The file has to be released before it can take the place of the current one.
        const QSqlDatabase baixado = AbrirBanco(FConexaoBaixado, temporario);
        const QList<ArquivoMidia> pendentes = baixarMidias(baixado, VideosDoBanco(baixado), 0,
                                                           QStringLiteral("Efetuando download dos videos "));
        // Written into the downloaded file, so the list moves along with it and the next
        // incremental run picks up these videos.
        GravarMidiasPendentes(baixado, pendentes);
        const QString data = DataSincronia(FDados.Config, FGatewayUsado, FSessao);
        // With a video missing or no time from the gateway, the date is left as it was in the
        // file.
        if (pendentes.isEmpty() && !data.isEmpty())
            GravarDataAtualizacao(baixado, QStringLiteral("videos"), data);
    }
    FecharBanco(FConexaoBaixado);
}

// Replaces the whole database with one built by the gateway. The new file is received under a
// temporary name, checked and completed there, and swapped in last, so failures up to that point
// leave the current file in place.
CatalogRun::Resultado CatalogRun::Completo() {
    abrirBanco();
    // Marks the current file, which the swap later replaces; a run that stops earlier leaves the
    // mark set.
    AlterarAtualizado(QSqlDatabase::database(FConexao, false), false);
    if (!abrirSessao()) return Resultado::Interrompido;
    const auto construcao =
        postar(QStringLiteral("criarcatalogo.php"),
               {{QStringLiteral("chaveconfig"), FGateway.Chave}, {QStringLiteral("sessao"), FSessao}},
               parametros(true), kTempoLimiteConstrucao, false);
    if (!construcao) {
        interromper(QStringLiteral("Falha na geração do banco, verifique sua conexão com a internet."));
        return Resultado::Interrompido;
    }
    int maximo = 0;
    try {
        const JsonObjectReader resposta = LerObjetoJson(*construcao);
        if (!resposta.getBoolean(QStringLiteral("success"))) {
            interromper(resposta.getString(QStringLiteral("message")));
            return Resultado::Interrompido;
        }
        // The number of records to be written, used as the end of the progress bar during the
        // wait.
        maximo = resposta.getInt(QStringLiteral("size"));
    } catch (const AppError&) {
        interromper(QStringLiteral("Falha na geração do banco, verifique sua conexão com a internet."));
        return Resultado::Interrompido;
    }
    if (!aguardarBanco(maximo)) {
        interromper(QString()); // the wait said why
        return Resultado::Interrompido;
    }

    FServicos.ProgressoTexto(QStringLiteral("Efetuando o download do catálogo"));
    // "loja.db" is received as "loja-temp.db", resolved by the same DBPath as the database it will
    // replace.
    const QString temporario = DataRoot::DBPath(FDados.DB() + QStringLiteral("-temp.db"));
    // Shared ending for failures from here on: it drops the received file, shows the message and
    // gives the result to return.
    const auto descartar = [&](const QString& mensagem) {
        FecharBanco(FConexaoBaixado);
        QFile::remove(temporario);
        interromper(mensagem);
        return Resultado::Interrompido;
    };
    {
        // Streamed straight into the file: a database of a gigabyte never sits in memory.
        QFile recebido(temporario);
        if (!recebido.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return descartar(QStringLiteral("Não foi possível gravar o catálogo recebido."));
        const auto baixado = postar(QStringLiteral("verificar.php"),
                                    {{QStringLiteral("download"), QStringLiteral("true")},
                                     {QStringLiteral("sessao"), FSessao},
                                     {QStringLiteral("dbindex"), FDados.DB()}},
                                    {}, kTempoLimiteDownload, true, &recebido);
        if (!baixado) return descartar(kFalhaConexao);
        // Bytes may still be buffered, and a full disk can show up only when they are written. The
        // file closes at the end of this block, before it is opened as a database.
        if (!recebido.flush())
            return descartar(QStringLiteral("Não foi possível gravar o catálogo recebido."));
    }
    // Checked before anything is written to it or it replaces a working catalogue.
    if (const QString problema = ProblemaBancoBaixado(temporario); !problema.isEmpty())
        return descartar(
            QStringLiteral("O catálogo recebido não pôde ser usado (%1). O catálogo anterior foi mantido.")
                .arg(problema));

    // Done before the swap, so the pending list and the date of the videos are already in the file
    // when the screens open it.
    fecharVideosDoBaixado(temporario);
    if (!trocarBanco(temporario))
        return descartar(
            QStringLiteral("Não foi possível substituir o banco de dados. O catálogo anterior foi mantido."));
    FServicos.TravarContador(false);
    FServicos.ProgressClose();
    return Resultado::Atualizado;
}

namespace {
// A run that ended in an exception of its own: the user is told, the dialog closed.
void falhou(TdmServices& servicos, const QString& mensagem) {
    avisar(TTipoMensagem::Erro, mensagem);
    servicos.TravarContador(false);
    servicos.ProgressClose();
}

// Sets the factory's `atualizando` flag, owned by the run for as long as it is set: a flag whose owner died
// is then told apart from a live update. Null (and the user told) when another live run updates it.
std::shared_ptr<FactoryFlagLock> assumirAtualizacao(TdmGlobal& global, TdmServices& servicos, int fabrica) {
    // The lock is taken before the flag is written, so a second run cannot set a flag it does not
    // own.
    auto posse =
        std::make_shared<FactoryFlagLock>(DataRoot::banco(), FactoryFlagLock::Flag::Atualizando, fabrica);
    if (posse->held()) {
        MarcarAtualizando(global.sqlGerenciador(), fabrica, true);
        return posse;
    }
    servicos.ProgressClose();
    // Called directly, without avisar, because this part runs before the background task starts.
    ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro,
                                         QStringLiteral("A atualização desta fábrica já está em andamento."));
    return nullptr;
}

// Starts `etapa` of a run on a pool task; `aoTerminar` gets the outcome on the main thread, however the run
// ended. `posse` is let go only after the run cleared the flag.
void iniciar(TdmGlobal& global, TdmServices& servicos, const TDadosAtualizacao& dados,
             CatalogRun::Resultado (CatalogRun::*etapa)(), std::function<void(bool)> aoTerminar,
             std::shared_ptr<FactoryFlagLock> posse) {
    // The background sender is held off for the whole run: the run writes and may replace the database.
    RunInBackground([telas = &global, &servicos, dados, etapa, aoTerminar, posse = std::move(posse),
                     pausa = global.PausarSincronia()] {
        // Starting from this value, every exception below reports "not updated".
        CatalogRun::Resultado resultado = CatalogRun::Resultado::Interrompido;
        try {
            // Declared inside the try block so that its destructor runs before the handlers: the
            // connections are closed and the flag cleared by the time the user reads the message.
            // The lock, held by the task's lambda, outlives it.
            CatalogRun run(servicos, dados, telas); // its end clears `atualizando`, also after an exception
            resultado = (run.*etapa)();
        } catch (const DatabaseError& e) {
            // A full disk or a damaged file: the user is told which folder or file, and how to go on.
            const QString arquivo = MensagemFalhaDoArquivo(e, DataRoot::DBPath(dados.Banco));
            // An empty text means the error is not about the file itself, so its own message is
            // shown.
            falhou(servicos, arquivo.isEmpty() ? e.mensagem() : arquivo);
        } catch (const AppError& e) {
            falhou(servicos, e.mensagem());
        } catch (...) {
            // Nothing may leave the task, or aoTerminar would not be called and the dialog would
            // stay open.
            falhou(servicos, kFalhaInesperada);
        }
        const bool incremental = etapa == &CatalogRun::Incremental;
        RunOnMainThread([telas, resultado, incremental, aoTerminar] {
            const bool atualizado = resultado == CatalogRun::Resultado::Atualizado;
            // The screens read the new catalogue (and its settings) through a fresh connection.
            if (atualizado && incremental) {
                try {
                    // Needed only after an incremental run; a full one passes the screens to
                    // TrocarBancoDaTarefa. A failure here is shown, but the catalogue still counts
                    // as updated.
                    telas->AbrirFabrica();
                } catch (const AppError& e) {
                    ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, e.mensagem());
                }
            }
            // Comes after the reopening, so the callback already finds the new data. An incomplete
            // run is reported as false.
            if (aoTerminar) aoTerminar(atualizado);
        });
    });
}
} // namespace

// Starts a full download. It returns at once, and aoTerminar is called exactly once: here when
// another run holds the factory, otherwise at the end of the task.
void BaixarCatalogo(TdmGlobal& global, TdmServices& servicos, ProgressView* PopProgress,
                    std::function<void(bool)> aoTerminar) {
    servicos.Progress = PopProgress;
    const TDadosAtualizacao dados = TDadosAtualizacao::Atuais(servicos.Config, global);
    servicos.ProgressoTexto(QStringLiteral("Gerando o catálogo, pode levar alguns minutos"));
    servicos.LockProgress = false;
    auto posse = assumirAtualizacao(global, servicos, dados.Fabrica);
    // The message has been shown and the dialog closed by assumirAtualizacao; only the caller
    // remains to be told.
    if (!posse) {
        if (aoTerminar) aoTerminar(false);
        return;
    }
    iniciar(global, servicos, dados, &CatalogRun::Completo, std::move(aoTerminar), std::move(posse));
}

// Starts an incremental update, or a full download when the factory works with database files and
// nothing has been loaded yet. The connection is tested first, before the factory is claimed.
void ImportarCatalogo(TdmGlobal& global, TdmServices& servicos, ProgressView* PopProgress,
                      std::function<void(bool)> aoTerminar) {
    servicos.Progress = PopProgress;
    servicos.ProgressoTexto(QString());
    if (!servicos.ValidarConexao(global.sqlConn())) {
        servicos.ProgressClose();
        ServiceFeedback::instance().Mensagem(
            TTipoMensagem::Erro,
            QStringLiteral("Falha na atualização. A velocidade de conexão da internet está insuficiente."));
        if (aoTerminar) aoTerminar(false);
        return;
    }
    const TDadosAtualizacao dados = TDadosAtualizacao::Atuais(servicos.Config, global);
    // A factory that sends database files starts from one while the local database is empty.
    if (dados.ModoBanco &&
        contar(global.sqlConn(), QStringLiteral("select count(*) from configuracoes")) <= 1) {
        // Handed over before the lock is claimed, because BaixarCatalogo claims it itself. A
        // single settings row still counts as an empty database; from two rows on, the update is
        // incremental.
        BaixarCatalogo(global, servicos, PopProgress, std::move(aoTerminar));
        return;
    }
    auto posse = assumirAtualizacao(global, servicos, dados.Fabrica);
    if (!posse) {
        if (aoTerminar) aoTerminar(false);
        return;
    }
    servicos.ProgressoTexto(QStringLiteral("Gerando a atualização, pode levar alguns minutos."));
    servicos.LockProgress = false;
    iniciar(global, servicos, dados, &CatalogRun::Incremental, std::move(aoTerminar), std::move(posse));
}
