// The device window's database tools on the factories of a logged-in person: a damaged database with an
// order not yet sent is repaired (never replaced), and one without is downloaded again from the maker's
// maintenance service.
#include "LoginScreenFixture.h"

#include "host/BancoDeDados.h"
#include "host/Simulador.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A factory database holding one order not yet sent and a catalogue whose end is garbled.
void bancoDanificadoComPedido(const QString& arquivo) {
    {
        const QSqlDatabase db = AbrirFabricaDeTeste("banco_danificado", arquivo);
        ExecutarSQL(
            db, "insert into pedido (codigo, tipo, tabelapreco, prazopagamento, cliente, quantidadetotal, "
                "valortotal, situacao) values (1, 'P', 1, 1, 1, 1, 1, 'A')");
        ExecutarSQL(db, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                        "insert into referencia (referencia, taminicial, tamfinal, tamanho, descricao) "
                        "select 'R' || i, '33', '40', '33-40', printf('%.1000c', 'x') from n");
    }
    FecharBanco("banco_danificado");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() * 8 / 10));
    f.write(QByteArray(64 * 1024, '\x5a'));
}

TEST_F(TelaLogin, BancoDeDadosReparaOuBaixaNovamente) {
    const servers::DemoCredential representante = Demo("R");
    EntrarAteFabricas(representante.cnpj, representante.senha);
    TfrmBancoDeDados janela(*Global, *Services);
    ASSERT_GE(janela.lstBancos->count(), 2);

    janela.lstBancos->setCurrentRow(0);
    const QString danificado = janela.Escolhido();
    ASSERT_TRUE(danificado.startsWith(DataRoot::banco()));
    bancoDanificadoComPedido(danificado);
    janela.btnVerificar->click();
    EXPECT_TRUE(janela.txtResultado->toPlainText().contains("danificado"));
    // Downloading again would take the place of the order: refused, and the repair is named.
    janela.btnBaixar->click();
    EXPECT_TRUE(janela.txtResultado->toPlainText().contains("1 pedido(s) não enviado(s)"))
        << janela.txtResultado->toPlainText().toStdString();
    janela.btnReparar->click();
    EXPECT_TRUE(janela.txtResultado->toPlainText().contains("1 pedido(s), 0 cliente(s), 0 visita(s)"))
        << janela.txtResultado->toPlainText().toStdString();
    janela.btnVerificar->click();
    EXPECT_TRUE(janela.txtResultado->toPlainText().endsWith("íntegro."))
        << janela.txtResultado->toPlainText().toStdString();

    // The other factory has nothing waiting to be sent: the maker's copy takes its place.
    janela.lstBancos->setCurrentRow(1);
    const QString outro = janela.Escolhido();
    QSignalSpy fim(&janela, &TfrmBancoDeDados::downloadTerminado);
    janela.btnBaixar->click();
    ASSERT_TRUE(Esperar([&] { return !fim.isEmpty(); }));
    EXPECT_TRUE(fim.first().first().toBool()) << janela.txtResultado->toPlainText().toStdString();
    EXPECT_EQ(janela.txtResultado->toPlainText(), "O banco de dados foi baixado novamente.");
    EXPECT_GT(Um(AbrirBanco("banco_baixado", outro), "select count(*) from referencia").toInt(), 0);
    FecharBanco("banco_baixado");
}

} // namespace
