/*
 * Talks to the central service and the factory gateway for login, password change, postal code
 * search, database copies, connection checks and failure reports. The online login and the postal
 * code search run on the shared `Sistema.Service` worker and finish in its handlers; the other
 * requests block the caller until they are answered. The login is a chain: `UpdateLogin` sends the
 * credentials, `UpdateLoginPessoa` stores the person and asks for the factories,
 * `UpdateLoginFabricas` stores those, and `ConcluirUpdateLogin` reports the outcome. Failures are
 * mostly told through return values or `ServiceFeedback`, not exceptions.
 */
#include "uDmServices.h"

#include "DeviceInfo.h"
#include "Gateway.h"
#include "MainThread.h"
#include "ServiceFeedback.h"
#include "ServiceSettings.h"
#include "app/Clock.h"
#include "app/uFuncoes.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/ImportacaoLogin.h"
#include "store/udmGlobal.h"
#include "sync/DatabaseDownload.h"
#include "uVXNetHTTPRequest.h"
#include "json/JsonReader.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
const QString kLogin = QStringLiteral("login/validateuser");
const QString kFalhaConsulta =
    QStringLiteral("Falha ao realizar a consulta. Verifique sua conexão com a internet.");

// A database copy's code becomes a local file name: a bare "*.db" name, and never the manager database.
bool bancoOferecidoValido(const QString& codigo) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_.-]+\\.db$"));
    // The pattern leaves no room for a path separator: "copia_1.db" matches, "../copia.db" does
    // not. The manager database is refused in any letter case, since file names may ignore case.
    return nome.match(codigo).hasMatch() && DataRoot::NomeArquivoSeguro(codigo) &&
           codigo.compare(QLatin1String("gerenciador.db"), Qt::CaseInsensitive) != 0;
}

QList<TBancoOferecido> bancosOferecidos(const JsonArrayReader& lista) {
    QList<TBancoOferecido> bancos;
    for (int i = 0; i < lista.length(); ++i) {
        const JsonObjectReader b = lista.getJSONObject(i);
        const QString codigo = b.getString(QStringLiteral("codigo"));
        // A refused entry is left out without spoiling the rest of the offer.
        if (bancoOferecidoValido(codigo)) bancos.append({codigo, b.getString(QStringLiteral("nome"))});
    }
    return bancos;
}

// The services root: the central base without "index.php/".
QUrl urlBancoOferecido(const QString& central, const QString& codigo) {
    const QString raiz = QString(central).remove(QStringLiteral("index.php/"));
    return UrlServico(raiz, QStringLiteral("download.php"), {{QStringLiteral("filename"), codigo}});
}
} // namespace

TdmServices::TdmServices(TConfig& config)
    : Config(config) {}

TdmServices::~TdmServices() = default;

// Blocks while it asks the gateway in use for a session and returns the text without its quotes.
// Only failed requests are repeated; an answer that is not a quoted text ends the search with an
// empty session.
QString SessaoGateway(const TConfig& config) {
    for (int tentativa = 0; tentativa < TdmServices::TentativasSessao; ++tentativa) {
        // Chosen again for each attempt, so a local gateway that stops answering gives way to the
        // internet one on the next try.
        const QString gateway = config.GatewayUtilizar();
        TVXNetHTTPRequest http(config.Proxy());
        http.UpdateTimeOut(5000, 5000);
        const TRespostaHTTP resposta = http.Get(UrlServico(gateway, QStringLiteral("sistema/login")));
        if (!resposta.Sucesso) continue; // "Falha ao obter sessão": try again
        const QString texto = resposta.Texto();
        return TextoEntreAspas(texto) ? texto.mid(1, texto.size() - 2) : QString();
    }
    return {};
}

// Returns the central service's whole answer, not a bare session: the caller has to read the TOKEN
// out of the JSON. The result is empty once every attempt has failed. The password travels as its
// digest, the form the login requests use as well.
QString TdmServices::SessaoAmazon(const QString& CNPJ, const QString& Senha) {
    const QUrl url = UrlServico(Config.VarnixGateway, kLogin,
                                {{QStringLiteral("cnpj"), CNPJ}, {QStringLiteral("senha"), HashMD5(Senha)}});
    for (int tentativa = 0; tentativa < TentativasSessao; ++tentativa) {
        TVXNetHTTPRequest http(Config.Proxy());
        const TRespostaHTTP resposta = http.Get(url);
        if (resposta.Sucesso) return resposta.Texto();
    }
    return {};
}

// Returns as soon as the request is handed to the worker; the outcome arrives later through
// `AfterUpdateLogin`. `global` is captured by reference, so it must live until then.
void TdmServices::UpdateLogin(TdmGlobal& global, const QString& CNPJ, const QString& Senha) {
    const QString digest = HashMD5(Senha);
    TWebservice* service = Sistema.Service;
    service->Clear(Config.FabricaGateway);
    service->Proxy = Config.Proxy();
    service->TimeOut = 10000;
    service->Params.add(QStringLiteral("cnpj"), CNPJ);
    service->Params.add(QStringLiteral("senha"), digest);
    // The digest is carried along because the next step stores it with the person; the password
    // itself is not kept by the handler.
    service->OnExecuted = [this, &global, CNPJ, digest](TWebservice*, const QString& resposta) {
        UpdateLoginPessoa(global, CNPJ, digest, resposta);
    };
    // Without a failure handler a dead connection would leave the login waiting for ever.
    service->OnFail = [this](TWebservice*, const QString&) { ConcluirUpdateLogin(false); };
    service->post(Config.VarnixGateway + kLogin);
}

// Second step of the login: stores the person from the answer, then uses its token to ask for the
// factories. An empty token means the login was refused and ends the chain here.
void TdmServices::UpdateLoginPessoa(TdmGlobal& global, const QString& CNPJ, const QString& digest,
                                    const QString& resposta) {
    QString token, cnpjPessoa, carimbo;
    try {
        const JsonObjectReader json = LerObjetoJson(resposta.toUtf8());
        token = json.getString(QStringLiteral("TOKEN"));
        // A refused login stores nothing.
        if (!token.isEmpty()) {
            // Kept in `global` because the factory import of the last step needs to know whose
            // factories they are.
            global.RepresLogin = ImportarRepresentanteGerencia(global.sqlGerenciador(), json, digest);
            cnpjPessoa = json.getString(QStringLiteral("CNPJ_RE"));
            carimbo = json.getString(QStringLiteral("UPDATE_RE"));
        }
    } catch (const AppError& e) {
        qWarning().noquote() << "Login: resposta não processada:" << e.mensagem();
        // The token may already have been read when the import throws. Clearing it sends that case
        // down the refusal path instead of on to the factories.
        token.clear();
    }
    if (token.isEmpty()) {
        ConcluirUpdateLogin(false);
        return;
    }
    TWebservice* service = Sistema.Service;
    service->Clear(Config.FabricaGateway);
    service->Proxy = Config.Proxy();
    service->TimeOut = 10000;
    service->Params.add(QStringLiteral("pid"), token);
    service->Params.add(QStringLiteral("token"), QString());
    service->Params.add(QStringLiteral("trelvanomist"), QStringLiteral("2"));
    service->Params.add(QStringLiteral("deviceinfo"), DevInfo(cnpjPessoa));
    service->Method = TMethod::mtGet;
    service->OnExecuted = [this, &global, CNPJ, carimbo](TWebservice*, const QString& r) {
        UpdateLoginFabricas(global, CNPJ, carimbo, r);
    };
    service->OnFail = [this](TWebservice*, const QString&) { ConcluirUpdateLogin(false); };
    service->post(Config.VarnixGateway + QStringLiteral("fabricas/listar_mobile"));
}

// Last step of the login. It counts as completed only once the factory import has returned without
// an error; a missing list is shown to the user, while an error in reading or importing goes to
// the log. All these paths lead to the single call at the end.
void TdmServices::UpdateLoginFabricas(TdmGlobal& global, const QString& CNPJ, const QString& carimbo,
                                      const QString& resposta) {
    bool concluido = false;
    try {
        const JsonObjectReader json = LerObjetoJson(resposta.toUtf8());
        if (json.has(QStringLiteral("fabricas"))) {
            ImportarFabricas(global.sqlGerenciador(), json.getJSONArray(QStringLiteral("fabricas")),
                             global.RepresLogin, CNPJ, carimbo);
            concluido = true;
        } else {
            ServiceFeedback::instance().Mensagem(TTipoMensagem::Informacao,
                                                 QStringLiteral("Falha ao efetuar o login."));
            ServiceFeedback::instance().FecharAguarde(nullptr);
        }
    } catch (const AppError& e) {
        qWarning().noquote() << "Login: lista de fábricas não processada:" << e.mensagem();
    }
    ConcluirUpdateLogin(concluido);
}

void TdmServices::ConcluirUpdateLogin(bool concluido) {
    // Set before the callback, which can then read the outcome from this field.
    CompletedUpdateLogin = concluido;
    if (AfterUpdateLogin) AfterUpdateLogin();
}

// Checks the credentials without importing anything. The result is empty when the request failed,
// "-1" for a refused login, "-3" for an unreadable answer and "-4" when database copies are on
// offer; otherwise it is the person's update stamp, UPDATE_RE.
QString TdmServices::CheckLogin(const QString& CNPJ, const QString& Senha) {
    TVXNetHTTPRequest http(Config.Proxy());
    http.UpdateTimeOut(2000, 5000);
    const TRespostaHTTP resposta =
        http.Post(UrlServico(Config.VarnixGateway, kLogin),
                  {{QStringLiteral("cnpj"), CNPJ}, {QStringLiteral("senha"), HashMD5(Senha)}});
    if (!resposta.Sucesso) return {};
    try {
        const JsonObjectReader json = LerObjetoJson(resposta.Corpo);
        // This code marks an answer that carries database copies instead of a person, so it is
        // handled before the token is looked at.
        if (json.has(QStringLiteral("COD_RE")) &&
            json.getString(QStringLiteral("COD_RE")) == QLatin1String("-111")) {
            ServiceFeedback::instance().ExibirBancos(
                bancosOferecidos(json.getJSONArray(QStringLiteral("DATABASE"))));
            return QStringLiteral("-4");
        }
        if (json.has(QStringLiteral("TOKEN")) && !json.getString(QStringLiteral("TOKEN")).isEmpty())
            return json.getString(QStringLiteral("UPDATE_RE"));
        return QStringLiteral("-1");
    } catch (const AppError&) {
        return QStringLiteral("-3");
    }
}

// Downloads the chosen copies one after the other. A failure is shown and the loop goes on: if the
// second of three has unsent orders, the first and third are still fetched and the result is
// false. An empty list gives true.
bool TdmServices::OKPesquisarBancoClick(TdmGlobal* telas, const QStringList& Codigos) {
    ServiceFeedback& feedback = ServiceFeedback::instance();
    TVXNetHTTPRequest http(Config.Proxy());
    http.OnReceiveData = [this](qint64 lidos, qint64 total) { RequestReceiveData(lidos, total); };
    bool todos = true;
    for (const QString& codigo : Codigos) {
        ProgressoTexto(QStringLiteral("Baixando o banco de dados ") + codigo);
        QString falha;
        // The order of the tests matters: the name is checked before it is made into a local path,
        // and unsent orders are counted before the download can replace their file.
        if (!bancoOferecidoValido(codigo))
            falha = QStringLiteral("Falha ao baixar o banco de dados ") + codigo + '.';
        else if (const int pedidos = PedidosNaoEnviados(DataRoot::DBPath(codigo)); pedidos > 0)
            // The copy would take the place of orders the factory never received.
            falha = QStringLiteral(
                        "O banco de dados %1 não foi substituído: ele tem %2 pedido(s) não enviado(s). "
                        "Envie os pedidos antes de baixar uma nova cópia.")
                        .arg(codigo)
                        .arg(pedidos);
        else if (!BaixarBanco(http, urlBancoOferecido(Config.VarnixGateway, codigo), DataRoot::DBPath(codigo),
                              telas))
            falha = QStringLiteral("Falha ao baixar o banco de dados ") + codigo + '.';
        if (!falha.isEmpty()) {
            feedback.Mensagem(TTipoMensagem::Erro, falha);
            todos = false;
        }
    }
    // Closed after the loop, so one dialog serves all the copies.
    ProgressClose();
    return todos;
}

// Logs in with the current password to get a token, asks the server for the change, then updates
// the local digest. A failed request or an unreadable answer returns false without a message; a
// refusal by the server is shown in the server's own words.
bool TdmServices::AlterarSenha(const QSqlDatabase& gerenciador, const QString& CNPJ,
                               const QString& SenhaAtual, const QString& NovaSenha) {
    QString token;
    try {
        token = LerObjetoJson(SessaoAmazon(CNPJ, SenhaAtual).toUtf8()).getString(QStringLiteral("TOKEN"));
    } catch (const AppError&) {
        return false;
    }
    // The current password was refused: say so instead of sending a change that cannot pass.
    if (token.isEmpty()) {
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro,
                                             QStringLiteral("Usuário ou senha inválidos."));
        return false;
    }
    TVXNetHTTPRequest http(Config.Proxy());
    const TRespostaHTTP resposta =
        http.Get(UrlServico(Config.VarnixGateway, QStringLiteral("gerencia/alterarsenharepres"),
                            {{QStringLiteral("pid"), token},
                             {QStringLiteral("cnpj"), CNPJ},
                             {QStringLiteral("senha"), SenhaAtual},
                             {QStringLiteral("novasenha"), NovaSenha}}));
    if (!resposta.Sucesso) return false;
    bool aceita = false;
    QString mensagemServidor;
    try {
        const JsonObjectReader json = LerObjetoJson(resposta.Corpo);
        if (!json.has(QStringLiteral("success"))) return false;
        aceita = json.getBoolean(QStringLiteral("success"));
        mensagemServidor =
            json.has(QStringLiteral("message")) ? json.getString(QStringLiteral("message")) : QString();
    } catch (const AppError&) {
        return false;
    }
    if (!aceita) {
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro, mensagemServidor);
        return false;
    }
    // The local copy changes only after the server has accepted. An error here is logged and the
    // result stays true, because the password has in fact changed.
    try {
        SqlQuery(gerenciador, QStringLiteral("update representante set senha = :senha where cnpj = :cnpj"))
            .bind(QStringLiteral("senha"), HashMD5(NovaSenha))
            .bind(QStringLiteral("cnpj"), CNPJ)
            .exec();
    } catch (const DatabaseError& e) {
        // The server has the new password; the next online login refreshes the local copy.
        qWarning().noquote() << "Senha alterada no servidor, não localmente:" << e.mensagem();
    }
    ServiceFeedback::instance().Mensagem(TTipoMensagem::Informacao, mensagemServidor);
    return true;
}

// Starts the search and returns; `onExecute` gets the answer later, and is not called on failure.
// Once the busy indicator is shown, each way out has to close it: no gateway, no session, an
// answer or a failed request. A missing gateway is the one case reported by an exception.
void TdmServices::PesquisarCEP(const QString& CEPPesquisa, QObject* ProgressParent,
                               TWebservice::TExecuteEvent onExecute) {
    ServiceFeedback& feedback = ServiceFeedback::instance();
    feedback.ExibirAguarde(ProgressParent, QStringLiteral("Pesquisando o CEP"));
    // Read once and used again for the request below, since each call probes the local gateway.
    const QString gateway = Config.GatewayUtilizar();
    if (gateway.isEmpty()) {
        feedback.FecharAguarde(ProgressParent);
        throw AppError(QStringLiteral("Falha ao obter gateway"));
    }
    const QString sessao = Sessao();
    if (sessao.isEmpty()) {
        feedback.FecharAguarde(ProgressParent);
        feedback.Mensagem(TTipoMensagem::Erro, kFalhaConsulta);
        return;
    }
    TWebservice* service = Sistema.Service;
    service->Clear(Config.FabricaGateway);
    service->Proxy = Config.Proxy();
    service->Params.add(QStringLiteral("sessao"), sessao);
    service->Params.add(QStringLiteral("cep"), CEPPesquisa);
    // The screen may be gone when the answer comes. The QPointer is null by then, so the handlers
    // pass nullptr instead of a dangling pointer.
    QPointer<QObject> parent(ProgressParent);
    service->OnExecuted = [parent, onExecute](TWebservice* sender, const QString& resposta) {
        ServiceFeedback::instance().FecharAguarde(parent);
        if (onExecute) onExecute(sender, resposta);
    };
    service->OnFail = [parent](TWebservice*, const QString&) {
        ServiceFeedback::instance().FecharAguarde(parent);
        ServiceFeedback::instance().Mensagem(TTipoMensagem::Erro,
                                             QStringLiteral("Falha ao pesquisar o CEP."));
    };
    service->TimeOut = 10000;
    service->post(gateway + QStringLiteral("cep/consultar"));
}

// Gives the gateway's UPDATE_TIME for the session. A failed request and an unreadable answer both
// come back empty, so the caller cannot tell them apart.
QString DataSincronia(const TConfig& config, const QString& Gateway, const QString& Sessao) {
    TVXNetHTTPRequest http(config.Proxy());
    const TRespostaHTTP resposta = http.Get(
        UrlServico(Gateway, QStringLiteral("services/datasincronia"), {{QStringLiteral("sessao"), Sessao}}));
    if (!resposta.Sucesso) return {};
    try {
        return LerObjetoJson(resposta.Corpo).getString(QStringLiteral("UPDATE_TIME"));
    } catch (const AppError&) {
        return {};
    }
}

namespace {
// Reads the longest acceptable response time, in seconds. A closed database or a value that is not
// a whole number gives 10; zero and negative numbers are taken as they are.
int segundosAtualizacao(const QSqlDatabase& fabrica) {
    const int padrao = 10;
    if (!fabrica.isOpen()) return padrao;
    bool ok = false;
    const int segundos = getConfiguracao(fabrica, QStringLiteral("TRELVA_NOMIST"),
                                         QStringLiteral("SEGUNDOS_ATUALIZACAO"), QString::number(padrao))
                             .toInt(&ok);
    return ok ? segundos : padrao;
}
} // namespace

// Tests that the central service answers, and quickly enough. With the default of 10 seconds, a
// successful answer after 12 still counts as no usable connection. The time is compared after the
// request ends, so the limit does not cut a slow one short.
bool TdmServices::ValidarConexao(const QSqlDatabase& fabrica) {
    const qint64 limite = segundosAtualizacao(fabrica) * 1000LL;
    const QDateTime inicio = Clock::instance().now();
    TVXNetHTTPRequest http(Config.Proxy());
    if (!http.Get(UrlServico(Config.VarnixGateway, QStringLiteral("sistema/retornaimagem"))).Sucesso)
        return false;
    return inicio.msecsTo(Clock::instance().now()) <= limite;
}

// Returns true when the report was accepted, or when there was nothing to send. The document is
// built once, so repeated attempts post the same content, and the first success ends the loop.
bool EnviarRelatorioFalhas(const TConfig& config, const QList<TFalha>& falhas, const QString& Chave,
                           const QString& Usuario) {
    if (falhas.isEmpty()) return true;
    const ParamList form{
        {QStringLiteral("data"),
         DocumentoFalhas(falhas, Usuario, Chave, ServiceSettings::MarcadorErros(), config.VersaoApp)}};
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(15000, 15000);
    for (int tentativa = 0; tentativa < TdmServices::TentativasFalhas; ++tentativa)
        if (http.Post(UrlServico(config.VarnixGateway, QStringLiteral("error/report")), form).Sucesso)
            return true;
    return false;
}

// Describes the device as JSON text, which the login sends along when it asks for the factories.
QString TdmServices::DevInfo(const QString& cnpj) const {
    return LerDispositivo(cnpj).toJson();
}
