/*
 * Carries a person from login to an open factory database, keeping the results in the shared
 * TdmGlobal and TConfig. Login sets the user and the local code in TdmGlobal, and
 * RecarregarFabricas uses that code to build the factory list. SelecionarFabrica only accepts ids
 * from that list and opens the database that PreencherRepres then reads to put the person in
 * TConfig. The manager database must be open for most other calls; Login opens it, and LimparDados
 * and Reparar reopen it after their work. Refresh and maintenance report back through callbacks.
 */
#include "LoginSession.h"

#include "app/CnpjDigits.h"
#include "app/PessoaAtual.h"
#include "app/uFuncoes.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QFile>

namespace {
// LimparDados skips this name in its loop over the factory files, because this database has to be
// closed before it is deleted.
const QString kGerenciador = QStringLiteral("gerenciador.db");

// The query must already stand on a row. `tipo` comes from the caller because it depends on the
// table read, and Responsavel is left for the caller to fill.
TRepres lerPessoa(const SqlQuery& q, const QString& tipo) {
    TRepres p;
    p.Codigo = q.value(QStringLiteral("codigo")).toInt();
    p.Nome = q.value(QStringLiteral("nome")).toString();
    p.CNPJ = q.value(QStringLiteral("cnpj")).toString();
    p.ComissFat = q.value(QStringLiteral("comissfat")).toDouble();
    p.ComissRec = q.value(QStringLiteral("comissrec")).toDouble();
    p.Tipo = tipo;
    return p;
}

// The representative row of the factory database, or none.
std::optional<TRepres> representante(const QSqlDatabase& db, int codigo) {
    SqlQuery q(db, QStringLiteral("select * from representante where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    if (!q.next()) return std::nullopt;
    return lerPessoa(q, QStringLiteral("R"));
}

// A database file with its journal files: a journal left behind would be replayed into the new file.
QStringList arquivosDoBanco(const QString& nome) {
    const QString caminho = DataRoot::DBPath(nome);
    return {caminho, caminho + QStringLiteral("-journal"), caminho + QStringLiteral("-wal"),
            caminho + QStringLiteral("-shm")};
}

// A missing file is no failure. One that cannot be removed is added to `falhas` and the loop goes
// on, so the caller can finish its work before raising the error.
void apagar(const QString& nome, QStringList& falhas) {
    for (const QString& arquivo : arquivosDoBanco(nome))
        if (QFile::exists(arquivo) && !QFile::remove(arquivo)) falhas.append(arquivo);
}
} // namespace

// The three objects are held by reference and must outlive the session.
LoginSession::LoginSession(TdmGlobal& global, TdmServices& services, TConfig& config)
    : FGlobal(global)
    , FServices(services)
    , FConfig(config) {}

// CheckLogin answers with a negative code, an empty text when the server was not reached, or else
// a version text that is compared with the `vupdate` stored here.
int LoginSession::Login(const QString& Usuario, const QString& Senha) {
    const QString cnpj = CnpjDigits(Usuario);
    // Stays empty when one of the three codes below ends the login, so the previous user does not
    // linger.
    FGlobal.Usuario.clear();
    const QString R = FServices.CheckLogin(cnpj, Senha);
    FSemServidor = R.isEmpty();
    if (R == QLatin1String("-1")) return Rejeitado;
    if (R == QLatin1String("-3")) return RespostaIlegivel;
    if (R == QLatin1String("-4")) return BancosOferecidos;

    FGlobal.Usuario = cnpj;
    FGlobal.AbrirGerenciador();
    // Stored CNPJs may carry punctuation: compare letters and digits.
    SqlQuery q(FGlobal.sqlGerenciador(),
               QStringLiteral("select codigo, cnpj, vupdate from representante where senha = :senha"));
    // The table holds the MD5 digest of the password, the same form AlterarSenha writes. Two
    // people may share a password, hence the loop that picks the row by CNPJ.
    q.bind(QStringLiteral("senha"), HashMD5(Senha)).exec();
    // Zero means no local row. It also drops the code of an earlier login when nothing matches.
    FGlobal.RepresLogin = 0;
    QString vupdate;
    while (q.next())
        if (CnpjDigits(q.value(QStringLiteral("cnpj")).toString()) == cnpj) {
            FGlobal.RepresLogin = q.value(QStringLiteral("codigo")).toInt();
            vupdate = q.value(QStringLiteral("vupdate")).toString();
            break;
        }
    const bool encontrado = FGlobal.RepresLogin > 0;
    // With a local row, an empty answer is enough to go on offline. Online, the versions must
    // match: answer "7" with stored "7" lists the factories, "8" with stored "7" falls through to
    // Atualizar.
    if (encontrado && (R.isEmpty() || R == vupdate)) {
        // Drops the people left in TConfig by an earlier login; PreencherRepres fills them again
        // once a factory is open.
        limparPessoa();
        RecarregarFabricas();
        return ListarFabricas;
    }
    // Atualizar covers a stale local row and a person the server accepts but this database lacks.
    // Desconhecido remains for no answer and no row.
    return encontrado || !R.isEmpty() ? Atualizar : Desconhecido;
}

// Only an unreadable answer looks at the proxy: -3 with the proxy active blames its credentials,
// without it the network.
QString LoginSession::MensagemLogin(int resultado, bool proxyAtivo) {
    switch (resultado) {
    case ListarFabricas:
    case Atualizar:
    case BancosOferecidos:
        return {};
    case Rejeitado:
        return QStringLiteral("Usuário ou senha inválidos.");
    case Desconhecido:
        return QStringLiteral("Erro ao conectar ao servidor do Trelvanomist.");
    case RespostaIlegivel:
        if (proxyAtivo) return QStringLiteral("Falha na conexão verifique o usuário e senha do proxy.");
        return QStringLiteral("Falha na conexão verifique sua conexão de rede.");
    default:
        return QStringLiteral("Falha na conexão verifique sua conexão de rede.");
    }
}

void LoginSession::AtualizarUsuario(const QString& Usuario, const QString& Senha,
                                    std::function<void(bool concluido)> aoConcluir) {
    const QString cnpj = CnpjDigits(Usuario);
    FGlobal.Usuario = cnpj;
    TdmServices* services = &FServices;
    // Set before UpdateLogin starts, so the handler is in place whenever the refresh ends. It
    // captures the services pointer and not the session.
    FServices.AfterUpdateLogin = [services, aoConcluir] {
        // Clearing the handler destroys this lambda: keep what it needs first.
        const auto concluir = aoConcluir;
        const bool concluido = services->CompletedUpdateLogin;
        // Cleared before the callback runs, so a new refresh started from the callback keeps the
        // handler it sets.
        services->AfterUpdateLogin = nullptr;
        concluir(concluido);
    };
    FServices.UpdateLogin(FGlobal, cnpj, Senha);
}

void LoginSession::RecarregarFabricas() {
    // Rows are appended below, so without this a second call would duplicate the list.
    FFabricas.clear();
    SqlQuery q(FGlobal.sqlGerenciador(),
               QStringLiteral(
                   "select * from fabrica where inativo = 0 and representante = :repres order by codigo"));
    q.bind(QStringLiteral("repres"), FGlobal.RepresLogin).exec();
    while (q.next())
        FFabricas.append(TFabricaInfo::DoRegistro(q.record()));
}

int LoginSession::IndiceInicial() const {
    for (int i = 0; i < FFabricas.size(); ++i)
        if (QString::number(FFabricas[i].Codigo) == FGlobal.SelectedDB) return i;
    // Also the result for an empty list, where row 0 does not exist; callers must check the size
    // first.
    return 0;
}

// A null `vupdate` reads as an empty text, which no version answered by the server equals, so the
// next online Login returns Atualizar. An offline Login still accepts the row.
void LoginSession::ForcarAtualizacao() {
    SqlQuery(FGlobal.sqlGerenciador(),
             QStringLiteral("UPDATE representante SET vupdate = null WHERE codigo = :codigo"))
        .bind(QStringLiteral("codigo"), FGlobal.RepresLogin)
        .exec();
}

bool LoginSession::SelecionarFabrica(const QString& id) {
    const auto fabrica = std::find_if(FFabricas.cbegin(), FFabricas.cend(),
                                      [&](const TFabricaInfo& f) { return QString::number(f.Codigo) == id; });
    if (fabrica == FFabricas.cend()) return false;
    // A copy, because the iterator points into FFabricas and would dangle if the list were
    // reloaded.
    const TFabricaInfo escolhida = *fabrica;
    DataRoot::DBPath(
        escolhida.CaminhoBanco); // refuses a name that is not a bare file name, before anything closes

    FecharBanco(TdmGlobal::ConexaoFabrica);
    FGlobal.FBanco = escolhida.CaminhoBanco;
    try {
        FGlobal.AbrirFabrica();
    } catch (const AppError&) {
        FGlobal.FBanco.clear(); // no factory is open now
        throw;
    }

    // Reached only once the database is open. IndiceInicial compares this id with the list to find
    // the row to check.
    FGlobal.SelectedDB = id;
    FConfig.FabricaGateway = escolhida.Webservice;
    FConfig.FabricaGatewayLocal = escolhida.WebserviceLocal;
    FConfig.Local = FServices.CheckLocal();
    FConfig.TipoRepres = escolhida.Tipo;
    // No value or 1 selects JSON; any other value, such as 0 or 2, selects the database mode.
    FGlobal.DownloadMode = escolhida.Download.isNull() || escolhida.Download.toInt() == 1
                               ? TDownloadMode::dmJSON
                               : TDownloadMode::dmDB;
    // The row goes to the manager database with the person's local code, not the CNPJ.
    // CURRENT_TIMESTAMP is in UTC.
    SqlQuery(FGlobal.sqlGerenciador(),
             QStringLiteral("insert into log_acesso (usuario, mv, horario, enviado) "
                            "values (:usuario, :mv, CURRENT_TIMESTAMP, 'false')"))
        .bind(QStringLiteral("usuario"), FGlobal.RepresLogin)
        .bind(QStringLiteral("mv"), escolhida.Codigo)
        .exec();
    FIcones.ReloadImageList(escolhida.CorDosIcones());
    FFabricaAtual = escolhida;
    return true;
}

LoginSession::TPreenchimento LoginSession::PreencherRepres(int represLogado, const QString& tipo) {
    const QSqlDatabase db = FGlobal.sqlConn();
    switch (PapelDoTipo(tipo)) {
    case TPapel::Preposto: {
        SqlQuery q(db, QStringLiteral("select * from preposto where codigo = :codigo"));
        q.bind(QStringLiteral("codigo"), represLogado).exec();
        // TConfig is still untouched here, so the call can be repeated after the import.
        if (!q.next()) return TPreenchimento::ImportarCatalogo;
        FConfig.Preposto = lerPessoa(q, QStringLiteral("P"));
        FConfig.Preposto.Responsavel = q.value(QStringLiteral("representante")).toInt();
        // A sub-agent whose representative has no row still counts as filled, with an empty
        // representative.
        FConfig.Representante = representante(db, FConfig.Preposto.Responsavel).value_or(TRepres{});
        return TPreenchimento::Preenchido;
    }
    case TPapel::Representante: {
        const auto pessoa = representante(db, represLogado);
        if (!pessoa) return TPreenchimento::ImportarCatalogo;
        FConfig.Representante = *pessoa;
        return TPreenchimento::Preenchido;
    }
    case TPapel::Gerente:
        break;
    }
    // Recorded even when the list is empty and an import comes first. The representative is set
    // later by EscolherRepresentante.
    FConfig.Gerente = represLogado;
    return Representantes().isEmpty() ? TPreenchimento::ImportarCatalogo
                                      : TPreenchimento::EscolherRepresentante;
}

QList<LoginSession::TRepresentanteItem> LoginSession::Representantes() const {
    QList<TRepresentanteItem> lista;
    SqlQuery q(FGlobal.sqlConn(), QStringLiteral("select codigo, nome from representante order by nome"));
    q.exec();
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

void LoginSession::EscolherRepresentante(int codigo) {
    // An unknown code leaves the current representative in place.
    if (const auto pessoa = representante(FGlobal.sqlConn(), codigo)) FConfig.Representante = *pessoa;
}

bool LoginSession::PessoaConhecida() const {
    const TPessoaAtual pessoa = FConfig.PessoaAtual();
    return (pessoa.EhPreposto() ? pessoa.Preposto : pessoa.Representante) > 0;
}

void LoginSession::limparPessoa() {
    FConfig.Representante = {};
    FConfig.Preposto = {};
    FConfig.Gerente = 0;
}

void LoginSession::LimparDados() {
    // Held until the function returns or throws, so it spans the closing, deleting and reopening
    // below.
    const auto pausa = FGlobal.PausarSincronia();
    FecharBanco(TdmGlobal::ConexaoFabrica);
    QStringList falhas;
    QStringList bancos;
    {
        // The names must be read before the manager database is deleted, and the block ends the
        // query before that connection closes. Every row counts, including inactive factories and
        // those of other people.
        SqlQuery q(FGlobal.sqlGerenciador(), QStringLiteral("select caminhobanco from fabrica"));
        q.exec();
        while (q.next())
            bancos.append(q.value(0).toString());
    }
    for (const QString& banco : bancos)
        // Only bare names inside banco/: a name from the server never points elsewhere.
        if (DataRoot::NomeArquivoSeguro(banco) && banco.compare(kGerenciador, Qt::CaseInsensitive) != 0)
            apagar(banco, falhas);
    FecharBanco(TdmGlobal::ConexaoGerenciador);
    apagar(kGerenciador, falhas);
    // Reopened before any error is raised, and the state below is reset too, so a file that could
    // not be deleted still leaves a usable session.
    FGlobal.AbrirGerenciador();
    FGlobal.RepresLogin = 0;
    FGlobal.SelectedDB.clear();
    FGlobal.FBanco.clear();
    FFabricas.clear();
    FFabricaAtual = {};
    limparPessoa();
    if (!falhas.isEmpty())
        throw AppError(QStringLiteral("Não foi possível excluir: %1").arg(falhas.join(QStringLiteral(", "))));
}

void LoginSession::Reparar(std::function<void(const QString& erro)> aoTerminar) {
    // The callback captures this pointer and not the session, so TdmGlobal must live until the
    // maintenance ends.
    TdmGlobal* global = &FGlobal;
    FGlobal.Manutencao([global, aoTerminar](const QString& erro) {
        QString mensagem = erro;
        try {
            global->AbrirGerenciador();
        } catch (const AppError& e) {
            // Both errors are kept, one per line, so a failed reopening does not hide the
            // maintenance error.
            mensagem = mensagem.isEmpty() ? e.mensagem() : mensagem + '\n' + e.mensagem();
        }
        if (aoTerminar) aoTerminar(mensagem);
    });
}

// The first failed check decides the text. Whether the current password is right is not tested
// here; AlterarSenha leaves that to the server.
QString LoginSession::ValidarNovaSenha(const QString& atual, const QString& nova,
                                       const QString& confirmacao) {
    if (atual.isEmpty()) return QStringLiteral("Informe a senha atual.");
    if (nova.isEmpty()) return QStringLiteral("Informe a nova senha.");
    if (nova != confirmacao) return QStringLiteral("A nova senha e a confirmação de senha estão diferentes.");
    return {};
}

bool LoginSession::AlterarSenha(const QString& atual, const QString& nova) {
    // The server decides first: when it refuses, the local digest and the remembered passwords
    // stay as they are.
    if (!FServices.AlterarSenha(FGlobal.sqlGerenciador(), FGlobal.Usuario, atual, nova)) return false;
    // The local row is the logged-in person's, whatever punctuation the server gave its CNPJ.
    SqlQuery(FGlobal.sqlGerenciador(),
             QStringLiteral("update representante set senha = :senha where codigo = :codigo"))
        .bind(QStringLiteral("senha"), HashMD5(nova))
        .bind(QStringLiteral("codigo"), FGlobal.RepresLogin)
        .exec();
    // Without this the drop-down would go on offering the old password for this CNPJ.
    Instalacao().SenhaAlterada(FGlobal.Usuario, nova);
    return true;
}

// Built anew on each call, so it takes the current manager connection, which LimparDados closes
// and reopens.
InstallationSettings LoginSession::Instalacao() const {
    return InstallationSettings(FGlobal.sqlGerenciador());
}

void LoginSession::GravarConfiguracoes(const TConfigInstalacao& c, const QString& usuarioProxy,
                                       const QString& senhaProxy) {
    // `c` has no proxy user or password, so those two reach only the running configuration below.
    Instalacao().GravarConfiguracoes(c);
    FConfig.ProxyConfig.ProxyServer = c.ProxyServidor;
    FConfig.ProxyConfig.ProxyPort = c.ProxyPorta;
    FConfig.ProxyConfig.ProxyUsername = usuarioProxy;
    FConfig.ProxyConfig.ProxyPassword = senhaProxy;
    FConfig.ProxyConfig.Active = c.ProxyAtivo;
    FConfig.ProxyConfig.BasicAuthentication = c.ProxyAtivo;
}

void LoginSession::SincronizarProxy() {
    const TConfigInstalacao c = Instalacao().Ler();
    // Returning here keeps the proxy user and password typed in the dialog: GravarConfiguracoes
    // leaves both flags equal, so a later call does not empty them.
    if (c.ProxyAtivo == FConfig.ProxyConfig.Active) return;
    FConfig.ProxyConfig.ProxyServer = c.ProxyServidor;
    FConfig.ProxyConfig.ProxyPort = c.ProxyPorta;
    FConfig.ProxyConfig.Active = c.ProxyAtivo;
    FConfig.ProxyConfig.BasicAuthentication = c.ProxyAtivo;
    FConfig.ProxyConfig.ProxyUsername.clear();
    FConfig.ProxyConfig.ProxyPassword.clear();
}

void LoginSession::LembrarLogin(const QString& Usuario, const QString& Senha) {
    Instalacao().LembrarLogin(Usuario, Senha);
}

QString LoginSession::Versao() const {
    return FServices.Versao();
}

bool LoginSession::BaixarBancos(const QStringList& codigos, ProgressView* progresso) {
    // Set before the call below, which drives it during the download.
    FServices.Progress = progresso;
    return FServices.OKPesquisarBancoClick(&FGlobal, codigos);
}
