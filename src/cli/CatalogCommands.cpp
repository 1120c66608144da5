/*
 * Provides two terminal commands that update a factory's catalogue. One applies a saved document
 * directly to a database file. The other builds the global module, the services and a login
 * session, selects a stored factory, starts the import and waits in an event loop until a callback
 * reports the result. Both show progress on a ProgressLine and close it before printing their
 * result. Wrong usage leaves as an AppError, which the command runner prints.
 */
#include "CentralOption.h"
#include "CliCommands.h"
#include "ProgressLine.h"

#include "app/CnpjDigits.h"
#include "login/LoginSession.h"
#include "net/ServiceFeedback.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/FalhasDoBanco.h"
#include "store/uVXUpdateList.h"
#include "store/udmGlobal.h"
#include "sync/CatalogImport.h"
#include "sync/CatalogRun.h"
#include "sync/RepresentativesLoad.h"

#include <QEventLoop>
#include <QFile>

namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho));
    return f.readAll();
}

void escreverFalhas(const QList<FalhaPasso>& falhas) {
    for (const FalhaPasso& f : falhas)
        EscreverErro(QStringLiteral("%1: %2").arg(f.Metodo, f.Mensagem));
}

// import [--root DIR] [--repres N] --factory FILE DOC.json: applies a saved update document to the factory
// database FILE of the data root. Its media files are left pending for the next update.
int importar(const QStringList& args) {
    // Comes first so that the DataRoot paths used below already follow --root.
    UsarRaiz(args);
    const QString arquivo = ValorOpcao(args, QStringLiteral("--factory"));
    // The document is the last argument, and not the value of an option.
    const QString documento = args.value(args.size() - 1);
    // value() gives an empty string outside the list, so a command line that is too short ends
    // here as well. In "import --factory a.db" the last word is the value of --factory, and the
    // test of the word before it keeps a.db from being taken for the document.
    if (arquivo.isEmpty() || documento.isEmpty() || documento.startsWith(QLatin1String("--")) ||
        args.value(args.size() - 2).startsWith(QLatin1String("--")))
        throw AppError(QStringLiteral("Uso: import [--root DIR] [--repres N] --factory FILE DOC.json"));
    const int repres = ValorOpcao(args, QStringLiteral("--repres"), QStringLiteral("0")).toInt();

    DataRoot::CriarPastaBanco();
    const QString conexao = QStringLiteral("cli_importacao");
    QSqlDatabase db = AbrirBanco(conexao, DataRoot::DBPath(arquivo));
    AplicarAtualizacoesFabrica(db);
    const UpdateDocument doc(lerArquivo(documento));

    ProgressLine linha;
    ServiceProgress progresso;
    progresso.Progress = &linha;
    progresso.ProgressoTexto(QStringLiteral("Efetuando alterações no catálogo"));
    progresso.ProgressoPasso(doc.total(), 0, false);
    qint64 feitos = 0;
    QList<FalhaPasso> falhas;
    try {
        falhas = ImportarDocumento(db, doc, repres, [&](int n) {
            // n is the number of records since the previous call, not a running total, so the sum
            // is kept here.
            feitos += n;
            // Records are counted here, not bytes, against the doc.total() announced to
            // ProgressoPasso above.
            progresso.ProgressoBytes(double(feitos), false);
        });
    } catch (const DatabaseError& e) {
        // A full disk or a damaged file: nothing of the document was kept; say which folder or file.
        linha.Fechar();
        // An empty result means the failure has no cause to tell about the file; the database's
        // own message is used then.
        const QString causa = MensagemFalhaDoArquivo(e, DataRoot::DBPath(arquivo));
        throw AppError(causa.isEmpty() ? e.mensagem() : causa);
    }
    linha.Fechar();

    int resultado = 0;
    if (falhas.isEmpty()) {
        // Files still waiting from earlier are kept, and the document adds those marked buscar
        // that are not in the list yet, so importing the same document twice does not list a file
        // twice. After a failed step none of this runs: the list is not rewritten,
        // ConcluirAtualizacao is not called and the exit code is 1.
        QList<ArquivoMidia> pendentes = MidiasPendentes(db);
        for (const ArquivoMidia& a : ListaMidias(doc.raiz()))
            if (a.buscar && !pendentes.contains(a)) pendentes.append(a);
        GravarMidiasPendentes(db, pendentes);
        ConcluirAtualizacao(db, doc.datasincronia(), pendentes, TConfig().VersaoApp);
        Escrever(
            QStringLiteral(
                "Catálogo atualizado: %1 registro(s); %2 arquivo(s) de mídia para a próxima atualização.")
                .arg(feitos)
                .arg(pendentes.size()));
    } else {
        escreverFalhas(falhas);
        EscreverErro(QStringLiteral("Falha na atualização. Algumas tabelas não foram atualizadas."));
        resultado = 1;
    }
    // A Qt connection must not be removed while a QSqlDatabase copy still refers to it, so the
    // local handle is emptied before the connection is closed by name.
    db = QSqlDatabase();
    FecharBanco(conexao);
    return resultado;
}

// The messages a run shows, on their own lines below the progress line.
class MensagensNoTerminal : public ServiceFeedback {
public:
    explicit MensagensNoTerminal(ProgressLine& linha)
        : FLinha(linha) {}
    // Messages of every type go to stderr; the type only decides whether the error count rises.
    void Mensagem(TTipoMensagem tipo, const QString& texto) override {
        FLinha.Fechar();
        EscreverErro(texto);
        erros += tipo == TTipoMensagem::Erro ? 1 : 0;
    }
    int erros = 0;

private:
    // Borrowed, not owned: the line must outlive this object. atualizar declares the line first
    // and uninstalls the feedback before it returns.
    ProgressLine& FLinha;
};

// The stored row of factory `codigo` for the person with CNPJ `cnpj` (any person when empty): its person's
// code.
int pessoaDaFabrica(const QSqlDatabase& gerenciador, int codigo, const QString& cnpj, QString& cnpjPessoa) {
    SqlQuery q(gerenciador,
               QStringLiteral("select f.representante, r.cnpj from fabrica f left join representante r "
                              "on r.codigo = f.representante where f.codigo = :codigo and f.inativo = 0"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    while (q.next()) {
        // Both numbers pass through CnpjDigits before they are compared. The left join also
        // returns a factory row whose person is missing, with an empty CNPJ. The first row that
        // fits wins, and cnpjPessoa is written only then; without a match the function throws.
        if (!cnpj.isEmpty() && CnpjDigits(q.value(1).toString()) != CnpjDigits(cnpj)) continue;
        cnpjPessoa = q.value(1).toString();
        return q.value(0).toInt();
    }
    throw AppError(
        QStringLiteral("A fábrica %1 não está neste aparelho: faça antes o login (trelvanomist-cli login).")
            .arg(codigo));
}

// update [--root DIR] [--central URL] [--cnpj C] --factory CODE: the menu's catalogue update, headless, for
// a factory stored by an earlier login (the person's first load included).
int atualizar(const QStringList& args) {
    UsarRaiz(args);
    bool ok = false;
    const int codigo = ValorOpcao(args, QStringLiteral("--factory")).toInt(&ok);
    // A missing --factory gives empty text, which is no number either, so both cases end in the
    // usage message.
    if (!ok)
        throw AppError(QStringLiteral("Uso: update [--root DIR] [--central URL] [--cnpj C] --factory CODE"));
    TConfig config;
    // The option has to reach the configuration before ExigirCentral tests it; otherwise a first
    // run with --central would be refused.
    UsarCentral(config, args);
    ExigirCentral(config);
    TdmGlobal global;
    TdmServices services(config);
    LoginSession sessao(global, services, config);
    // Fills two fields at once: the person's code comes back as the result, and the CNPJ is
    // written into Usuario through the reference parameter. Both are set before the session
    // reloads its factories.
    global.RepresLogin = pessoaDaFabrica(global.sqlGerenciador(), codigo,
                                         ValorOpcao(args, QStringLiteral("--cnpj")), global.Usuario);
    sessao.RecarregarFabricas();
    if (!sessao.SelecionarFabrica(QString::number(codigo)))
        throw AppError(QStringLiteral("Não foi possível abrir a fábrica %1.").arg(codigo));
    const TFabricaInfo fabrica = sessao.FabricaAtual();

    ProgressLine linha;
    auto mensagens = std::make_shared<MensagensNoTerminal>(linha);
    ServiceFeedback::install(mensagens);
    QEventLoop espera;
    bool terminou = false, atualizado = false;
    // Captures locals by reference, which holds because the function stays in the loop below until
    // this has run.
    const auto fim = [&](bool resultado) {
        atualizado = resultado;
        terminou = true;
        espera.quit();
    };
    const auto atualizarCatalogo = [&] { ImportarCatalogo(global, services, &linha, fim); };
    // When the session answers ImportarCatalogo, the person's data is loaded first, the session is
    // filled again and only then does the catalogue update start. A failed load goes straight to
    // fim(false), so the command returns 1 without touching the catalogue step.
    if (sessao.PreencherRepres(fabrica.CodRepresFabrica, fabrica.Tipo) ==
        LoginSession::TPreenchimento::ImportarCatalogo)
        ImportarRepres(global, services, fabrica.CodRepresFabrica, fabrica.Tipo, &linha, [&](bool carregado) {
            if (!carregado) return fim(false);
            sessao.PreencherRepres(fabrica.CodRepresFabrica, fabrica.Tipo);
            atualizarCatalogo();
        });
    else
        atualizarCatalogo();
    // The import may call fim before it returns. quit() has no effect on a loop that is not
    // running yet, so entering exec() after that would wait forever; terminou prevents it.
    if (!terminou) espera.exec();
    linha.Fechar();
    ServiceFeedback::install(nullptr);
    if (!atualizado) return 1;
    Escrever(QStringLiteral("Catálogo da fábrica %1 atualizado.").arg(codigo));
    return 0;
}

// Constructing this object during static initialisation is what adds the command to the table; no
// other call is needed.
const RegistrarComando registroAtualizar{
    {{QStringLiteral("update")},
     QStringLiteral("update [--root DIR] [--central URL] [--cnpj C] --factory CODE"),
     QStringLiteral("Atualiza o catálogo de uma fábrica guardada por um login anterior."),
     atualizar}};

const RegistrarComando registroImportar{
    {{QStringLiteral("import")},
     QStringLiteral("import [--root DIR] [--repres N] --factory FILE DOC.json"),
     QStringLiteral("Aplica um documento de atualização salvo a um banco de fábrica."),
     importar}};

} // namespace
