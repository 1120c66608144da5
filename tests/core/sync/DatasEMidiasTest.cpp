// Area dates, the files a document brings, and how a run is closed.
#include "CatalogoTeste.h"

#include "store/Configuracoes.h"
#include "sync/CatalogDates.h"
#include "sync/CatalogImport.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the temporary data root and the rows
// written through FDb are not shared between the tests below.
class DatasEMidias : public CatalogoTeste {};

// Dates are stored as "2026-01-02 10:30:05" but handed out as "02.01.2026 10:30:05". An area with
// no row gives an invalid date and an empty text.
TEST_F(DatasEMidias, DatasDasAreas) {
    EXPECT_FALSE(DataUltimaAtualizacao(FDb, "cliente").isValid());
    EXPECT_EQ(DataAtualizacao(FDb, "cliente"), "");
    GravarDataAtualizacao(FDb, "cliente", "2026-01-02 10:30:05");
    executar("insert into atualizacao (tabela, dataatualizacao) values ('referencia', 'lixo')");
    // The row's codigo is kept to show that the second write changes the same row: one row comes
    // back, with the old codigo and the new date.
    const QStringList antes = linhas("select codigo from atualizacao where tabela = 'cliente'");
    EXPECT_EQ(DataAtualizacao(FDb, "cliente"), "02.01.2026 10:30:05");
    GravarDataAtualizacao(FDb, "cliente", "2026-02-03 08:00:00");
    EXPECT_EQ(linhas("select codigo, dataatualizacao from atualizacao where tabela = 'cliente'"),
              QStringList{antes.first() + "|2026-02-03 08:00:00"});
    // An unreadable stored date counts as never imported: the area comes back in full.
    EXPECT_EQ(DataAtualizacao(FDb, "referencia"), "");
}

TEST_F(DatasEMidias, ArquivosDoDocumento) {
    const UpdateDocument doc(Fixture("catalogo/documento.json"));
    QStringList vistos;
    // Produto, padroniz and detalhe are joined without a separator, and a detalhe of 0 is left
    // out. A file with buscar false shows "não busca" in place of its extension. The comparison
    // below also fixes the order of the list.
    for (const ArquivoMidia& a : ListaMidias(doc.raiz()))
        vistos.append(QStringLiteral("%1:%2:%3%4%5:%6")
                          .arg(a.area(), a.id, a.produto, a.padroniz,
                               a.detalhe ? QString::number(a.detalhe) : QString(),
                               a.buscar ? a.extensao : QStringLiteral("não busca")));
    EXPECT_EQ(vistos,
              QStringList({"marketing:801::", "padronizacao:901:A10001:", "padronizacao:902:A10002:",
                           "padronizacao:903:B20007:não busca", "padronizacao:904:Z99901:",
                           "padronizacaodetalhe:601::", "padronizacaodetalhe:602::", "detalhe360:7001:604:",
                           "detalhe360:7002:604:", "videos:603::.mp4", "marketing:802::.mp4"}));
}

TEST_F(DatasEMidias, PendentesSobrevivemESeguramADataDaSuaArea) {
    const UpdateDocument doc(Fixture("catalogo/documento.json"));
    ASSERT_TRUE(ImportarDocumento(FDb, doc, 10).isEmpty());
    // Even an import with no failures leaves the catalogue marked "N"; it turns "S" only in
    // ConcluirAtualizacao below.
    EXPECT_EQ(getConfiguracao(FDb, "DATABASE", "ATUALIZADO", ""), "N");

    ArquivoMidia video;
    video.tipo = TipoMidia::VideoMarketing;
    video.id = "802";
    video.extensao = ".mp4";
    // Marketing 802 comes with the imported document, while 999 has no row there.
    ArquivoMidia semLinha = video;
    semLinha.id = "999";
    GravarMidiasPendentes(FDb, {video, semLinha});
    // A file whose row has gone is forgotten.
    EXPECT_EQ(MidiasPendentes(FDb), QList<ArquivoMidia>{video});
    // The video still pending does not stop the run from closing: the flag becomes "S" and 15
    // areas take the document's date. Only marketing, the area of that video, is left without one.
    ConcluirAtualizacao(FDb, doc.datasincronia(), MidiasPendentes(FDb), "2.0.48");
    EXPECT_EQ(getConfiguracao(FDb, "DATABASE", "ATUALIZADO", ""), "S");
    EXPECT_EQ(getConfiguracao(FDb, "DATABASE", "VERSAO_APP", ""), "2.0.48");
    EXPECT_EQ(linhas("select count(*) from atualizacao where dataatualizacao = '2026-01-02 10:00:00'"),
              QStringList{"15"});
    EXPECT_TRUE(linhas("select 1 from atualizacao where tabela = 'marketing'").isEmpty());

    // The saved list replaces the earlier one, so an empty list clears it.
    GravarMidiasPendentes(FDb, {});
    EXPECT_TRUE(MidiasPendentes(FDb).isEmpty());
}

TEST_F(DatasEMidias, DocumentoComFalhaDeixaOCatalogoMarcadoComoIncompleto) {
    // Starting from "S" proves that the "N" at the end was written by the import.
    setConfiguracao(FDb, "DATABASE", "ATUALIZADO", "S");
    const UpdateDocument doc(DocumentoAlterado({{"produtos", {}}}));
    const QList<FalhaPasso> falhas = ImportarDocumento(FDb, doc, 10);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].Metodo, "REFERENCIAS");
    EXPECT_EQ(getConfiguracao(FDb, "DATABASE", "ATUALIZADO", ""), "N");
}

} // namespace
