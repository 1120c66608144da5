/*
 * Provides the login and factories commands. The first drives a LoginSession, waits in a local
 * event loop when the person has to be refreshed, turns the other outcomes into an AppError and
 * prints the session's factories. The second reads the factories from the manager database by SQL.
 * Both print rows through linhaFabrica, so their output has one format, and both end in 0 or an
 * exception.
 */
#include "CentralOption.h"
#include "CliCommands.h"

#include "app/CnpjDigits.h"
#include "login/LoginSession.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QEventLoop>

namespace {

// Tab-separated for scripts to split. The three texts go into a single arg call, so a "%1" inside
// a name is not taken for a placeholder.
QString linhaFabrica(const TFabricaInfo& f) {
    return QStringLiteral("%1\t%2\t%3\t%4").arg(f.Codigo).arg(f.Fabrica, f.Tipo, f.CaminhoBanco);
}

// Checks the person as the login screen does and, when the server asks for it, refreshes the person and
// the factory list; prints the factories.
int login(const QStringList& args) {
    UsarRaiz(args);
    const QString cnpj = ValorOpcao(args, QStringLiteral("--cnpj"));
    const QString senha = ValorOpcao(args, QStringLiteral("--senha"));
    if (cnpj.isEmpty()) throw AppError(QStringLiteral("Informe o usuário (--cnpj C)."));
    if (senha.isEmpty()) throw AppError(QStringLiteral("Informe a senha (--senha S)."));

    TdmGlobal global;
    TConfig config;
    UsarCentral(config, args);
    TdmServices services(config);
    LoginSession sessao(global, services, config);

    int resultado = sessao.Login(cnpj, senha);
    if (resultado == LoginSession::Atualizar) {
        bool concluido = false;
        // The callback writes to these locals by reference, so the function must not return before
        // it has run. It has to arrive through the event loop, since a quit issued before exec has
        // no effect.
        QEventLoop espera;
        sessao.AtualizarUsuario(cnpj, senha, [&](bool ok) {
            concluido = ok;
            espera.quit();
        });
        espera.exec();
        if (!concluido) throw AppError(QStringLiteral("Erro ao executar"));
        // The list is reloaded after the refresh, and the result is replaced so that the checks
        // below treat this path like a direct login.
        sessao.RecarregarFabricas();
        resultado = LoginSession::ListarFabricas;
    }
    if (resultado == LoginSession::BancosOferecidos)
        throw AppError(QStringLiteral(
            "O servidor oferece cópias de bancos de dados para este usuário; escolha-as no aplicativo."));
    // This test must precede the general one below, which would catch the same result and report
    // it without mentioning the absent central address.
    if (resultado == LoginSession::Desconhecido && config.VarnixGateway.isEmpty())
        throw AppError(MensagemSemCentral());
    if (resultado != LoginSession::ListarFabricas)
        throw AppError(LoginSession::MensagemLogin(resultado, false));
    if (sessao.Fabricas().isEmpty())
        throw AppError(QStringLiteral("Erro ao listar as empresas representadas."));
    // The central address is remembered only after a login that reached the server.
    if (sessao.SemServidor())
        Escrever(QStringLiteral("Sem conexão com o serviço central: login feito com os dados guardados neste "
                                "aparelho."));
    else
        LembrarCentral(config, args);
    Escrever(QStringLiteral("Usuário %1 (representante %2)").arg(global.Usuario).arg(global.RepresLogin));
    for (const TFabricaInfo& f : sessao.Fabricas())
        Escrever(linhaFabrica(f));
    return 0;
}

// The factories stored on this installation, of one person or of everyone.
int factories(const QStringList& args) {
    UsarRaiz(args);
    // Reduced to letters and digits like the stored value below, so punctuation does not matter.
    // Empty means no filter.
    const QString cnpj = CnpjDigits(ValorOpcao(args, QStringLiteral("--cnpj")));
    TdmGlobal global;
    // The left join keeps factories without a representative; their null CNPJ reads as empty, so
    // they show only when no --cnpj is given.
    SqlQuery q(global.sqlGerenciador(),
               QStringLiteral("select f.*, r.cnpj as cnpj_repres from fabrica f left join "
                              "representante r on r.codigo = f.representante "
                              "where f.inativo = 0 order by f.representante, f.codigo"));
    q.exec();
    int n = 0;
    while (q.next()) {
        if (!cnpj.isEmpty() && CnpjDigits(q.value(QStringLiteral("cnpj_repres")).toString()) != cnpj)
            continue;
        Escrever(linhaFabrica(TFabricaInfo::DoRegistro(q.record())));
        ++n;
    }
    if (n == 0) throw AppError(QStringLiteral("Nenhuma fábrica neste aparelho."));
    return 0;
}

const RegistrarComando registroLogin{
    {{QStringLiteral("login")},
     QStringLiteral("login --cnpj C --senha S [--central URL] [--root DIR]"),
     QStringLiteral("Entra no serviço central (ou sem conexão, quando já conhecido) e lista as fábricas."),
     login}};
const RegistrarComando registroFabricas{{{QStringLiteral("factories")},
                                         QStringLiteral("factories [--cnpj C] [--root DIR]"),
                                         QStringLiteral("Lista as fábricas guardadas neste aparelho."),
                                         factories}};

} // namespace
