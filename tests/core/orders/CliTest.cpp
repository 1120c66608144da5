// The command-line client prints an order's document as the upload writes it.
#include "CliRun.h"
#include "DocumentoEsperado.h"
#include "OrderFixture.h"

#include "orders/GravarPedido.h"

// Saves one complete order in the fixture's database, runs the client on that file and compares
// its combined output with the expected document, then with the messages for wrong arguments.
class LinhaDeComando : public OrderFixture {
protected:
    // The client's output and errors together.
    QString executar(const QStringList& argumentos, int& codigoSaida) {
        const ExecucaoCli e = ExecutarCli(argumentos);
        codigoSaida = e.codigo;
        return e.texto();
    }
};

TEST_F(LinhaDeComando, DocumentoDoPedido) {
    const auto pedido = pedidoCompleto();
    GravarPedido(*pedido);
    // Neither expected exit code is -1, so the checks below pass only if executar has stored the
    // client's own.
    int saida = -1;
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "1"}, saida),
              DocumentoEsperado(false, 1) + '\n');
    EXPECT_EQ(saida, 0);
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "1", "--full"}, saida),
              DocumentoEsperado(true, 1) + '\n');
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "2"}, saida),
              "Pedido 2 não encontrado.\n");
    EXPECT_EQ(saida, 1);
    // The added "x" gives a path with no database, while the order number stays valid.
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo + "x", "--order", "1"}, saida),
              "Banco de dados não encontrado: " + FArquivo + "x\n");
    // Here only the number is wrong: "um" is not numeric.
    EXPECT_EQ(executar({"order", "document", "--factory", FArquivo, "--order", "um"}, saida),
              "Número de pedido inválido: um\n");
}
