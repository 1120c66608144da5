// The command-line client prints an order's document as the upload writes it.
#include "DocumentoEsperado.h"
#include "OrderFixture.h"

#include "orders/uGravarPedido.h"

#include <QFileInfo>
#include <QProcess>

class LinhaDeComando : public OrderFixture {
protected:
    // Runs the client; its output, or a failure when it is not built.
    QString executar(const QStringList& argumentos, int& codigoSaida) {
        const QString programa = QStringLiteral(TRELVANOMIST_BUILD_DIR "/src/cli/trelvanomist-cli");
        if (!QFileInfo::exists(programa)) {
            ADD_FAILURE() << "build trelvanomist-cli first";
            return {};
        }
        QProcess processo;
        processo.start(programa, argumentos);
        processo.waitForFinished(30000);
        codigoSaida = processo.exitCode();
        return QString::fromUtf8(processo.readAllStandardOutput() + processo.readAllStandardError());
    }
};

TEST_F(LinhaDeComando, DocumentoDoPedido) {
    const auto pedido = pedidoCompleto();
    GravarPedido(*pedido);
    int saida = -1;
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "1"}, saida),
              DocumentoEsperado(false, 1) + '\n');
    EXPECT_EQ(saida, 0);
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "1", "--full"}, saida),
              DocumentoEsperado(true, 1) + '\n');
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "2"}, saida),
              "Pedido 2 não encontrado.\n");
    EXPECT_EQ(saida, 1);
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo + "x", "--order", "1"}, saida),
              "Banco de dados não encontrado: " + FArquivo + "x\n");
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "um"}, saida),
              "Número de pedido inválido: um\n");
}
