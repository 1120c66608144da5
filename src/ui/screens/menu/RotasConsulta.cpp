/*
 * Opens the online queries on a chosen page, reusing the screen while factory, representative and
 * database match those it was made with. The context handed to the screen doubles as the record
 * for that comparison. The two settings that go to Exibir are read at each opening, so a change in
 * them needs no new screen.
 */
#include "RotasConsulta.h"

#include "DataModules.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "printing/uDMImpressao.h"
#include "screens/consultas/uConsultaPedidos.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/udmGlobal.h"

TRotasConsulta::TRotasConsulta(TMenuCompartilhado& menu)
    : TRotaMenu(menu) {}

void TRotasConsulta::abrirConsulta(TTipoPaginaConsulta pagina) {
    const TConfig& config = FSessao.Configuracao();
    // The screen is kept for the run, but it belongs to one factory and one person.
    if (FConsulta && (FConsulta->Contexto().Config.FabricaGateway != config.FabricaGateway ||
                      FConsulta->Contexto().Config.Representante.Codigo != config.Representante.Codigo ||
                      FConsulta->Contexto().Db.databaseName() != dmGlobal->sqlConn().databaseName()))
        delete FConsulta;
    // FConsulta is a QPointer and reads null after the delete above, so this one test covers both
    // the first opening and a change of factory or person.
    if (!FConsulta) {
        TContextoConsulta contexto;
        contexto.Db = dmGlobal->sqlConn();
        contexto.Config = config;
        contexto.ArquivoRelatorio = DataRoot::reports() + QStringLiteral("/Pedido.pdf");
        contexto.Visualizar = [](const QString& arquivo) { dmImpressao->Print(arquivo); };
        FConsulta = new TfrmConsulta(contexto);
    }
    const bool contaCorrente =
        getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("TRELVA_NOMIST"),
                        QStringLiteral("CONSULTA_CCREPRES"), QStringLiteral("N")) == QLatin1String("S");
    // Asking for the ready-delivery page turns the option on by itself, without reading the
    // setting; for the other pages only "S" does.
    const bool prontaEntrega = pagina == TTipoPaginaConsulta::ProntaEntrega ||
                               getConfiguracao(dmGlobal->sqlConn(), QStringLiteral("TRELVA_NOMIST"),
                                               QStringLiteral("PRONTA_ENTREGA_CONSULTA_ONLINE"),
                                               QStringLiteral("N")) == QLatin1String("S");
    FConsulta->Exibir(pagina, contaCorrente, prontaEntrega);
}

TfrmConsulta* TRotasConsulta::Consulta() const {
    return FConsulta;
}
