/*
 * Checks the product detail view: the arithmetic of the 360-degree turn and of the marks over a
 * picture, then the queries that feed them. The arithmetic tests need no database. The query tests
 * run on the fixture below, which adds its rows to those of OrderFixture before each test, so a
 * test may change the data without affecting the next.
 */
#include "OrderFixture.h"
#include "catalog/DetalhesProduto.h"
#include "catalog/Giro360.h"

#include <gtest/gtest.h>

namespace {

TEST(Giro360, ArrastoGiraUmaColunaACada10PontosEDaAVolta) {
    struct Caso {
        int coluna;
        double distancia;
        std::optional<int> esperado;
    };
    // Each full 10 points is one column, and the distance must exceed 10: 10 gives no turn, 10.5
    // gives one. Dragging left goes up, so 3 with -35 becomes 6. Passing the last column lands on
    // the first: 23 plus 3 steps is 26, and the expected column is 1, not the 2 that a modulo
    // would give.
    const Caso casos[] = {
        {3, -35, 6},          {23, -35, 1},          {24, -11, 1},
        {3, 35, 24},          {10, 25, 8},           {1, 15, 24},
        {5, -10.5, 6},        {5, 10, std::nullopt}, {5, -10, std::nullopt},
        {5, 0, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Giro360::AposArrasto(c.coluna, 24, c.distancia), c.esperado)
            << c.coluna << " " << c.distancia;
}

TEST(Giro360, ColunaInicialEGiroAutomatico) {
    // The view starts at column 14, limited to the number of columns and never below 1: 8 columns
    // start at 8, and none at all still gives 1.
    EXPECT_EQ(Giro360::ColunaInicial(24), 14);
    EXPECT_EQ(Giro360::ColunaInicial(8), 8);
    EXPECT_EQ(Giro360::ColunaInicial(0), 1);
    EXPECT_EQ(Giro360::Anterior(5, 24), 4);
    EXPECT_EQ(Giro360::Anterior(1, 24), 24);
}

TEST(MarcasInformativas, PosicaoETamanhoNaEscalaDaImagemExibida) {
    EXPECT_DOUBLE_EQ(FatorZoom(600), 2.0);
    // Zero falls back to 1, which keeps the factor usable as a divisor.
    EXPECT_DOUBLE_EQ(FatorZoom(0), 1.0);
    // The mark's size is divided by the zoom: 42 / 2 = 21.
    const QRectF marca = RetanguloMarca({100, 50}, 400, 200, 42, 2.0);
    EXPECT_EQ(marca, QRectF(300, 150, 21, 21));
    // Box 500 x 100 at zoom 2: the pop-up is 250 x 75.
    const QRectF esperados[] = {
        {300 - 250 + 10.5, 150 - 75 + 22, 250, 75},
        {300 + 10.5, 150 - 75 + 22, 250, 75},
        {300 - 250 + 10.5, 150 + 75 + 21 - 25 - 5, 250, 75},
        {300 + 10.5, 150 + 75 + 21 - 25 - 5, 250, 75},
    };
    // Alignments 0 and 2 put the box's right edge on the mark's centre, 300 + 10.5, and 1 and 3
    // put its left edge there. With 0 and 1 the box ends at y 172, just past the mark's bottom at
    // 171; with 2 and 3 it starts below, at 216.
    for (int alinhamento = 0; alinhamento < 4; ++alinhamento)
        EXPECT_EQ(RetanguloPopup(marca, 500, 100, alinhamento, 2.0), esperados[alinhamento]) << alinhamento;
}

// Variant "001" (15) of REF1 with two pictures (one with two marks), a video, a 360-degree view of two rows
// of 24 frames, a medium of another kind, and an institutional picture of another product.
class Detalhes : public OrderFixture {
protected:
    Detalhes() {
        // Two rows test the limits of the strip: 203 hangs on padronizacao 16 and must stay out of
        // variant "001", while 206 belongs to REF9 but has institucional = 1 and must appear.
        sql(R"(
insert into padronizacao (codigo, ativo, descricao, produto, padroniz) values (90, 1, 'Azul', 'REF9', '009');
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao)
  values (200, 15, 'REF1', '3', '', 'Giro'), (201, 15, 'REF1', 'V', '.mp4', 'Passarela'),
         (202, 15, 'REF1', 'I', '', 'Sola'), (203, 16, 'REF1', 'I', '', 'Outra cor'),
         (204, 15, 'REF1', 'I', '', 'Lateral'), (205, 15, 'REF1', 'X', '', 'Desconhecido');
insert into padronizacaodetalhe (codigo, padronizacao, referencia, tipo, extensao, descricao, institucional)
  values (206, 90, 'REF9', 'I', '', 'Marca', 1);
insert into padronizacaodetalheinfo (codigo, detalhe, posx, posy) values (1, 202, 10, 10), (2, 202, 50, 50);
)");
        // Each frame's picture is its own position, linha * 100 + coluna, as four hexadecimal
        // digits, so the bytes read back tell which frame was fetched.
        for (int linha = 1; linha <= 2; ++linha)
            for (int coluna = 1; coluna <= 24; ++coluna)
                sql(QStringLiteral(
                        "insert into detalhe360 (id, detalhe, linha, coluna, imagem) values (%1, 200, "
                        "'%2', '%3', X'%4')")
                        .arg(linha * 100 + coluna)
                        .arg(linha)
                        .arg(coluna)
                        .arg(linha * 100 + coluna, 4, 16, QChar('0')));
    }
};

TEST_F(Detalhes, FaixaNaOrdemPrincipalImagensVideosGiros) {
    QStringList faixa;
    // Each entry reads type, code and number of marks: "1:202:2" is picture 202 with two marks.
    // The order does not follow the type's number, since the unknown medium (4) comes before the
    // 360 view (3).
    for (const TMidiaDetalhe& m : MidiasDoDetalhe(FDb, "REF1", "001"))
        faixa << QStringLiteral("%1:%2:%3").arg(int(m.Tipo)).arg(m.Codigo).arg(m.Marcas);
    // Principal 0, picture 1, video 2, 360 view 3, other 4; pictures in the table's order.
    EXPECT_EQ(faixa,
              (QStringList{"0:15:0", "1:202:2", "1:204:0", "1:206:0", "2:201:0", "4:205:0", "3:200:0"}));
}

TEST_F(Detalhes, GiroContaColunasDaPrimeiraLinha) {
    const TDimensoes360 d = Dimensoes360(FDb, 200);
    EXPECT_EQ(d.Linhas, 2);
    EXPECT_EQ(d.Colunas, 24);
    // The column comes before the row in this call. Row 1, column 14 is 114, which is 0x0072.
    EXPECT_EQ(Quadro360(FDb, 200, 14, 1).toHex(), "0072");
    // A column that does not exist gives empty bytes, not an error.
    EXPECT_TRUE(Quadro360(FDb, 200, 25, 1).isEmpty());
}

TEST_F(Detalhes, MarcasLidasComOPadraoNoQueNaoFoiGravado) {
    // The colours are ARGB values written in decimal: 4294901760 is 0xFFFF0000. They exceed a
    // signed 32-bit integer, so they must be read through a wider or unsigned type.
    sql("insert into padronizacaodetalheinfo (codigo, detalhe, posx, posy, tamanho, caixa_largura, "
        "caixa_altura, "
        "cor, cor_caixa, cor_font, font_size, alinhamento, texto, titulo, marcador) values (3, 204, 5, 6, "
        "30, 300, "
        "40, 4294901760, 4278190335, 4278255360, 16, 3, 'Couro legítimo', 'Couro', X'0102')");
    const std::vector<TInformacaoDetalhe> sola = InformacoesDoDetalhe(FDb, 202);
    // An ASSERT is needed because the next lines index the vector; a wrong size must end the test
    // here.
    ASSERT_EQ(sola.size(), 2u);
    // The fixture gave this mark only a position, so the other values checked here come from the
    // defaults of the reading code.
    const TInformacaoDetalhe& padrao = sola[0];
    EXPECT_EQ(padrao.PosX, 10);
    EXPECT_EQ(padrao.Tamanho, 21);
    EXPECT_EQ(padrao.FontSize, 12);
    EXPECT_EQ(QSizeF(padrao.CaixaLargura, padrao.CaixaAltura), QSizeF(250, 28));
    EXPECT_EQ(padrao.Cor, 0xFFFFFFFFu);
    EXPECT_EQ(padrao.CorCaixa, 0xFF525D5Fu);
    EXPECT_EQ(padrao.CorFonte, 0xFFFFFFFFu);
    EXPECT_EQ(padrao.Texto, "Texto a ser exibido.");

    const std::vector<TInformacaoDetalhe> lateral = InformacoesDoDetalhe(FDb, 204);
    ASSERT_EQ(lateral.size(), 1u);
    const TInformacaoDetalhe& gravada = lateral[0];
    EXPECT_EQ(QPointF(gravada.PosX, gravada.PosY), QPointF(5, 6));
    EXPECT_EQ(gravada.Tamanho, 30);
    EXPECT_EQ(QSizeF(gravada.CaixaLargura, gravada.CaixaAltura), QSizeF(300, 40));
    EXPECT_EQ(QList<QRgb>({gravada.Cor, gravada.CorCaixa, gravada.CorFonte}),
              QList<QRgb>({0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u}));
    EXPECT_EQ(gravada.FontSize, 16);
    EXPECT_EQ(gravada.Alinhamento, 3);
    EXPECT_EQ(gravada.Texto, "Couro legítimo");
    EXPECT_EQ(gravada.Titulo, "Couro");
    EXPECT_EQ(gravada.Marcador.toHex(), "0102");
    // A medium without marks gives an empty list.
    EXPECT_TRUE(InformacoesDoDetalhe(FDb, 201).empty());
}

TEST_F(Detalhes, ImagensELegendaDoQueSeCompartilha) {
    sql("update padronizacao set imagem = X'AB' where codigo = 15");
    sql("update padronizacaodetalhe set imagem = X'CD' where codigo = 202");
    const TImagemPadronizacao pad = ImagemPadronizacao(FDb, 15);
    EXPECT_EQ(QStringList({pad.Produto, pad.Descricao, QString::fromLatin1(pad.Imagem.toHex())}),
              QStringList({"REF1", "Preto", "ab"}));
    EXPECT_EQ(ImagemDetalhe(FDb, 202).toHex(), "cd");
    EXPECT_TRUE(ImagemDetalhe(FDb, 999).isEmpty());
    // The line break is "\n\r", in that order, and the comparison is exact.
    EXPECT_EQ(TextoCompartilhamento({"REF1", "Sapato Um", "001", "Preto"}),
              "Produto: REF1 - Sapato Um\n\rPadronização: 001 - Preto");
}

} // namespace
