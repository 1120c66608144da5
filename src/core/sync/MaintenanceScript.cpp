/*
 * Fetches the maintenance script that belongs to a typed code, carries it out on a local database
 * and reports the outcome to the service. ScriptManutencao is the entry: it obtains a session
 * token, loads and parses the script, and then either runs SQL at once or starts a file transfer.
 * SQL runs on a separate connection and its result is known on return, whereas a transfer runs on
 * a pool task behind a progress dialog and delivers its outcome through a callback. Both paths
 * report through EnvioRetorno with the same token and code.
 */
#include "MaintenanceScript.h"

#include "DatabaseDownload.h"
#include "MaintenanceScriptText.h"
#include "SqlStatement.h"
#include "net/Gateway.h"
#include "net/MainThread.h"
#include "net/ServiceFeedback.h"
#include "net/ServiceSettings.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/udmGlobal.h"
#include "json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlField>
#include <cmath>
#include <sqlite3.h>

namespace {

const QString kExecutado = QStringLiteral("Script executado com sucesso");
const QString kFalhaDownload = QStringLiteral("Falha ao efetuar o download.");
const QString kFalhaUpload = QStringLiteral("Falha ao efetuar o upload.");
const QString kUploadFinalizado = QStringLiteral("UPLOAD DE ARQUIVO FINAIZADO");
const QString kDownload = QStringLiteral("Efetuando o download");
const QString kUpload = QStringLiteral("Efetuando o upload");
// Numbers the connection names, as in manutencao_0 and manutencao_1, so that two runs never share
// one. It is atomic so that runs on different threads also get different numbers.
std::atomic<int> gConexoes{0};

// The maker's services root: the central base without "index.php/".
QString raizServicos(const TConfig& config) {
    QString base = config.VarnixGateway;
    // The 10 is the length of "index.php/", so the slash before it stays: "x/index.php/" becomes
    // "x/". A base that does not end in exactly this text is returned unchanged.
    if (base.endsWith(QLatin1String("index.php/"))) base.chop(10);
    return base;
}

// A script may do anything to its own database, but no other file may be attached (nor written by VACUUM
// INTO).
int semAnexos(void*, int acao, const char*, const char*, const char*, const char*) {
    // SQLite calls this while it compiles a statement, and a denial makes that statement fail with
    // an error instead of being skipped.
    return acao == SQLITE_ATTACH || acao == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

QJsonValue valorJson(const QVariant& v) {
    // Null is tested before the type, since a null can still carry a column type and would
    // otherwise come out as 0 or as empty text.
    if (v.isNull()) return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QByteArray:
        // JSON has no type for raw bytes, so a blob is sent as Base64 text and the receiver cannot
        // tell it from a text column by its type.
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Turns a result set into a JSON array with one object per row, keyed by column name. No rows give
// "[]". Columns with the same name collapse into the last one: `select 1 as a, 2 as a` gives
// [{"a":2}], so a script has to use aliases to keep both.
QString linhasJson(const QSqlDatabase& db, const QString& sql) {
    SqlQuery q(db, sql);
    q.exec();
    QJsonArray linhas;
    while (q.next()) {
        QJsonObject linha;
        const QSqlRecord registro = q.record();
        for (int i = 0; i < registro.count(); ++i)
            linha.insert(registro.fieldName(i), valorJson(q.value(i)));
        linhas.append(linha);
    }
    return QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact));
}

// Runs a query or statements on the target through a connection of their own.
QString executarNoAlvo(const QString& arquivo, const QString& script, bool consulta) {
    // SQLite by default creates a missing file when it opens one, which would let the script run
    // against a new, empty database.
    if (!QFile::exists(arquivo))
        throw AppError(
            QStringLiteral("Banco de dados não encontrado: %1").arg(QFileInfo(arquivo).fileName()));
    const QString conexao = QStringLiteral("manutencao_%1").arg(gConexoes++);
    QString resultado;
    try {
        // The handle lives inside the try block so that it is gone before FecharBanco runs on
        // either path; Qt expects no handle to be left when a connection is removed.
        const QSqlDatabase db = AbrirBanco(conexao, arquivo);
        // The restriction belongs to this connection alone and must be set before any script text
        // is compiled on it.
        sqlite3_set_authorizer(HandleSqlite(db), semAnexos, nullptr);
        // Only a query yields text; after a command the result stays empty and the caller reports
        // a fixed message instead.
        if (consulta)
            resultado = linhasJson(db, script);
        else
            ExecutarSQL(HandleSqlite(db), script);
    } catch (...) {
        // The connection is closed on failure as well, and the same exception then travels on to
        // ScriptManutencao, which reports it.
        FecharBanco(conexao);
        throw;
    }
    FecharBanco(conexao);
    return resultado;
}

void avisar(TTipoMensagem tipo, const QString& texto) {
    // The lambda holds copies, so it does not depend on the caller's variables when it runs on the
    // main thread.
    RunOnMainThread([tipo, texto] { ServiceFeedback::instance().Mensagem(tipo, texto); });
}

qint64 megabytes(qint64 bytes) {
    // Rounds to the nearest whole megabyte: 1572864 bytes are 1.5 and give 2, while 400000 bytes
    // give 0.
    return std::llround(bytes / 1048576.0);
}

// Work events of a transfer on its dialog, in whole megabytes: the announced size is the bar's maximum (set
// again when it changes, as with each file of a series) and the bytes moved its value.
std::function<void(qint64, qint64)> progressoEmMegabytes(TdmServices& servicos) {
    // The closure keeps the last maximum between calls. Starting at -1 makes the first announced
    // size set the bar even if it rounds to 0. `servicos` is held by reference and must outlive
    // the transfer.
    return [&servicos, maximo = qint64(-1)](qint64 feitos, qint64 total) mutable {
        if (total <= 0) return; // no size announced
        // The comparison is in whole megabytes, so the bar is set once for a size and not again at
        // each event.
        if (megabytes(total) != maximo) {
            maximo = megabytes(total);
            servicos.ProgressoPasso(maximo, 0, false);
        }
        servicos.ProgressoBytes(double(megabytes(feitos)), false);
    };
}

// Sends `arquivos` one multipart POST each to the maker's analysis service.
bool enviarArquivos(TdmServices& servicos, const TConfig& config, const QStringList& arquivos) {
    for (const QString& arquivo : arquivos) {
        TVXNetHTTPRequest http(config.Proxy());
        http.UpdateTimeOut(60000, 0);
        // Every file gets a new closure, so the bar's maximum is announced afresh for each.
        http.OnSendData = progressoEmMegabytes(servicos);
        const TRespostaHTTP resposta = http.PostArquivo(
            UrlServico(raizServicos(config), QStringLiteral("analise.php")), QStringLiteral("arquivo"),
            arquivo, {{QStringLiteral("nome"), QFileInfo(arquivo).fileName()}});
        if (!resposta.Sucesso) return false;
    }
    return true;
}

// The per-order backup files of the target: its name without ".db", "P" and anything, ".json".
QStringList copiasDosPedidos(const QString& arquivo) {
    // Only the last suffix is dropped: "loja.v2.db" looks for "loja.v2P*.json". For "loja.db",
    // "lojaP12.json" matches and "loja12.json" does not.
    const QFileInfo info(arquivo);
    QStringList r;
    for (const QString& nome :
         QDir(info.absolutePath())
             .entryList({info.completeBaseName() + QStringLiteral("P*.json")}, QDir::Files))
        r.append(info.absolutePath() + '/' + nome);
    return r;
}

// `executar` runs on the pool task, after the function that built it may have returned, so
// whatever it captures must be a copy or outlive the task. Returning false and throwing both count
// as failure.
struct Transferencia {
    QString texto;         // what the progress dialog says
    QString falha;         // reported and shown when it fails
    QString mensagemFinal; // reported when it succeeds
    std::function<bool()> executar;
};

// A transfer on a pool task, in a progress dialog opened here (main thread) and closed at its end; its
// outcome is reported (with `config`, the task's copy of the configuration) and shown, and `aoTerminar` gets
// it on the main thread.
void transferir(TdmServices& servicos, const TConfig& config, const QString& token, const QString& codigo,
                Transferencia t, const AbrirProgressoTransferencia& abrirProgresso,
                std::function<void(bool)> aoTerminar) {
    // Without an opener no new dialog is set, and the calls below go to whatever `servicos`
    // already holds.
    if (abrirProgresso) servicos.Progress = abrirProgresso();
    servicos.ProgressoTexto(t.texto);
    // Everything but `servicos` is captured by copy, because the caller returns while the task is
    // still running; `servicos` itself must live until the task ends.
    RunInBackground([&servicos, config, token, codigo, t, aoTerminar] {
        // Starts as false so that an exception, which skips the assignment, leaves the transfer
        // marked as failed.
        bool ok = false;
        try {
            ok = t.executar();
        } catch (...) {
            // Nothing may escape the pool task: an unexpected error is a failed transfer, told as such.
        }
        EnvioRetorno(config, token, codigo, ok, ok ? t.mensagemFinal : t.falha);
        if (!ok) avisar(TTipoMensagem::Erro, t.falha);
        servicos.ProgressClose();
        // The callback is posted last, once the outcome has been reported and the closing of the
        // dialog requested.
        RunOnMainThread([aoTerminar, ok] {
            if (aoTerminar) aoTerminar(ok);
        });
    });
}

} // namespace

// Downloads next to the target under the extra suffix ".download" and puts the file in place only
// after it has passed the checks, so a failed download does not touch the existing database. Every
// failure it handles removes the temporary file, if it was opened, and returns false.
bool BaixarBancoManutencao(TdmServices& servicos, const TConfig& config, TdmGlobal* telas,
                           const QString& arquivo) {
    const QString temporario = arquivo + QStringLiteral(".download");
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(60000, 0);
    http.Destino = &f;
    http.OnReceiveData = progressoEmMegabytes(servicos);
    const TRespostaHTTP resposta =
        http.Get(UrlServico(raizServicos(config), QStringLiteral("download.php"),
                            {{QStringLiteral("filename"), QFileInfo(arquivo).fileName()},
                             {QStringLiteral("db"), QStringLiteral("1")}}));
    // The flush comes before the size is taken, and its own failure counts too. A successful reply
    // with an empty body is treated as a failed download.
    const bool gravado = resposta.Sucesso && f.flush() && f.size() > 0;
    // The file is closed before it is inspected and swapped in, since some platforms refuse to
    // rename a file that is still open.
    f.close();
    if (!gravado) {
        QFile::remove(temporario);
        return false;
    }
    // The order of the two tests matters: the swap is attempted only when no problem was found. If
    // the swap itself fails, the warning therefore shows an empty problem text.
    if (const QString problema = ProblemaArquivoSqlite(temporario);
        !problema.isEmpty() || !TrocarBancoDaTarefa(arquivo, temporario, telas)) {
        qWarning().noquote() << "Banco de manutenção recusado:" << problema;
        QFile::remove(temporario);
        return false;
    }
    return true;
}

// Posts the outcome of a script under its token and code. The reply is not looked at, so a report
// that is refused does not change what the caller goes on to do.
void EnvioRetorno(const TConfig& config, const QString& token, const QString& codigo, bool sucesso,
                  const QString& mensagem) {
    // The message is wrapped in an array so that QJsonDocument does the quoting and escaping, and
    // the two brackets are then cut off: a"b becomes ["a\"b"] and then "a\"b". A query's rows,
    // which are JSON themselves, therefore arrive as one escaped string and not as a nested array.
    const QByteArray texto = QJsonDocument(QJsonArray{mensagem}).toJson(QJsonDocument::Compact);
    const QString retorno = QStringLiteral("{\"success\":%1,\"message\":%2}")
                                .arg(sucesso ? QStringLiteral("true") : QStringLiteral("false"),
                                     QString::fromUtf8(texto.mid(1, texto.size() - 2)));
    TVXNetHTTPRequest http(config.Proxy());
    http.Post(UrlServico(config.VarnixGateway, QStringLiteral("scriptsmobile/atualizar")),
              {{QStringLiteral("pid"), token},
               {QStringLiteral("codigo"), codigo},
               {QStringLiteral("retorno"), retorno}});
}

// Returns true only when a query or command has run to its end on the calling thread. A started
// transfer also returns false, and its real outcome reaches `aoTerminar` later; that callback is
// not used for SQL or when the script cannot be fetched.
bool ScriptManutencao(TdmGlobal& global, TdmServices& servicos, const QString& Codigo,
                      std::function<void(bool)> aoTerminar, AbrirProgressoTransferencia abrirProgresso) {
    // The maintenance service account, then the script of the code typed; any failure here ends silently.
    QString token, executado, script;
    try {
        // The token identifies this session in the fetch below and in every later report, so it
        // has to be obtained first.
        token =
            LerObjetoJson(
                servicos.SessaoAmazon(ServiceSettings::ManutencaoCNPJ(), ServiceSettings::ManutencaoSenha())
                    .toUtf8())
                .getString(QStringLiteral("TOKEN"));
        TVXNetHTTPRequest http(servicos.Config.Proxy());
        const TRespostaHTTP resposta =
            http.Get(UrlServico(servicos.Config.VarnixGateway, QStringLiteral("scriptsmobile/buscar"),
                                {{QStringLiteral("pid"), token}, {QStringLiteral("codigo"), Codigo}}));
        if (!resposta.Sucesso) return false;
        const JsonObjectReader json = LerObjetoJson(resposta.Corpo);
        executado = json.getString(QStringLiteral("executado"));
        script = json.getString(QStringLiteral("script"));
    } catch (const AppError&) {
        return false;
    }
    // Only the exact text "0" lets the script run; any other value, an empty one included, is
    // treated as already executed.
    if (executado != QLatin1String("0")) {
        ServiceFeedback::instance().Mensagem(
            TTipoMensagem::Erro, QStringLiteral("Script de manutenção já executado anteriormente."));
        return false;
    }
    const TConfig& config = servicos.Config; // copied by each transfer task
    try {
        const TScriptManutencao lido = LerScriptManutencao(script);
        // Only a bare name inside the database folder: DBPath refuses anything else.
        const QString arquivo = DataRoot::DBPath(lido.banco.value_or(global.FBanco));
        // The three transfer cases leave the function from inside the switch; only the two SQL
        // cases go on to the code below it.
        switch (lido.comando) {
        case TComandoManutencao::BaixarBanco:
            transferir(servicos, config, token, Codigo,
                       {kDownload, kFalhaDownload, QStringLiteral("DOWNLOAD DE ARQUIVO"),
                        [&servicos, config, telas = &global, arquivo] {
                            return BaixarBancoManutencao(servicos, config, telas, arquivo);
                        }},
                       abrirProgresso, std::move(aoTerminar));
            return false;
        case TComandoManutencao::EnviarBanco:
            // An upload is reported twice, here at its start and by `transferir` at its end, both
            // times under the same code.
            EnvioRetorno(config, token, Codigo, true, QStringLiteral("INICIANDO UPLOAD DE ARQUIVO"));
            transferir(servicos, config, token, Codigo,
                       {kUpload, kFalhaUpload, kUploadFinalizado,
                        [&servicos, config, arquivo] { return enviarArquivos(servicos, config, {arquivo}); }},
                       abrirProgresso, std::move(aoTerminar));
            return false;
        case TComandoManutencao::EnviarCopias:
            EnvioRetorno(config, token, Codigo, true, QStringLiteral("INICIANDO UPLOAD DOS ARQUIVOS JSON"));
            transferir(servicos, config, token, Codigo,
                       {kUpload, kFalhaUpload, kUploadFinalizado,
                        [&servicos, config, arquivos = copiasDosPedidos(arquivo)] {
                            return enviarArquivos(servicos, config, arquivos);
                        }},
                       abrirProgresso, std::move(aoTerminar));
            return false;
        case TComandoManutencao::Consulta:
        case TComandoManutencao::Comando:
            break;
        }
        const bool consulta = lido.comando == TComandoManutencao::Consulta;
        const QString resultado = executarNoAlvo(arquivo, lido.texto, consulta);
        // The service receives the rows of a query, whereas the user sees only the general success
        // message.
        EnvioRetorno(config, token, Codigo, true, consulta ? resultado : kExecutado);
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Informacao, kExecutado + '.');
        return true;
    } catch (const AppError& e) {
        // Gathers the AppErrors of the whole block, such as the missing database file in
        // `executarNoAlvo`, so the service and the user are told the same text. Failures inside a
        // transfer do not arrive here, since they happen on its own task.
        const QString texto = QStringLiteral("Erro ao executar script: ") + e.mensagem();
        EnvioRetorno(config, token, Codigo, false, texto);
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, texto);
        return false;
    }
}
