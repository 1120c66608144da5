// A damaged factory database rebuilt from what can still be read: the records the factory has not accepted
// stay, the unreadable part is named, and the catalogue is asked for again in full.
#include "CliRun.h"
#include "TempDataRoot.h"

#include "store/Database.h"
#include "store/ReparoBanco.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ReparoBanco : public ::testing::Test {
protected:
    // A factory database with the representative's own records first and a large catalogue after them,
    // so that damage near the end of the file falls in the catalogue.
    void SetUp() override {
        {
            const QSqlDatabase db = AbrirFabricaDeTeste("reparo_teste", FArquivo);
            ExecutarSQL(db, "begin");
            for (const char* sql :
                 {"insert into cliente (codigo, nome, lcred, datacadastro, cnpj, situacao) values "
                  "(1, 'Novo', 0, '2026-01-02', '1', 'A'), (2, 'Enviado', 0, '2026-01-02', '2', 'E'), "
                  "(3, 'Da fábrica', 0, '2026-01-02', '3', 'R')",
                  "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                  "valortotal, situacao) values (1, 'P', 1, 1, 1, 1, 1, 'A'), (2, 'P', 1, 1, 1, 1, 1, 'E'), "
                  "(3, 'P', 1, 1, 2, 1, 1, 'F'), (4, 'P', 1, 1, 3, 1, 1, 'R')",
                  "insert into visita (codigo, data, tipo, situacao, cliente) values (1, '2026-01-02', 1, "
                  "'A', 1)",
                  "insert into atualizacao (tabela, dataatualizacao) values ('referencia', '01.01.2026 "
                  "10:00:00')",
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                  "insert into referencia (referencia, taminicial, tamfinal, tamanho, descricao) "
                  "select 'R' || i, '33', '40', '33-40', printf('%.1000c', 'x') from n"})
                ExecutarSQL(db, sql);
            ExecutarSQL(db, "commit");
        }
        FecharBanco("reparo_teste");
    }

    // Writes over 64 KB at 80 % of the file.
    void danificar() const {
        QFile f(FArquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() * 8 / 10));
        f.write(QByteArray(64 * 1024, '\x5a'));
    }

    QStringList linhas(const QString& sql) const {
        QStringList r;
        {
            const QSqlDatabase db = AbrirBanco("reparo_leitura", FArquivo);
            SqlQuery q(db, sql);
            q.exec();
            while (q.next())
                r.append(q.value(0).toString());
        }
        FecharBanco("reparo_leitura");
        return r;
    }

    TempDataRoot FRaiz;
    QString FArquivo = FRaiz.banco() + "/f.db";
};

TEST_F(ReparoBanco, ArquivoIntegroFicaComoEsta) {
    const QByteArray antes = [&] {
        QFile f(FArquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(VerificarBanco(FArquivo).integro);
    const TResultadoReparo r = RepararBanco(FArquivo);
    EXPECT_FALSE(r.necessario);
    EXPECT_FALSE(r.reparado);
    EXPECT_EQ(r.Resumo(), "O banco de dados está íntegro; nada foi alterado.");
    QFile f(FArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(ReparoBanco, MantemPedidosClientesEVisitasNaoAceitosEDizOQueSePerdeu) {
    danificar();
    const TVerificacaoBanco verificacao = VerificarBanco(FArquivo);
    ASSERT_FALSE(verificacao.integro);
    EXPECT_FALSE(verificacao.problemas.isEmpty());

    const TResultadoReparo r = RepararBanco(FArquivo);
    ASSERT_TRUE(r.reparado) << r.Resumo().toStdString();
    EXPECT_TRUE(VerificarBanco(FArquivo).integro);
    EXPECT_TRUE(QFile::exists(FArquivo + ".danificado"));
    EXPECT_EQ(r.pedidos, 3);
    EXPECT_EQ(r.clientes, 2);
    EXPECT_EQ(r.visitas, 1);
    EXPECT_EQ(linhas("select codigo || situacao from pedido order by codigo"),
              QStringList({"1A", "2E", "3F", "4R"}));
    EXPECT_EQ(linhas("select codigo || situacao from cliente order by codigo"),
              QStringList({"1A", "2E", "3R"}));
    EXPECT_EQ(linhas("select codigo from visita"), QStringList{"1"});
    // The catalogue lost a stretch: named, and its dates gone so that the next update brings it whole.
    ASSERT_FALSE(r.perdas.isEmpty());
    EXPECT_TRUE(r.perdas.join('\n').contains("referencia")) << r.perdas.join('\n').toStdString();
    EXPECT_LT(linhas("select count(*) from referencia").value(0).toInt(), 4000);
    EXPECT_GT(linhas("select count(*) from referencia").value(0).toInt(), 0);
    EXPECT_TRUE(linhas("select * from atualizacao").isEmpty());
    const QString resumo = r.Resumo();
    EXPECT_TRUE(resumo.contains("3 pedido(s), 2 cliente(s), 1 visita(s)")) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains("O catálogo será carregado inteiro na próxima atualização."));
}

// The command line gives the same: `db check` fails on the damaged file and names the repair, `db repair`
// rebuilds it, and the file checks sound afterwards.
TEST_F(ReparoBanco, LinhaDeComandoVerificaERepara) {
    const QStringList raiz = {"--root", FRaiz.path(), "--factory", "f.db"};
    const ExecucaoCli integro = ExecutarCli(QStringList{"db", "check"} + raiz);
    EXPECT_EQ(integro.codigo, 0) << integro.texto().toStdString();
    EXPECT_TRUE(integro.saida.contains("íntegro"));

    danificar();
    const ExecucaoCli danificado = ExecutarCli(QStringList{"db", "check"} + raiz);
    EXPECT_EQ(danificado.codigo, 1) << danificado.texto().toStdString();
    EXPECT_TRUE(danificado.erros.contains("trelvanomist-cli db repair --factory f.db"))
        << danificado.erros.toStdString();

    const ExecucaoCli reparo = ExecutarCli(QStringList{"db", "repair"} + raiz);
    EXPECT_EQ(reparo.codigo, 0) << reparo.texto().toStdString();
    EXPECT_TRUE(reparo.saida.contains("3 pedido(s), 2 cliente(s), 1 visita(s)"))
        << reparo.saida.toStdString();
    EXPECT_EQ(ExecutarCli(QStringList{"db", "check"} + raiz).codigo, 0);
}

} // namespace
