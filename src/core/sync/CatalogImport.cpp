/*
 * Runs an update document against the factory database and, in a second call, closes the run. The
 * two halves are separate because the media files are fetched between them: the rows go in first,
 * and the dates that later requests send are written only once the pending files are known.
 */
#include "CatalogImport.h"

#include "CatalogDates.h"
#include "store/Configuracoes.h"
#include "store/Database.h"

#include <QSet>

QList<FalhaPasso> ImportarDocumento(const QSqlDatabase& db, const UpdateDocument& documento, int RepresLogado,
                                    const std::function<void(int)>& TarefaInc) {
    // The refresh members are read by the dates as they were before this run.
    DatasAnteriores datas;
    datas.cliente = DataUltimaAtualizacao(db, QStringLiteral("cliente")).isValid();
    datas.tabelapreco = DataUltimaAtualizacao(db, QStringLiteral("tabelapreco")).isValid();
    CatalogImporter importador(db, RepresLogado);
    importador.TarefaInc = TarefaInc;
    return AplicarDocumento(importador, db, documento.raiz(), datas);
}

void ConcluirAtualizacao(const QSqlDatabase& db, const QString& datasincronia,
                         const QList<ArquivoMidia>& pendentes, const QString& VersaoApp) {
    QSet<QString> esperando;
    for (const ArquivoMidia& a : pendentes)
        esperando.insert(a.area());
    // Dates, flag and version share one transaction, so they take effect together at the commit.
    Transacao t(db);
    for (const QString& area : AreasCatalogo())
        if (!esperando.contains(area)) GravarDataAtualizacao(db, area, datasincronia);
    AlterarAtualizado(db, true);
    setConfiguracao(db, QStringLiteral("DATABASE"), QStringLiteral("VERSAO_APP"), VersaoApp);
    t.commit();
}
