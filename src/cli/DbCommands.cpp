/*
 * Implements the db init, db check and db repair commands, each registered with its handler by an
 * object at namespace scope. A handler selects the data root, does its work on the database,
 * prints the outcome and returns the exit code; a missing --factory leaves as an AppError. Check
 * and repair share bancoInformado, so both resolve the file alike, while init hands the name to
 * TdmGlobal.
 */
#include "CliCommands.h"
#include "FactoryConnection.h"

#include "app/AppError.h"
#include "store/DataRoot.h"
#include "store/ReparoBanco.h"
#include "store/udmGlobal.h"

#include <QFileInfo>

namespace {

// The failure part is added only when there are failures: 5 run and 2 failed ends in "5 script(s)
// executado(s), 2 com falha".
QString resumo(const QString& nome, const ResultadoAtualizacao& r) {
    QString texto = QStringLiteral("%1: %2 script(s) executado(s)").arg(nome).arg(r.executados);
    if (!r.falhas.isEmpty()) texto += QStringLiteral(", %1 com falha").arg(r.falhas.size());
    return texto;
}

int dbInit(const QStringList& args) {
    UsarRaiz(args);
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));

    TdmGlobal dm;
    Escrever(resumo(QStringLiteral("gerenciador.db"), dm.UltimaAtualizacaoGerenciador));
    int falhas = dm.UltimaAtualizacaoGerenciador.falhas.size();
    if (!fabrica.isEmpty()) {
        // AbrirFabrica takes no argument, so the file name has to be in FBanco before the call;
        // its result is read from UltimaAtualizacaoFabrica afterwards.
        dm.FBanco = fabrica;
        dm.AbrirFabrica();
        Escrever(resumo(fabrica, dm.UltimaAtualizacaoFabrica));
        falhas += dm.UltimaAtualizacaoFabrica.falhas.size();
    }
    // Walks both results through pointers, which avoids copying them, and lists the failures by
    // script after both summaries.
    for (const ResultadoAtualizacao* r : {&dm.UltimaAtualizacaoGerenciador, &dm.UltimaAtualizacaoFabrica})
        for (auto it = r->falhas.cbegin(); it != r->falhas.cend(); ++it)
            EscreverErro(QStringLiteral("script %1: %2").arg(it.key()).arg(it.value()));
    Escrever(QStringLiteral("Dados em %1").arg(DataRoot::caminho()));
    // One failed script in either database is enough for exit code 1.
    return falhas == 0 ? 0 : 1;
}

QString bancoInformado(const QStringList& args) {
    // The root has to be chosen first, because LocalizarBanco looks for a bare file name under it.
    UsarRaiz(args);
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    if (fabrica.isEmpty()) throw AppError(QStringLiteral("Informe o banco com --factory FILE."));
    return LocalizarBanco(fabrica);
}

// Exit 0 when the file is sound, 1 when it is damaged (with what the check found).
int dbCheck(const QStringList& args) {
    const QString arquivo = bancoInformado(args);
    const TVerificacaoBanco v = VerificarBanco(arquivo);
    if (v.integro) {
        Escrever(QStringLiteral("%1: íntegro").arg(arquivo));
        return 0;
    }
    EscreverErro(QStringLiteral("%1: danificado. Repare com: trelvanomist-cli db repair --factory %2")
                     .arg(arquivo, QFileInfo(arquivo).fileName()));
    for (const QString& problema : v.problemas)
        EscreverErro(QStringLiteral("  %1").arg(problema));
    return 1;
}

// Exit 0 when the file is sound or was rebuilt, 1 when it could not be.
int dbRepair(const QStringList& args) {
    // bancoInformado throws when the option or the file is missing, so the repair starts only on a
    // file that was found. An empty r.falha is the sign of success.
    const TResultadoReparo r = RepararBanco(bancoInformado(args));
    if (!r.falha.isEmpty()) {
        EscreverErro(r.Resumo());
        return 1;
    }
    Escrever(r.Resumo());
    return 0;
}

const RegistrarComando registro{
    {{QStringLiteral("db"), QStringLiteral("init")},
     QStringLiteral("db init [--root DIR] [--factory FILE]"),
     QStringLiteral("Cria ou atualiza o banco gerenciador e, com --factory, um banco de fábrica."),
     dbInit}};
const RegistrarComando verificar{{{QStringLiteral("db"), QStringLiteral("check")},
                                  QStringLiteral("db check [--root DIR] --factory FILE"),
                                  QStringLiteral("Verifica a integridade de um banco de fábrica."),
                                  dbCheck}};
const RegistrarComando reparar{
    {{QStringLiteral("db"), QStringLiteral("repair")},
     QStringLiteral("db repair [--root DIR] --factory FILE"),
     QStringLiteral("Reconstrói um banco de fábrica danificado com o que ainda pode ser lido."),
     dbRepair}};

} // namespace
