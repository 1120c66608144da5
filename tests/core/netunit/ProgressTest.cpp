/*
 * Checks the text made for byte counts and the way ServiceProgress drives a progress dialog.
 * DialogoFalso takes the dialog's place and keeps the last value given to each setter, so a test
 * calls ServiceProgress and then reads the fields. The test owns the dialog; ServiceProgress only
 * gets its address through Progress.
 */
#include "net/ServiceProgress.h"

#include <gtest/gtest.h>

TEST(FormatarTamanho, LimitesDasUnidades) {
    // The unit changes exactly at a power of 1024, before any rounding: 1048575 bytes are 1023.999
    // KB and show as 1024,00 KB, not 1,00 MB. Plain bytes have no decimals.
    const std::pair<qint64, const char*> casos[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1,00 KB"},
        {1536, "1,50 KB"},
        {1048575, "1024,00 KB"},
        {1048576, "1,00 MB"},
        {1073741823, "1024,00 MB"},
        {1073741824, "1,00 GB"},
        {5368709120, "5,00 GB"},
    };
    for (const auto& [n, texto] : casos)
        EXPECT_EQ(FormatarTamanho(n), QString::fromLatin1(texto)) << n;
}

namespace {
struct DialogoFalso : ProgressView {
    QString descricao, contador, percentual;
    double maximo = 0, valor = 0;
    bool fechado = false;
    void setDescricao(const QString& t) override { descricao = t; }
    void setContador(const QString& t) override { contador = t; }
    void setPercentual(const QString& t) override { percentual = t; }
    double Maximo() const override { return maximo; }
    void setMaximo(double v) override { maximo = v; }
    double Valor() const override { return valor; }
    void setValor(double v) override { valor = v; }
    void Fechar() override { fechado = true; }
};
} // namespace

TEST(ServiceProgress, PassosTextoEBarraSoAvanca) {
    DialogoFalso d;
    ServiceProgress p;
    p.Progress = &d;
    p.ProgressoTexto("Importando clientes");
    EXPECT_EQ(d.descricao, "Importando clientes");
    // A new text also sets the counter and the percentage to zero.
    EXPECT_EQ(d.contador, "0 de 0");
    EXPECT_EQ(d.percentual, "0%");

    p.ProgressoPasso(40, 12, false);
    EXPECT_EQ(d.contador, "12 de 40");
    EXPECT_EQ(d.percentual, "30%");
    EXPECT_EQ(d.valor, 12);
    p.ProgressoPasso(40, 5, false); // a step back leaves the bar where it was
    EXPECT_EQ(d.valor, 12);
    p.ProgressoPasso(40, 80, false);
    // 80 of 40 would be 200%, so the percentage stops at 100.
    EXPECT_EQ(d.percentual, "100%");
    // With true as the last argument the counter shows byte sizes instead of plain numbers.
    p.ProgressoPasso(2048, 1024, true);
    EXPECT_EQ(d.contador, "1,00 KB de 2,00 KB");
    // A maximum of 0 must give 0%, not a division by zero.
    p.ProgressoPasso(0, 0, false);
    EXPECT_EQ(d.percentual, "0%");

    p.LockProgress = true;
    p.ProgressoPasso(10, 3, false);
    // The counter still shows the 0 de 0 of the call before; without the lock it would be 3 de 10.
    EXPECT_EQ(d.contador, "0 de 0");
    // Closing works even while locked, and clears the pointer so that later calls can't reach the
    // closed dialog.
    p.ProgressClose();
    EXPECT_TRUE(d.fechado);
    EXPECT_EQ(p.Progress, nullptr);
}

TEST(ServiceProgress, BytesRecebidosEItens) {
    DialogoFalso d;
    ServiceProgress p;
    p.Progress = &d;
    p.RequestReceiveData(512, 2048);
    EXPECT_EQ(d.maximo, 2048);
    EXPECT_EQ(d.contador, "512 B de 2,00 KB");
    EXPECT_EQ(d.percentual, "25%");
    EXPECT_EQ(d.valor, 512);

    p.RequestReceiveData(1884, 2048); // 92 %: neither percentage nor bar move
    EXPECT_EQ(d.percentual, "25%");
    EXPECT_EQ(d.valor, 512);

    // Set by hand to show that TarefaInc starts from the dialog's own values: 4 + 2 gives 6 of 10,
    // or 60%.
    d.maximo = 10;
    d.valor = 4;
    p.TarefaInc(2);
    EXPECT_EQ(d.contador, "6 de 10");
    EXPECT_EQ(d.percentual, "60%");
    EXPECT_EQ(d.valor, 6);
}
