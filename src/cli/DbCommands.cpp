#include "CliCommands.h"

#include "store/DataRoot.h"
#include "store/udmGlobal.h"

namespace {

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
        dm.FBanco = fabrica;
        dm.AbrirFabrica();
        Escrever(resumo(fabrica, dm.UltimaAtualizacaoFabrica));
        falhas += dm.UltimaAtualizacaoFabrica.falhas.size();
    }
    for (const ResultadoAtualizacao* r : {&dm.UltimaAtualizacaoGerenciador, &dm.UltimaAtualizacaoFabrica})
        for (auto it = r->falhas.cbegin(); it != r->falhas.cend(); ++it)
            EscreverErro(QStringLiteral("script %1: %2").arg(it.key()).arg(it.value()));
    Escrever(QStringLiteral("Dados em %1").arg(DataRoot::caminho()));
    return falhas == 0 ? 0 : 1;
}

const RegistrarComando registro{
    {{QStringLiteral("db"), QStringLiteral("init")},
     QStringLiteral("db init [--root DIR] [--factory FILE]"),
     QStringLiteral("Cria ou atualiza o banco gerenciador e, com --factory, um banco de fábrica."),
     dbInit}};

} // namespace
