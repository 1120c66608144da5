#include "CliCommands.h"

#include "FactoryConnection.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "sync/UploadQueue.h"

namespace {

// Queues every record waiting, as the synchronisation screen does with every row ticked. A record that
// cannot be queued is reported and the others still are; the exit code then says that one failed.
int syncQueue(const QStringList& args) {
    const QString fabrica = ValorOpcao(args, QStringLiteral("--factory"));
    if (fabrica.isEmpty() || !args.contains(QStringLiteral("--all")))
        throw AppError(QStringLiteral("Informe --all e --factory."));
    FactoryConnection conexao(QStringLiteral("cli_sync_queue"), fabrica, QStringLiteral("R"));
    const QSqlDatabase db = conexao.Pedidos().db();
    int enfileirados = 0;
    int falhas = 0;
    for (const TRegistroEnvio& registro : RegistrosParaSincronizar(db)) {
        const QString titulo = TituloNotificacao(registro.Tipo, registro.Chave);
        try {
            EnfileirarRegistro(db, registro, Clock::instance().now());
            Escrever(QStringLiteral("Enfileirado: %1 - %2").arg(titulo, registro.Nome));
            ++enfileirados;
        } catch (const AppError& e) {
            EscreverErro(
                QStringLiteral("%1 não foi colocado na fila de sincronização: %2").arg(titulo, e.mensagem()));
            ++falhas;
        }
    }
    Escrever(QStringLiteral("%1 registro(s) em fila de sincronização.").arg(enfileirados));
    return falhas ? 1 : 0;
}

const RegistrarComando registro{
    {{QStringLiteral("sync"), QStringLiteral("queue")},
     QStringLiteral("sync queue --all --factory FILE"),
     QStringLiteral("Coloca na fila de sincronização todos os clientes, pedidos e visitas aguardando envio."),
     syncQueue}};

} // namespace
