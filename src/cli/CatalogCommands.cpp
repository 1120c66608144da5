#include "CliCommands.h"
#include "ProgressLine.h"

#include "net/TConfig.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"
#include "sync/CatalogImport.h"

#include <QFile>

namespace {

void usarRaiz(const QStringList& args) {
    const QString raiz = ValorOpcao(args, QStringLiteral("--root"));
    if (!raiz.isEmpty())
        qputenv("TRELVANOMIST_ROOT", raiz.toUtf8());
}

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
    usarRaiz(args);
    const QString arquivo = ValorOpcao(args, QStringLiteral("--factory"));
    const QString documento = args.value(args.size() - 1);
    if (arquivo.isEmpty() || documento.isEmpty() || documento.startsWith(QLatin1String("--")))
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
    const QList<FalhaPasso> falhas = ImportarDocumento(db, doc, repres, [&](int n) {
        feitos += n;
        progresso.ProgressoBytes(double(feitos), false);
    });
    linha.Fechar();

    int resultado = 0;
    if (falhas.isEmpty()) {
        QList<ArquivoMidia> pendentes = MidiasPendentes(db);
        for (const ArquivoMidia& a : ListaMidias(doc.raiz()))
            if (a.buscar && !pendentes.contains(a))
                pendentes.append(a);
        GravarMidiasPendentes(db, pendentes);
        ConcluirAtualizacao(db, doc.datasincronia(), pendentes, TConfig().VersaoApp);
        Escrever(QStringLiteral("Catálogo atualizado: %1 registro(s); %2 arquivo(s) de mídia para a próxima atualização.")
                     .arg(feitos)
                     .arg(pendentes.size()));
    } else {
        escreverFalhas(falhas);
        EscreverErro(QStringLiteral("Falha na atualização. Algumas tabelas não foram atualizadas."));
        resultado = 1;
    }
    db = QSqlDatabase();
    FecharBanco(conexao);
    return resultado;
}

const RegistrarComando registroImportar{{{QStringLiteral("import")},
                                         QStringLiteral("import [--root DIR] [--repres N] --factory FILE DOC.json"),
                                         importar}};

} // namespace
