/*
 * Runs one round of the background sender. CheckDatabases sends the pending access log, reads the
 * active factories and, for one factory after another, takes its lock, clears stale flags,
 * connects its database and walks its open protocol rows twice. A row in "A" is posted and a row
 * in another state is queried for its result; both paths use the gateway address and session that
 * VerificarBanco resets for the factory. Errors are caught at the level of the row, the factory or
 * the access log, so one failure does not end the rest of the round.
 */
#include "SyncRound.h"

#include "app/Clock.h"
#include "net/Gateway.h"
#include "store/Database.h"
#include "sync/FactoryFlagLock.h"
#include "sync/udmSincronia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// Upper limit of one sleep: a 1000 ms wait is cut into slices of at most 250 ms, with the stop
// condition asked before each.
constexpr int kFatiaEsperaMs = 250;
// Kept as text because it is handed over as the default of a text setting; it also replaces a
// stored value that is not a number.
const QString kPadraoMinutos = QStringLiteral("1");

// A connection that dropped after a 2xx status is not the status's fault.
QString ErroDaResposta(const TRespostaHTTP& resposta) {
    if (resposta.Erro.isEmpty()) return QStringLiteral("Falha na comunicação.");
    // With status 200 and the error text "HTTP 200", the user would read a success code as the
    // cause of the failure, so the text is replaced.
    if (resposta.Status >= 200 && resposta.Status <= 299 &&
        resposta.Erro == QStringLiteral("HTTP %1").arg(resposta.Status))
        return QStringLiteral("A conexão caiu antes do fim da resposta.");
    return resposta.Erro;
}
} // namespace

bool Esperar(Clock& relogio, int milissegundos, const std::function<bool()>& parar) {
    const QDateTime fim = relogio.now().addMSecs(milissegundos);
    // The remainder is measured against the clock, not by subtracting slices, so a late wake-up
    // does not lengthen the wait: if three sleeps of 250 ms really take 300 ms each, the fourth of
    // a 1000 ms wait lasts 100 ms.
    for (qint64 falta = milissegundos; falta > 0; falta = relogio.now().msecsTo(fim)) {
        if (parar && parar()) return false;
        relogio.sleep(int(std::min<qint64>(falta, kFatiaEsperaMs)));
    }
    // Asked once more for a stop that came during the last slice, or for a wait of zero that never
    // entered the loop.
    return !(parar && parar());
}

// Only references to the data module and its clock are kept, so both must outlive this object.
TSincronizador::TSincronizador(TdmSincronia& dm, std::function<bool()> parar)
    : FDm(dm)
    , FRelogio(dm.Relogio())
    , FParar(std::move(parar))
    , FHttp(dm.FConfig.Proxy()) {}

void TSincronizador::CheckDatabases() {
    EnviarAcessos();
    const QList<TFabricaAtiva> fabricas = FabricasAtivas();
    // All factories are registered before any is processed. A database seen for the first time
    // counts as processed now, so it waits a full interval: with one minute, a database found at
    // 10:00:00 is due from 10:01:00 unless IgnorarIntervalo is set.
    for (const TFabricaAtiva& fabrica : fabricas)
        if (!FBancos.contains(fabrica.Info.Banco)) {
            FBancos.insert(fabrica.Info.Banco, fabrica.Info);
            FBancos[fabrica.Info.Banco].Sincronia = FRelogio.now();
        }
    for (const TFabricaAtiva& fabrica : fabricas) {
        const TBancoInfo& info = fabrica.Info;
        if (FParar && FParar()) return;
        if (SomenteFabrica != 0 && info.MV != SomenteFabrica) continue;
        // The entry exists already because of the loop above; the reference writes into FBancos,
        // so the time set by ProcessarBanco survives to the next round.
        TBancoInfo& conhecido = FBancos[info.Banco];
        // Connection data is refreshed from the manager database in each round, while Sincronia is
        // left alone because it carries the time of the last run.
        conhecido.Webservice = info.Webservice;
        conhecido.WebserviceLocal = info.WebserviceLocal;
        conhecido.RepresFabrica = info.RepresFabrica;
        conhecido.Repres = info.Repres;
        conhecido.Tipo = info.Tipo;
        try {
            // Held for the whole factory: no other sender, of this process or another, works on it meanwhile.
            const FactoryFlagLock posse(FDm.PastaBanco(), FactoryFlagLock::Flag::Sincronizando, info.MV);
            // Ocupada is called only with the lock held: it resets flags on the assumption that no
            // other sender is working on this factory.
            const QString motivo =
                posse.held() ? Ocupada(fabrica) : QStringLiteral("sincronização em andamento");
            if (!motivo.isEmpty()) {
                Registrar(TEventoSincronia::Tipo::Ignorada, info, {}, 0,
                          QStringLiteral("Fábrica %1 ignorada: %2.").arg(info.MV).arg(motivo));
                continue;
            }
            // The connection comes first because Devido reads the interval from the factory
            // database just opened. A database file that cannot be used gives false, and the
            // factory is passed over without an event.
            if (FDm.AtualizarConexao(info.Banco) && Devido(conhecido)) ProcessarBanco(conhecido);
        } catch (const std::exception& e) {
            // Covers what escapes the row level, such as a failure to open the database or to list
            // its rows; the loop then goes on with the next factory.
            Registrar(TEventoSincronia::Tipo::Falha, info, {}, 0, QString::fromUtf8(e.what()));
        }
    }
}

QString TSincronizador::Ocupada(const TFabricaAtiva& fabrica) {
    const int codigo = fabrica.Info.MV;
    if (fabrica.Atualizando) {
        // The flag alone does not prove a live update, so its lock is tried. If it cannot be
        // taken, the factory is busy; if it can, it stays held until the end of this block, which
        // keeps an update that uses the lock from starting while the flag is reset.
        const FactoryFlagLock atualizacao(FDm.PastaBanco(), FactoryFlagLock::Flag::Atualizando, codigo);
        if (!atualizacao.held()) return QStringLiteral("atualização em andamento");
        // Left by an update that died: no live run holds it.
        SqlQuery(
            FDm.sqlGerenciador(),
            QStringLiteral("update fabrica set atualizando = 0 where codigo = :codigo and atualizando = 1"))
            .bind(QStringLiteral("codigo"), codigo)
            .exec();
    }
    // Left by a sender that died, or whose reset failed: this run holds the factory now.
    if (fabrica.Sincronizando) MarcarSincronizando(codigo, 0);
    return {};
}

QList<TSincronizador::TFabricaAtiva> TSincronizador::FabricasAtivas() const {
    // With their flags: whether a flag still stands for a live run is decided factory by factory.
    SqlQuery q(
        FDm.sqlGerenciador(),
        QStringLiteral("select distinct codigo, webservice, webservicelocal, caminhobanco, representante, "
                       "codrepresfabrica, tipo, coalesce(sincronizando, 0), coalesce(atualizando, 0) "
                       "from fabrica where coalesce(inativo, 0) = 0 order by codigo"));
    q.exec();
    // Rows are copied into a list and the query ends with this method, so it is no longer open
    // when the round updates flags in the same table.
    QList<TFabricaAtiva> fabricas;
    while (q.next()) {
        TFabricaAtiva fabrica;
        TBancoInfo& info = fabrica.Info;
        info.MV = q.value(0).toInt();
        info.Webservice = q.value(1).toString();
        info.WebserviceLocal = q.value(2).toString();
        info.Banco = q.value(3).toString();
        info.Repres = q.value(4).toInt();
        info.RepresFabrica = q.value(5).toInt();
        info.Tipo = q.value(6).toString();
        // The sender marks this flag with -1, so any non-zero value counts as set. The update flag
        // counts only as 1, the value that the reset in Ocupada looks for.
        fabrica.Sincronizando = q.value(7).toInt() != 0;
        fabrica.Atualizando = q.value(8).toInt() == 1;
        fabricas.append(fabrica);
    }
    return fabricas;
}

bool TSincronizador::Devido(const TBancoInfo& info) {
    if (IgnorarIntervalo) return true;
    bool ok = false;
    // Reads the interval in minutes from the connected factory database. With "5" and a last run
    // at 10:00:00, the database is due at 10:05:00, when 300 seconds reach 5 * 60; a text such as
    // "abc" falls back to 1 minute.
    int minutos = FDm.getConfiguracao(QStringLiteral("TRELVA_NOMIST"), QStringLiteral("MINUTOS_SINCRONIA"),
                                      kPadraoMinutos)
                      .toInt(&ok);
    if (!ok) minutos = kPadraoMinutos.toInt();
    return info.Sincronia.secsTo(FRelogio.now()) >= qint64(minutos) * 60;
}

void TSincronizador::ProcessarBanco(TBancoInfo& info) {
    // The data module's configuration is shared by all factories, so these fields must be set
    // before VerificarBanco chooses the gateway and Documento builds an order with TipoRepres.
    FDm.FConfig.FabricaGateway = info.Webservice;
    FDm.FConfig.FabricaGatewayLocal = info.WebserviceLocal;
    FDm.FConfig.Representante.Codigo = info.RepresFabrica;
    FDm.FConfig.TipoRepres = info.Tipo;
    try {
        VerificarBanco(info);
    } catch (...) {
        // Frees the flag before passing the error on. Sincronia keeps its old value, so the
        // database is still due in the next round.
        LiberarFabrica(info);
        throw;
    }
    LiberarFabrica(info);
    // Single rows that failed do not prevent this, since ProcessarLinha catches their errors. It
    // is also reached when FParar cut the passes short, so the remaining rows wait for the next
    // interval.
    info.Sincronia = FRelogio.now();
}

// A reset that fails (the manager database busy) leaves -1 behind; the lock goes with this round, so the
// next round finds the flag without a live owner and clears it.
void TSincronizador::LiberarFabrica(const TBancoInfo& info) {
    // A database error must not leave this method: it also runs inside the catch block of
    // ProcessarBanco, where a new exception would take the place of the original one.
    try {
        MarcarSincronizando(info.MV, 0);
    } catch (const std::exception& e) {
        Registrar(
            TEventoSincronia::Tipo::Falha, info, {}, 0,
            QStringLiteral("Não foi possível liberar a fábrica %1 (%2); nova tentativa na próxima rodada.")
                .arg(info.MV)
                .arg(QString::fromUtf8(e.what())));
    }
}

void TSincronizador::VerificarBanco(const TBancoInfo& info) {
    // -1 marks the factory as in use by this sender until LiberarFabrica writes 0.
    MarcarSincronizando(info.MV, -1);
    FGateway = FDm.FConfig.GatewayUtilizar();
    // A session belongs to the gateway that issued it; an invalid time forces a new login at the
    // first row of this factory.
    FSessaoEm = QDateTime();
    // The second pass asks for the result of what the first one sent.
    for (int passo = 0; passo < 2; ++passo)
        for (const TLinhaProtocolo& linha : ProtocolosAbertos(FDm.sqlConn())) {
            if (FParar && FParar()) return;
            ProcessarLinha(info, linha);
        }
}

void TSincronizador::ProcessarLinha(const TBancoInfo& info, const TLinhaProtocolo& linha) {
    try {
        // Inside the try block, so a failed login counts as a failure of this row only, and the
        // next row tries to log in again.
        RenovarSessao();
        if (linha.Situacao == QLatin1String("A"))
            Enviar(info, linha);
        else
            Consultar(info, linha);
    } catch (const std::exception& e) {
        // The code 0 is a mere filler here; the event type Falha tells it apart from an accepted
        // send.
        Registrar(TEventoSincronia::Tipo::Falha, info, linha, 0, QString::fromUtf8(e.what()));
    }
}

void TSincronizador::RenovarSessao() {
    // A session aged exactly 600000 ms is still used; one millisecond more brings a new login.
    if (FSessaoEm.isValid() && FSessaoEm.msecsTo(FRelogio.now()) <= ValidadeSessaoMs) return;
    const TRespostaHTTP resposta = FHttp.Get(UrlServico(FGateway, QStringLiteral("sistema/login")));
    Aguardar();
    const QString texto = resposta.Texto();
    // The answer must be a text in quotes, which are then cut off: "abc" with its quotes has 5
    // characters, and mid(1, 3) leaves abc. The time is stored only after this check, so a failed
    // login never passes for a valid session.
    if (!resposta.Sucesso || !TextoEntreAspas(texto)) throw AppError(QStringLiteral("Falha ao obter sessão"));
    FSessao = texto.mid(1, texto.size() - 2);
    FSessaoEm = FRelogio.now();
}

void TSincronizador::Enviar(const TBancoInfo& info, const TLinhaProtocolo& linha) {
    const QSqlDatabase db = FDm.sqlConn();
    // A note means that the row has to wait for its customer: it is stored and reported, and no
    // request is made.
    if (const QString nota = AguardaCliente(db, linha); !nota.isEmpty()) {
        AnotarAguardandoCliente(db, linha, nota);
        // Removes outer blanks and then the first and last characters, so "(abc)" is reported as
        // "abc".
        Registrar(TEventoSincronia::Tipo::Aguardando, info, linha, 0, nota.trimmed().mid(1).chopped(1));
        return;
    }
    const ParamList campos{{QStringLiteral("repres"), QString::number(info.RepresFabrica)},
                           {QStringLiteral("operacao"), OperacaoDoTipo(linha.Tipo)},
                           {QStringLiteral("envio"), FDm.Documento(linha)},
                           {QStringLiteral("versao"), FDm.FConfig.VersaoApp}};
    const TRespostaHTTP resposta = FHttp.Post(UrlServico(FGateway, QStringLiteral("protocolo/novoprotocolo"),
                                                         {{QStringLiteral("sessao"), FSessao}}),
                                              campos);
    // The pause comes before the result is checked, so failed requests are spaced out as well.
    Aguardar();
    if (!resposta.Sucesso) throw AppError(ErroDaResposta(resposta));
    const TRespostaEnvio r = LerRespostaEnvio(resposta.Corpo);
    // Should the process end here, the row is still "A": the next send is answered 80 with the same
    // protocol, so nothing is stored twice.
    const QString mensagem = GravarRespostaEnvio(db, linha, r);
    const bool recebido = r.CodErro == 0 || r.CodErro == 80;
    Registrar(recebido ? TEventoSincronia::Tipo::Enviado : TEventoSincronia::Tipo::Recusado, info, linha,
              r.CodErro, mensagem);
}

void TSincronizador::Consultar(const TBancoInfo& info, const TLinhaProtocolo& linha) {
    const ParamList campos{{QStringLiteral("repres"), QString::number(info.RepresFabrica)},
                           {QStringLiteral("protocolo"), QString::number(linha.Protocolo)}};
    const TRespostaHTTP resposta = FHttp.Post(
        UrlServico(FGateway, CaminhoResultado(linha.Tipo), {{QStringLiteral("sessao"), FSessao}}), campos);
    Aguardar();
    if (!resposta.Sucesso) throw AppError(ErroDaResposta(resposta));
    const TResultadoProtocolo r = LerResultado(resposta.Corpo, linha.Tipo);
    const QString mensagem = GravarResultado(FDm.sqlConn(), linha, r);
    // A negative code means that there is no final result yet, so the server's own text is
    // reported; otherwise it is the message returned by GravarResultado.
    Registrar(r.CodErro < 0 ? TEventoSincronia::Tipo::Pendente : TEventoSincronia::Tipo::Resultado, info,
              linha, r.CodErro, r.CodErro < 0 ? r.Erro : mensagem);
}

void TSincronizador::EnviarAcessos() {
    try {
        const QJsonArray acessos = FDm.ListarAcessos();
        if (acessos.isEmpty()) return;
        // Goes to the gateway set in the configuration, not to a factory's, and carries no
        // session; that is why it can run before any factory is connected.
        const TRespostaHTTP resposta =
            FHttp.Post(UrlServico(FDm.FConfig.VarnixGateway, QStringLiteral("sistema/acessos_mobile")),
                       {{QStringLiteral("acessos"),
                         QString::fromUtf8(QJsonDocument(acessos).toJson(QJsonDocument::Compact))}});
        Aguardar();
        if (!resposta.Sucesso) return;
        QList<qint64> ids;
        // Only the ids listed in the answer are marked as sent. From [{"id":7},{"id":"8"},{}] come
        // 7 and 8; the missing id becomes 0 and is dropped, and an answer that is not a JSON array
        // marks nothing.
        for (const QJsonValue& v : QJsonDocument::fromJson(resposta.Corpo).array()) {
            const qint64 id = v.toObject().value(QLatin1String("id")).toVariant().toLongLong();
            if (id > 0) ids.append(id);
        }
        FDm.MarcarAcessosEnviados(ids);
    } catch (const std::exception&) {
        // The rows stay unsent and go again next round.
    }
}

void TSincronizador::MarcarSincronizando(int fabrica, int valor) {
    SqlQuery(FDm.sqlGerenciador(),
             QStringLiteral("update fabrica set sincronizando = :valor where codigo = :codigo"))
        .bind(QStringLiteral("valor"), valor)
        .bind(QStringLiteral("codigo"), fabrica)
        .exec();
}

void TSincronizador::Registrar(TEventoSincronia::Tipo tipo, const TBancoInfo& info,
                               const TLinhaProtocolo& linha, int codErro, const QString& mensagem) {
    // The callback is optional and runs on the thread of the round, which waits for it to return.
    if (AoRegistrar) AoRegistrar({tipo, info.Banco, linha, codErro, mensagem});
}
