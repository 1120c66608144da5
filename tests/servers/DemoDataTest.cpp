/*
 * Runs the demo world generator in memory and checks that its lists agree with each other. The
 * world tests build their own copy from the same small options, so they share no state and need no
 * order. They cover repeatability, valid and unique tax numbers, and the references that tie
 * variants, boxes, prices and stock to products. The last case checks how a size text is turned
 * into counts.
 */
#include "app/uFuncoes.h"
#include "data/DemoWorldGenerator.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace servers;

namespace {

// Options not set here keep their defaults, so the counts expected below, such as 24 products,
// depend on those defaults.
DemoWorld mundoPequeno() {
    DemoWorldOptions opcoes;
    opcoes.cnpjManutencao = "11222333000181";
    return GerarMundo(opcoes);
}

TEST(DemoDataTest, SameOptionsGiveTheSameWorld) {
    const DemoWorld a = mundoPequeno();
    const DemoWorld b = mundoPequeno();
    // Must hold before going on, because the lines below index both lists by position.
    ASSERT_EQ(a.fabricas.size(), b.fabricas.size());
    EXPECT_EQ(a.logins.at(0).cnpj, b.logins.at(0).cnpj);
    EXPECT_EQ(a.fabricas.at(0).clientes.at(5).nome, b.fabricas.at(0).clientes.at(5).nome);
    EXPECT_EQ(a.fabricas.at(1).padronizacoes.size(), b.fabricas.at(1).padronizacoes.size());
    EXPECT_EQ(a.fabricas.at(1).produtos.constLast().descricao,
              b.fabricas.at(1).produtos.constLast().descricao);
}

TEST(DemoDataTest, TaxNumbersAreValidAndCustomersUnique) {
    const DemoWorld mundo = mundoPequeno();
    for (const DemoLogin& login : mundo.logins)
        EXPECT_TRUE(ValidarCPFCNPJ(login.cnpj)) << login.cnpj.toStdString();
    for (const DemoFactory& f : mundo.fabricas) {
        EXPECT_TRUE(ValidarCPFCNPJ(f.cnpj));
        // A set drops duplicates, so its size equals the customer count only when no number
        // repeats. It is new for each factory, so uniqueness is required within a factory, not
        // across them.
        QSet<QString> documentos;
        for (const DemoCliente& c : f.clientes) {
            EXPECT_TRUE(ValidarCPFCNPJ(c.cnpj)) << c.cnpj.toStdString();
            documentos.insert(c.cnpj);
            EXPECT_EQ(c.enderecos.size(), 4);
        }
        EXPECT_EQ(documentos.size(), f.clientes.size());
        for (const DemoRepresentante& r : f.representantes)
            EXPECT_TRUE(ValidarCPFCNPJ(r.cnpj));
    }
}

TEST(DemoDataTest, CatalogueIsConsistent) {
    const DemoFactory f = mundoPequeno().fabricas.at(0);
    ASSERT_EQ(f.produtos.size(), 24);
    for (const DemoProduto& p : f.produtos) {
        EXPECT_GE(p.tamanhos.first().toInt(), 33);
        EXPECT_LE(p.tamanhos.last().toInt(), 44);
        // The default grid is one text with an entry per size: eight sizes need eight entries,
        // parted by seven spaces.
        EXPECT_EQ(p.gradepadrao.split(' ').size(), p.tamanhos.size());
    }
    // Variant ids must be unique across the whole factory, not just within one product.
    QSet<int> ids;
    for (const DemoPadronizacao& v : f.padronizacoes) {
        EXPECT_NE(f.produto(v.produto), nullptr);
        ids.insert(v.id);
    }
    EXPECT_EQ(ids.size(), f.padronizacoes.size());
    for (const DemoCaixa& c : f.caixas)
        EXPECT_NE(f.produto(c.produto), nullptr);
    for (const DemoTabelaPrazo& tp : f.tabelasPrazo) {
        EXPECT_TRUE(std::any_of(f.tabelasPreco.begin(), f.tabelasPreco.end(),
                                [&](const DemoTabelaPreco& t) { return t.id == tp.tabelapreco; }));
        EXPECT_TRUE(std::any_of(f.prazos.begin(), f.prazos.end(),
                                [&](const DemoPrazoPagamento& p) { return p.id == tp.prazopagamento; }));
    }
    // The kinds the device acts on: "I" picture, "V" video, "3" 360-degree view.
    for (const DemoDetalhe& d : f.detalhes)
        EXPECT_TRUE(QStringList({"I", "V", "3"}).contains(d.tipo)) << d.tipo.toStdString();
    for (const DemoMarketing& m : f.marketing)
        EXPECT_TRUE(QStringList({"I", "V"}).contains(m.tipo)) << m.tipo.toStdString();
    for (const DemoEstoque& lote : f.estoque) {
        // Stock names its variant by product and variant number together. The result is a pointer,
        // so the null check has to stop the test before it is read.
        const DemoPadronizacao* v = f.padronizacao(lote.produto, lote.padroniz);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->bloqueio == "N" || v->bloqueio == "E"); // stock only of variants that have pictures
    }
}

TEST(DemoDataTest, SizesParse) {
    DemoSize tamanho;
    EXPECT_TRUE(DemoSize::parse("large", tamanho));
    EXPECT_EQ(tamanho.referencias, 3000);
    EXPECT_GE(tamanho.clientes, 10000);
    // A plain number is taken as the count of references, so "50" gives 50; zero and unknown words
    // are refused.
    EXPECT_TRUE(DemoSize::parse("50", tamanho));
    EXPECT_EQ(tamanho.referencias, 50);
    EXPECT_FALSE(DemoSize::parse("enorme", tamanho));
    EXPECT_FALSE(DemoSize::parse("0", tamanho));
}

} // namespace
