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

void usarRaiz(const QStringList& args) {
    const QString raiz = ValorOpcao(args, QStringLiteral("--root"));
    if (!raiz.isEmpty()) qputenv("TRELVANOMIST_ROOT", raiz.toUtf8());
}

QString linhaFabrica(const TFabricaInfo& f) {
    return QStringLiteral("%1\t%2\t%3\t%4").arg(f.Codigo).arg(f.Fabrica, f.Tipo, f.CaminhoBanco);
}

// Checks the person as the login screen does and, when the server asks for it, refreshes the person and
// the factory list; prints the factories.
int login(const QStringList& args) {
    usarRaiz(args);
    const QString cnpj = ValorOpcao(args, QStringLiteral("--cnpj"));
    const QString senha = ValorOpcao(args, QStringLiteral("--senha"));
    if (cnpj.isEmpty()) throw AppError(QStringLiteral("Informe o usuário"));
    if (senha.isEmpty()) throw AppError(QStringLiteral("Informe a senha"));

    TdmGlobal global;
    dmGlobal = &global;
    TConfig config;
    const QString central = ValorOpcao(args, QStringLiteral("--central"));
    if (!central.isEmpty()) config.VarnixGateway = central.endsWith('/') ? central : central + '/';
    TdmServices services(config);
    LoginSession sessao(global, services, config);

    int resultado = sessao.Login(cnpj, senha);
    if (resultado == LoginSession::Atualizar) {
        bool concluido = false;
        QEventLoop espera;
        sessao.AtualizarUsuario(cnpj, senha, [&](bool ok) {
            concluido = ok;
            espera.quit();
        });
        espera.exec();
        if (!concluido) throw AppError(QStringLiteral("Erro ao executar"));
        sessao.RecarregarFabricas();
        resultado = LoginSession::ListarFabricas;
    }
    dmGlobal = nullptr;
    if (resultado == LoginSession::BancosOferecidos)
        throw AppError(QStringLiteral(
            "O servidor oferece cópias de bancos de dados para este usuário; escolha-as no aplicativo."));
    if (resultado != LoginSession::ListarFabricas)
        throw AppError(LoginSession::MensagemLogin(resultado, false));
    if (sessao.Fabricas().isEmpty())
        throw AppError(QStringLiteral("Erro ao listar as empresas representadas."));
    Escrever(QStringLiteral("Usuário %1 (representante %2)").arg(global.Usuario).arg(global.RepresLogin));
    for (const TFabricaInfo& f : sessao.Fabricas())
        Escrever(linhaFabrica(f));
    return 0;
}

// The factories stored on this installation, of one person or of everyone.
int factories(const QStringList& args) {
    usarRaiz(args);
    const QString cnpj = CnpjDigits(ValorOpcao(args, QStringLiteral("--cnpj")));
    TdmGlobal global;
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

const RegistrarComando registroLogin{{{QStringLiteral("login")},
                                      QStringLiteral("login --cnpj C --senha S [--central URL] [--root DIR]"),
                                      login}};
const RegistrarComando registroFabricas{
    {{QStringLiteral("factories")}, QStringLiteral("factories [--cnpj C] [--root DIR]"), factories}};

} // namespace
