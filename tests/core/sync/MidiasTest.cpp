// Picture packages, stored pictures and their thumbnails, video file names, and the check of a downloaded
// database.
#include "CatalogoTeste.h"

#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "sync/MediaRequest.h"
#include "sync/MediaStorage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace {

// Packages carry each length as an 8-byte double in little-endian order. The bits are copied with
// memcpy because reading a double through an integer pointer is undefined behaviour.
QByteArray comprimento(double valor) {
    QByteArray b(8, Qt::Uninitialized);
    quint64 bits;
    std::memcpy(&bits, &valor, 8);
    qToLittleEndian(bits, b.data());
    return b;
}

// A plain picture encoded in memory; the tests rely only on its size and on its being a real JPEG.
QByteArray jpeg(int largura, int altura) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG");
    return dados;
}

TEST(PacoteImagem, PartesPelosComprimentos) {
    const QByteArray mil(1000, 'm'), resto(50, 'r');
    // Kind "2" has one length, for the thumbnail. The picture has none and takes whatever is left,
    // here 50 bytes.
    const auto dois = AbrirPacote(comprimento(1000) + mil + resto, "2");
    ASSERT_TRUE(dois);
    EXPECT_EQ(dois->thumb, mil);
    EXPECT_EQ(dois->imagem, resto);

    // Kind "3" puts both lengths first, then the medium thumbnail, the small one and the picture.
    const auto tres = AbrirPacote(comprimento(2.4) + comprimento(3.6) + "aabbbbIMAGEM", "3");
    ASSERT_TRUE(tres); // lengths are rounded: 2 and 4
    EXPECT_EQ(tres->thumbMed, "aa");
    EXPECT_EQ(tres->thumb, "bbbb");
    EXPECT_EQ(tres->imagem, "IMAGEM");

    EXPECT_FALSE(AbrirPacote(QByteArray(16, 'x'), "2")); // ignored
    for (const double ruim : {5000.0, -1.0, qQNaN()})
        EXPECT_THROW(AbrirPacote(comprimento(ruim) + QByteArray(100, 'x'), "2"), AppError) << ruim;
    // Each length of 60 fits into the 100 bytes by itself, but together they need 120, so the sum
    // has to be checked too.
    EXPECT_THROW(AbrirPacote(comprimento(60) + comprimento(60) + QByteArray(100, 'x'), "3"), AppError);
}

class ImagensGuardadas : public CatalogoTeste {};

TEST_F(ImagensGuardadas, PacotesArquivosSoltosEMiniaturasFeitasNoAparelho) {
    // The rows must exist beforehand, because these imports fill in a stored row and do not create
    // one.
    executar("insert into padronizacao (codigo, ativo, descricao, produto, padroniz) values (5, 1, 'x', 'A', "
             "'01')");
    executar("insert into padronizacaodetalhe (codigo) values (601)");
    executar("insert into marketing (codigo, tipo) values (801, 'I')");
    executar("insert into detalhe360 (id, detalhe, linha, coluna) values (7001, 604, 1, 2)");

    ImportarPadronizacaoImagem(FDb, "A", "01", "3", comprimento(2) + comprimento(3) + "mmsssFOTO");
    ImportarMarketingImagem(FDb, "801", "2", comprimento(3) + "sssFOTO-DO-MARKETING");
    ImportarDetalheImagem(FDb, "601", "2", comprimento(3) + "sssFOTO-DO-DETALHE");
    // A frame is found by detail, line and column, and its bytes are stored as they come, without
    // a package around them.
    ImportarDetalhe360Imagem(FDb, 604, 1, 2, "QUADRO");
    ImportarPadronizacaoImagem(FDb, "Z", "01", "3",
                               comprimento(2) + comprimento(3) + "mmsssFOTO"); // no such row
    // Sizes 2, 3 and 4 match "mm", "sss" and "FOTO". The single row shows that product Z was not
    // inserted.
    EXPECT_EQ(linhas("select thumb_med, thumb, imagem from padronizacao"),
              QStringList{"blob:2|blob:3|blob:4"});
    EXPECT_EQ(linhas("select length(thumb), length(imagem) from marketing"), QStringList{"3|17"});
    EXPECT_EQ(linhas("select length(thumb), length(imagem) from padronizacaodetalhe"), QStringList{"3|15"});
    EXPECT_EQ(linhas("select imagem from detalhe360"), QStringList{"blob:6"});

    // A loose picture brings its own thumbnails, fitted into 512 × 384 and 256 × 192.
    const QByteArray foto = jpeg(1600, 800);
    ImportarPadronizacaoImagem(FDb, "A", "01", "", foto);
    // Queried directly because linhas shows just the size of a blob, and the thumbnails have to be
    // decoded here.
    SqlQuery q(FDb, "select thumb_med, thumb, imagem from padronizacao");
    q.exec();
    ASSERT_TRUE(q.next());
    // The 2:1 shape is kept, so the width sets the scale: 1600 × 800 becomes 512 × 256, and 256 ×
    // 128 for the small one.
    EXPECT_EQ(QImage::fromData(q.value(0).toByteArray()).size(), QSize(512, 256));
    EXPECT_EQ(QImage::fromData(q.value(1).toByteArray()).size(), QSize(256, 128));
    EXPECT_EQ(q.value(2).toByteArray(), foto);
    ImportarDetalheImagem(FDb, "601", "", foto);
    EXPECT_EQ(linhas("select length(imagem) = " + QString::number(foto.size()) + " from padronizacaodetalhe"),
              QStringList{"1"});
    // A loose file must be a readable picture, as its thumbnails are made from it; the packages
    // above were stored without decoding "FOTO".
    EXPECT_THROW(ImportarDetalheImagem(FDb, "601", "", "não é imagem"), AppError);
}

TEST(ArquivoVideo, NomesSoDeNomesSimples) {
    using DataRoot::OrigemVideo;
    const QString pasta = DataRoot::videos() + "/K47/";
    // An empty extension falls back to .avi, and the prefix keeps a detail and a marketing video
    // with the same id apart.
    EXPECT_EQ(DataRoot::ArquivoVideo("K47", OrigemVideo::Detalhe, "603", ""), pasta + "det603.avi");
    EXPECT_EQ(DataRoot::ArquivoVideo("K47", OrigemVideo::Marketing, "603", ".mp4"), pasta + "mark603.mp4");
    // A path separator in any part, an extension without its dot or an empty key gives an empty
    // path.
    for (const auto& [chave, id, extensao] :
         {std::tuple{"../K47", "603", ".mp4"}, std::tuple{"K47", "../6", ".mp4"},
          std::tuple{"K47", "603", "/../../x"}, std::tuple{"K47", "603", "mp4"},
          std::tuple{"", "603", ".mp4"}})
        EXPECT_EQ(DataRoot::ArquivoVideo(chave, OrigemVideo::Detalhe, id, extensao), "")
            << chave << id << extensao;
}

class BancoBaixado : public CatalogoTeste {};

TEST_F(BancoBaixado, SoUmBancoDeFabricaSaoPodeEntrar) {
    const QString arquivo = FRaiz.banco() + "/fabrica.db";
    executar("insert into configuracoes (grupo, parametro, valor) values ('A', 'B', 'C'), ('D', 'E', 'F')");
    EXPECT_EQ(ProblemaBancoBaixado(arquivo), "");
    // The D row is still there, yet the settings now count as empty.
    executar("delete from configuracoes where grupo = 'A'");
    EXPECT_EQ(ProblemaBancoBaixado(arquivo), "as configurações estão vazias");
    // Both problems are present now, and the missing table is the one reported.
    executar("drop table referencia");
    EXPECT_EQ(ProblemaBancoBaixado(arquivo), "falta a tabela referencia");

    const QString lixo = FRaiz.banco() + "/lixo.db";
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um banco de dados");
    f.close();
    EXPECT_EQ(ProblemaBancoBaixado(lixo), "não é um banco de dados SQLite");

    // A true header over broken pages.
    QFile::copy(arquivo, FRaiz.banco() + "/quebrado.db");
    QFile quebrado(FRaiz.banco() + "/quebrado.db");
    ASSERT_TRUE(quebrado.open(QIODevice::ReadWrite));
    // Skips 12288 bytes, so the header at the start of the file stays intact and the next 16384
    // bytes are overwritten.
    quebrado.seek(4096 * 3);
    quebrado.write(QByteArray(4096 * 4, '\xAB'));
    quebrado.close();
    // Only the presence of a problem is checked, not its wording.
    EXPECT_NE(ProblemaBancoBaixado(FRaiz.banco() + "/quebrado.db"), "");
}

} // namespace
