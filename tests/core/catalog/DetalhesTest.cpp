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
    EXPECT_EQ(Giro360::ColunaInicial(24), 14);
    EXPECT_EQ(Giro360::ColunaInicial(8), 8);
    EXPECT_EQ(Giro360::ColunaInicial(0), 1);
    EXPECT_EQ(Giro360::Anterior(5, 24), 4);
    EXPECT_EQ(Giro360::Anterior(1, 24), 24);
}

TEST(MarcasInformativas, PosicaoETamanhoNaEscalaDaImagemExibida) {
    EXPECT_DOUBLE_EQ(FatorZoom(600), 2.0);
    EXPECT_DOUBLE_EQ(FatorZoom(0), 1.0);
    const QRectF marca = RetanguloMarca({100, 50}, 400, 200, 42, 2.0);
    EXPECT_EQ(marca, QRectF(300, 150, 21, 21));
    // Box 500 x 100 at zoom 2: the pop-up is 250 x 75.
    const QRectF esperados[] = {
        {300 - 250 + 10.5, 150 - 75 + 22, 250, 75},
        {300 + 10.5, 150 - 75 + 22, 250, 75},
        {300 - 250 + 10.5, 150 + 75 + 21 - 25 - 5, 250, 75},
        {300 + 10.5, 150 + 75 + 21 - 25 - 5, 250, 75},
    };
    for (int alinhamento = 0; alinhamento < 4; ++alinhamento)
        EXPECT_EQ(RetanguloPopup(marca, 500, 100, alinhamento, 2.0), esperados[alinhamento]) << alinhamento;
}

// Variant "001" (15) of REF1 with two pictures (one with two marks), a video, a 360-degree view of two rows
// of 24 frames, a medium of another kind, and an institutional picture of another product.
class Detalhes : public OrderFixture {
protected:
    Detalhes() {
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
    EXPECT_EQ(Quadro360(FDb, 200, 14, 1).toHex(), "0072");
    EXPECT_TRUE(Quadro360(FDb, 200, 25, 1).isEmpty());
}

} // namespace
