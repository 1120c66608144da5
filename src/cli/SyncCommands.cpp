/*
 * Runs one upload round for sync --once and turns its events into printed lines and an exit code.
 * syncOnce prepares the configuration, hooks AoRegistrar and calls CheckDatabases; the callback
 * prints events through Descrever and notes outcomes in locals that are read once the round is
 * over. Because it captures those locals by reference, it must be set before the round and must
 * not run after syncOnce returns.
 */
#include "CentralOption.h"
#include "CliCommands.h"

#include "app/Clock.h"
#include "net/TConfig.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "sync/SyncRound.h"
#include "sync/udmSincronia.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Exit codes of "sync --once" (README): everything sent or nothing to send, something failed, a factory
// left out because another live run holds it.
constexpr int kSaidaFalha = 1;
constexpr int kSaidaFabricaIgnorada = 3;

QString Descrever(const TEventoSincronia& e) {
    // An event with a record key names type, key and database; one without a key concerns the
    // whole factory, so the database name alone stands for it.
    const QString registro =
        e.Linha.Chave > 0 ? QStringLiteral("%1 %2 (%3)").arg(e.Linha.Tipo).arg(e.Linha.Chave).arg(e.Banco)
                          : e.Banco;
    switch (e.Evento) {
    case TEventoSincronia::Tipo::Enviado:
        return QStringLiteral("Enviado %1: código %2, %3").arg(registro).arg(e.CodErro).arg(e.Mensagem);
    case TEventoSincronia::Tipo::Recusado:
        return QStringLiteral("Recusado %1: código %2, %3").arg(registro).arg(e.CodErro).arg(e.Mensagem);
    case TEventoSincronia::Tipo::Resultado:
        return QStringLiteral("Resultado %1: código %2, %3").arg(registro).arg(e.CodErro).arg(e.Mensagem);
    case TEventoSincronia::Tipo::Pendente:
        return QStringLiteral("Pendente %1: a fábrica ainda não processou").arg(registro);
    case TEventoSincronia::Tipo::Aguardando:
        return QStringLiteral("Aguardando %1: %2").arg(registro, e.Mensagem);
    case TEventoSincronia::Tipo::Ignorada:
        return e.Mensagem;
    case TEventoSincronia::Tipo::Falha:
        // Leaves the switch for the return at the end, which also serves a value not listed here.
        break;
    }
    return QStringLiteral("Falha %1: %2").arg(registro, e.Mensagem);
}

// Returns 0 when the option is absent, which syncOnce takes as no restriction to one factory.
int FabricaInformada(const QStringList& args) {
    const QString texto = ValorOpcao(args, QStringLiteral("--factory"));
    return texto.isEmpty()
               ? 0
               : CodigoInformado(texto, QStringLiteral("Código de fábrica inválido em --factory"));
}

bool FabricaExiste(const TdmSincronia& dm, int fabrica) {
    SqlQuery q(dm.sqlGerenciador(), QStringLiteral("select 1 from fabrica where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), fabrica).exec();
    return q.next();
}

int syncOnce(const QStringList& args) {
    UsarRaiz(args);
    const int fabrica = FabricaInformada(args);
    TConfig config;
    UsarCentral(config, args);
    TdmSincronia dm(DataRoot::banco(), config, Clock::instance());
    // A code with no row in fabrica ends the command before a round starts.
    if (fabrica != 0 && !FabricaExiste(dm, fabrica)) {
        EscreverErro(QStringLiteral("Fábrica %1 não encontrada em gerenciador.db.").arg(fabrica));
        return 1;
    }
    TSincronizador sincronizador(dm, {});
    sincronizador.IgnorarIntervalo = true;
    sincronizador.SomenteFabrica = fabrica;
    // A row counts by its last outcome: one that failed in the first pass and went in the second is sent.
    QHash<int, bool> falhouNaLinha;
    // Rows whose waiting message was already printed, so a second pass does not repeat it.
    QSet<int> aguardandoDitos;
    bool falhaDaFabrica = false, ignorada = false;
    int eventos = 0;
    sincronizador.AoRegistrar = [&](const TEventoSincronia& e) {
        ++eventos;
        const int linha = e.Linha.Codigo;
        switch (e.Evento) {
        // A failure with a row number can be overturned by a later event of that row: Falha and
        // then Enviado for row 7 leaves false. One without a row number marks the factory, and
        // nothing here clears that mark.
        case TEventoSincronia::Tipo::Falha:
            (linha > 0 ? falhouNaLinha[linha] : falhaDaFabrica) = true;
            EscreverErro(Descrever(e));
            return;
        case TEventoSincronia::Tipo::Ignorada:
            ignorada = true;
            EscreverErro(Descrever(e));
            return;
        case TEventoSincronia::Tipo::Aguardando:
            falhouNaLinha[linha] = false;
            if (!aguardandoDitos.contains(linha)) Escrever(Descrever(e));
            aguardandoDitos.insert(linha);
            return;
        // Sent, refused, result and pending events land here. A refusal is an answer, so it clears
        // the row's failure and does not by itself change the exit code.
        default:
            falhouNaLinha[linha] = false;
            Escrever(Descrever(e));
        }
    };
    sincronizador.CheckDatabases();
    if (eventos == 0) Escrever(QStringLiteral("Nada a sincronizar."));
    const bool falhou = falhaDaFabrica || std::any_of(falhouNaLinha.cbegin(), falhouNaLinha.cend(),
                                                      [](bool falha) { return falha; });
    // A failure outranks a skipped factory: when both happened the code is 1, not 3.
    return falhou ? kSaidaFalha : ignorada ? kSaidaFabricaIgnorada : 0;
}

const RegistrarComando registro{
    {{QStringLiteral("sync"), QStringLiteral("--once")},
     QStringLiteral("sync --once [--root DIR] [--central URL] [--factory CODIGO]"),
     QStringLiteral(
         "Faz uma rodada de envio de clientes, visitas e pedidos e mostra o resultado de cada um."),
     syncOnce}};

} // namespace
