/*
 * Tests the export of product and marketing pictures to disk, from the naming rules up to whole
 * runs. The naming tests use plain values. The others fill the orders database, put video files
 * under DataRoot::videos(), run the export through one helper and compare the files found under
 * DataRoot::imgs() with an expected map of path and content. Progress and warnings arrive through
 * callbacks that store them in the fixture.
 */
#include "OrderFixture.h"
#include "app/AppError.h"
#include "catalog/ExportacaoImagens.h"
#include "catalog/ExportacaoNomes.h"
#include "store/DataRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Only the leading signature is real, 8 bytes here and 4 in the JPEG below; the rest is text. That
// is enough to choose an extension, and the export must copy the bytes unchanged because they
// cannot be decoded.
const QByteArray kPng("\x89PNG\r\n\x1a\n-png", 12);
const QByteArray kJpeg("\xff\xd8\xff\xe0-jpeg", 9);

TEST(NomesExportacao, NomesDoServidorViramNomesDeArquivoSimples) {
    // A run of dots becomes one underscore, and each separator, reserved or control character
    // becomes its own. "../../etc/passwd" therefore starts with four: dots, slash, dots, slash. A
    // name with nothing left still gives "_", so a file name is never empty.
    const std::pair<const char*, const char*> casos[] = {
        {"REF1-001", "REF1-001"},
        {"Catálogo Verão 2026", "Catálogo Verão 2026"},
        {"a/b\\c", "a_b_c"},
        {"../../etc/passwd", "____etc_passwd"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"x:y*z?\"<>|", "x_y_z_____"},
        {"tab\tnova\nlinha\x7f", "tab_nova_linha_"},
        {"Promo...final", "Promo_final"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(NomeArquivoSeguro(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

TEST(NomesExportacao, ExtensaoPeloConteudoDaImagem) {
    // RIFF alone does not decide: the four letters at offset 8 must be WEBP, and a WAVE file falls
    // back to .png like unknown or empty content. The explicit length of 16 keeps the zero bytes,
    // at which a plain literal would end.
    const std::pair<QByteArray, const char*> casos[] = {
        {kPng, ".png"},
        {kJpeg, ".jpg"},
        {"GIF89a....", ".gif"},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), ".webp"},
        {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), ".png"},
        {"BM\x36\0\0\0", ".bmp"},
        {"texto qualquer", ".png"},
        {"", ".png"},
    };
    for (const auto& [bytes, esperado] : casos)
        EXPECT_EQ(ExtensaoImagem(bytes), esperado) << bytes.toHex().data();
}

TEST(NomesExportacao, CaminhoNuncaSaiDaPasta) {
    const QString pasta = QDir::tempPath() + "/exportacao";
    EXPECT_EQ(CaminhoNaPasta(pasta, "REF1-001.png"), pasta + "/REF1-001.png");
    // Even "sub/dentro.png", which would stay inside the folder, is refused: only a plain file
    // name is accepted.
    for (const char* nome : {"../fora.png", "sub/dentro.png", "..", ""})
        EXPECT_THROW(CaminhoNaPasta(pasta, nome), AppError) << nome;
}

// Catalogue of the orders fixture with pictures and details for variant "001" of REF1, a product whose
// codes try to climb out of the folder, and marketing items of every kind; the factory's key is "K47".
class Exportacao : public OrderFixture {
protected:
    // %1 stands for the PNG bytes and %2 for the JPEG bytes, so the expected extension follows
    // from the row. The detail codes are deliberately not in export order: 102 is the 360-degree
    // view, which comes after the pictures and videos.
    Exportacao() {
        sql(QStringLiteral(R"(
update padronizacao set bloqueio = 'N';
update padronizacao set imagem = X'%1' where codigo = 15;
update padronizacao set imagem = X'%2' where codigo = 16;
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, imagem)
  values (101, 15, 'REF1', 'I', '', 'Sola', X'%2');
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, imagem)
  values (102, 15, 'REF1', '3', '', 'Giro', null);
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, imagem)
  values (103, 15, 'REF1', 'I', '', 'Lateral', X'%1');
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, imagem)
  values (104, 15, 'REF1', 'V', '.mp4', 'Nunca baixado', null);
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, imagem)
  values (106, 15, 'REF1', 'V', '.mp4', 'Passarela', null);
insert into padronizacao (codigo, ativo, descricao, produto, padroniz, bloqueio, imagem)
  values (30, 1, 'Hostil', '../EV:IL', 'x/..\y', 'N', X'%2');
insert into tabelaprecoprods (codigo, padronizacao, preco, codtabpreco, referencia)
  values (30, null, 10, 1, '../EV:IL');
insert into marketing (codigo, tipo, extensao, descricao, imagem) values (1, 'I', '', 'Catálogo Verão', X'%1');
insert into marketing (codigo, tipo, extensao, descricao, imagem) values (2, 'I', '', '../../fora:de*casa', X'%2');
insert into marketing (codigo, tipo, extensao, descricao, imagem) values (3, 'V', '.mp4', 'Desfile', null);
insert into marketing (codigo, tipo, extensao, descricao, imagem) values (4, 'V', '.mp4', 'Sumiu', null);
insert into marketing (codigo, tipo, extensao, descricao, imagem) values (5, 'X', '', 'Outro', X'%1');
)")
                .arg(QString::fromLatin1(kPng.toHex()), QString::fromLatin1(kJpeg.toHex())));
        // Only these two videos exist on disk, so detail 104 and marketing item 4 are the missing
        // ones. Each file contains its own name, which shows in the comparison which source was
        // copied.
        for (const char* video : {"det106.mp4", "mark3.mp4"})
            gravar(DataRoot::videos() + "/K47/" + video, video);
    }

    // It must return void because ASSERT_TRUE leaves the function with a bare return.
    static void gravar(const QString& caminho, const QByteArray& dados) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }

    // Progress is packed into one number, done * 100 + total, so 102 means 1 of 2.
    ResultadoExportacao exportar(PedidoExportacao::TTipo tipo, const QStringList& chaves, bool detalhes) {
        PedidoExportacao pedido{tipo, FArquivo, QStringLiteral("K47"), chaves, detalhes};
        AvisosExportacao avisos{[this](int feitos, int total) { FProgresso << feitos * 100 + total; },
                                [this](const QString& m) { FAvisos << m; }};
        return ExportarImagens(pedido, avisos);
    }

    // Every file under Imgs/ with its content, by path from Imgs/.
    static std::map<QString, QByteArray> exportados() {
        std::map<QString, QByteArray> r;
        const QString raiz = DataRoot::imgs();
        // Only files are listed, so an empty folder does not show up here and must be checked
        // separately. The map sorts by path, which makes the comparison independent of the order
        // in which the disk returns entries.
        for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString caminho = it.next();
            QFile f(caminho);
            f.open(QIODevice::ReadOnly);
            // The + 1 also drops the slash after the root, giving keys such as
            // "K47/Produtos/REF1-001.png".
            r[caminho.mid(raiz.size() + 1)] = f.readAll();
        }
        return r;
    }

    QList<int> FProgresso;
    QStringList FAvisos;
};

TEST_F(Exportacao, ProdutosComDetalhesNumeradosNaOrdemDosDetalhes) {
    const ResultadoExportacao r = exportar(PedidoExportacao::TTipo::Produtos, {"REF1", "../EV:IL"}, true);
    // Details are numbered by position in the strip, not by code: 101 is 001 and 103 is 002. A
    // detail that writes no file still uses up its number, hence the jump from 002 to 004.
    const std::map<QString, QByteArray> esperado = {
        {"K47/Produtos/REF1-001.png", kPng},
        {"K47/Produtos/REF1-001-Detalhe001.jpg", kJpeg},
        {"K47/Produtos/REF1-001-Detalhe002.png", kPng},
        // 003 is the video never downloaded; the 360-degree view (005) writes nothing.
        {"K47/Produtos/REF1-001-Detalhe004.mp4", "det106.mp4"},
        {"K47/Produtos/REF1-002.jpg", kJpeg},
        {"K47/Produtos/__EV_IL-x___y.jpg", kJpeg},
    };
    EXPECT_EQ(exportados(), esperado);
    EXPECT_EQ(r.Pasta, DataRoot::imgs() + "/K47/Produtos");
    EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join('\n').toStdString();
    // Progress counts the marked products, not the files: two steps for six files.
    EXPECT_EQ(FProgresso, (QList<int>{102, 202}));
    // The missing video of a product is skipped without a warning, unlike a missing marketing
    // video.
    EXPECT_TRUE(FAvisos.isEmpty());
}

TEST_F(Exportacao, ProdutosSemDetalhesEApenasPersonalizaveis) {
    // With this setting on, variant "001" drops out even though it has a picture.
    setConfiguracao("PEDVENDA", "APENAS_PADRONIZ_PERSONALIZADA", "S");
    exportar(PedidoExportacao::TTipo::Produtos, {"REF1"}, false);
    EXPECT_EQ(exportados(), (std::map<QString, QByteArray>{{"K47/Produtos/REF1-002.jpg", kJpeg}}));
}

TEST_F(Exportacao, MarketingComNomesHostisEVideoAusente) {
    const ResultadoExportacao r =
        exportar(PedidoExportacao::TTipo::Marketing, {"1", "2", "3", "4", "5", "99"}, false);
    // Names join the code and the cleaned description. Item 5, of an unknown type, and code 99,
    // which has no row, leave neither a file nor a warning.
    const std::map<QString, QByteArray> esperado = {
        {"K47/Marketing/1-Catálogo Verão.png", kPng},
        {"K47/Marketing/2-____fora_de_casa.jpg", kJpeg},
        {"K47/Marketing/3-Desfile.mp4", "mark3.mp4"},
    };
    EXPECT_EQ(exportados(), esperado);
    // The missing video produces one warning with the path that was tried, and the final message
    // stays the normal one.
    EXPECT_EQ(FAvisos, QStringList{"Arquivo de vídeo não encontrado.\n\rCaminho: " + DataRoot::videos() +
                                   "/K47/mark4.mp4"});
    EXPECT_EQ(r.Mensagem(),
              "Registros selecionados exportados.\n\rCaminho: " + DataRoot::imgs() + "/K47/Marketing");
}

TEST_F(Exportacao, FalhaNomeiaORegistroEAExportacaoContinua) {
    // A folder where the first picture should go: that row cannot be written.
    QDir().mkpath(DataRoot::imgs() + "/K47/Marketing/1-Catálogo Verão.png");
    const ResultadoExportacao r = exportar(PedidoExportacao::TTipo::Marketing, {"1", "2"}, false);
    // The size is asserted because Falhas[0] is read next.
    ASSERT_EQ(r.Falhas.size(), 1);
    EXPECT_TRUE(r.Falhas[0].startsWith("1: ")) << r.Falhas[0].toStdString();
    // Item 2 comes after the failed one, so its file proves that the loop went on.
    EXPECT_TRUE(exportados().count("K47/Marketing/2-____fora_de_casa.jpg"));
    EXPECT_TRUE(r.Mensagem().startsWith("Registros selecionados exportados.\n\rCaminho: "));
    // Failures are added after the path, one per line, each starting with the record's code.
    EXPECT_TRUE(r.Mensagem().contains("\n\rNão exportados:\n\r1: "));
}

TEST_F(Exportacao, NadaMarcadoCriaAPastaEInforma) {
    const ResultadoExportacao r = exportar(PedidoExportacao::TTipo::Produtos, {}, true);
    // The folder is created even when no product is marked, so the path in the message exists.
    EXPECT_TRUE(QDir(DataRoot::imgs() + "/K47/Produtos").exists());
    EXPECT_TRUE(exportados().empty());
    EXPECT_EQ(r.Mensagem(),
              "Registros selecionados exportados.\n\rCaminho: " + DataRoot::imgs() + "/K47/Produtos");
}

} // namespace
