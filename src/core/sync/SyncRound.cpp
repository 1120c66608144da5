#include "SyncRound.h"

#include "app/Clock.h"
#include "net/Gateway.h"
#include "store/Database.h"
#include "sync/udmSincronia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
constexpr int kFatiaEsperaMs = 250;
const QString kPadraoMinutos = QStringLiteral("1");

QString ErroDaResposta(const TRespostaHTTP& resposta) {
    return resposta.Erro.isEmpty() ? QStringLiteral("Falha na comunicação.") : resposta.Erro;
}
} // namespace

bool Esperar(Clock& relogio, int milissegundos, const std::function<bool()>& parar) {
    const QDateTime fim = relogio.now().addMSecs(milissegundos);
    for (qint64 falta = milissegundos; falta > 0; falta = relogio.now().msecsTo(fim)) {
        if (parar && parar()) return false;
        relogio.sleep(int(std::min<qint64>(falta, kFatiaEsperaMs)));
    }
    return !(parar && parar());
}

TSincronizador::TSincronizador(TdmSincronia& dm, std::function<bool()> parar)
    : FDm(dm)
    , FRelogio(dm.Relogio())
    , FParar(std::move(parar))
    , FHttp(dm.FConfig.Proxy()) {}

void TSincronizador::CheckDatabases() {
    EnviarAcessos();
    const QList<TBancoInfo> fabricas = FabricasAtivas();
    for (const TBancoInfo& info : fabricas)
        if (!FBancos.contains(info.Banco)) {
            FBancos.insert(info.Banco, info);
            FBancos[info.Banco].Sincronia = FRelogio.now();
        }
    for (const TBancoInfo& info : fabricas) {
        if (FParar && FParar()) return;
        if (SomenteFabrica != 0 && info.MV != SomenteFabrica) continue;
        TBancoInfo& conhecido = FBancos[info.Banco];
        conhecido.Webservice = info.Webservice;
        conhecido.WebserviceLocal = info.WebserviceLocal;
        conhecido.RepresFabrica = info.RepresFabrica;
        conhecido.Repres = info.Repres;
        conhecido.Tipo = info.Tipo;
        try {
            if (FDm.AtualizarConexao(info.Banco) && Devido(conhecido)) ProcessarBanco(conhecido);
        } catch (const std::exception& e) {
            Registrar(TEventoSincronia::Tipo::Falha, info, {}, 0, QString::fromUtf8(e.what()));
        }
    }
}

QList<TBancoInfo> TSincronizador::FabricasAtivas() const {
    // Factories being updated and those another sender is working on are left for a later round.
    SqlQuery q(
        FDm.sqlGerenciador(),
        QStringLiteral("select distinct codigo, webservice, webservicelocal, caminhobanco, representante, "
                       "codrepresfabrica, tipo from fabrica where coalesce(inativo, 0) = 0 "
                       "and coalesce(atualizando, 0) <> 1 and coalesce(sincronizando, 0) = 0 "
                       "order by codigo"));
    q.exec();
    QList<TBancoInfo> fabricas;
    while (q.next()) {
        TBancoInfo info;
        info.MV = q.value(0).toInt();
        info.Webservice = q.value(1).toString();
        info.WebserviceLocal = q.value(2).toString();
        info.Banco = q.value(3).toString();
        info.Repres = q.value(4).toInt();
        info.RepresFabrica = q.value(5).toInt();
        info.Tipo = q.value(6).toString();
        fabricas.append(info);
    }
    return fabricas;
}

bool TSincronizador::Devido(const TBancoInfo& info) {
    if (IgnorarIntervalo) return true;
    bool ok = false;
    int minutos = FDm.getConfiguracao(QStringLiteral("TRELVA_NOMIST"), QStringLiteral("MINUTOS_SINCRONIA"),
                                      kPadraoMinutos)
                      .toInt(&ok);
    if (!ok) minutos = kPadraoMinutos.toInt();
    return info.Sincronia.secsTo(FRelogio.now()) >= qint64(minutos) * 60;
}

void TSincronizador::ProcessarBanco(TBancoInfo& info) {
    FDm.FConfig.FabricaGateway = info.Webservice;
    FDm.FConfig.FabricaGatewayLocal = info.WebserviceLocal;
    FDm.FConfig.Representante.Codigo = info.RepresFabrica;
    FDm.FConfig.TipoRepres = info.Tipo;
    try {
        VerificarBanco(info);
    } catch (...) {
        MarcarSincronizando(info.MV, 0);
        throw;
    }
    MarcarSincronizando(info.MV, 0);
    info.Sincronia = FRelogio.now();
}

void TSincronizador::VerificarBanco(const TBancoInfo& info) {
    MarcarSincronizando(info.MV, -1);
    FGateway = FDm.FConfig.GatewayUtilizar();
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
        RenovarSessao();
        if (linha.Situacao == QLatin1String("A"))
            Enviar(info, linha);
        else
            Consultar(info, linha);
    } catch (const std::exception& e) {
        Registrar(TEventoSincronia::Tipo::Falha, info, linha, 0, QString::fromUtf8(e.what()));
    }
}

void TSincronizador::RenovarSessao() {
    if (FSessaoEm.isValid() && FSessaoEm.msecsTo(FRelogio.now()) <= ValidadeSessaoMs) return;
    const TRespostaHTTP resposta = FHttp.Get(UrlServico(FGateway, QStringLiteral("sistema/login")));
    Aguardar();
    const QString texto = resposta.Texto();
    if (!resposta.Sucesso || !TextoEntreAspas(texto)) throw AppError(QStringLiteral("Falha ao obter sessão"));
    FSessao = texto.mid(1, texto.size() - 2);
    FSessaoEm = FRelogio.now();
}

void TSincronizador::Enviar(const TBancoInfo& info, const TLinhaProtocolo& linha) {
    const QSqlDatabase db = FDm.sqlConn();
    if (AguardaCliente(db, linha)) {
        AnotarAguardandoCliente(db, linha);
        Registrar(TEventoSincronia::Tipo::Aguardando, info, linha, 0, kNotaAguardandoCliente.trimmed());
        return;
    }
    const ParamList campos{{QStringLiteral("repres"), QString::number(info.RepresFabrica)},
                           {QStringLiteral("operacao"), OperacaoDoTipo(linha.Tipo)},
                           {QStringLiteral("envio"), FDm.Documento(linha)},
                           {QStringLiteral("versao"), FDm.FConfig.VersaoApp}};
    const TRespostaHTTP resposta = FHttp.Post(UrlServico(FGateway, QStringLiteral("protocolo/novoprotocolo"),
                                                         {{QStringLiteral("sessao"), FSessao}}),
                                              campos);
    Aguardar();
    if (!resposta.Sucesso) throw AppError(ErroDaResposta(resposta));
    const TRespostaEnvio r = LerRespostaEnvio(resposta.Corpo);
    // Should the process end here, the row is still "A": the next send is answered 80 with the same
    // protocol, so nothing is stored twice.
    const QString mensagem = GravarRespostaEnvio(db, linha, r);
    Registrar(TEventoSincronia::Tipo::Enviado, info, linha, r.CodErro, mensagem);
}

void TSincronizador::Consultar(const TBancoInfo& info, const TLinhaProtocolo& linha) {
    const ParamList campos{{QStringLiteral("repres"), QString::number(info.RepresFabrica)},
                           {QStringLiteral("protocolo"), QString::number(linha.Protocolo)}};
    const TRespostaHTTP resposta = FHttp.Post(
        UrlServico(FGateway, CaminhoResultado(linha.Tipo), {{QStringLiteral("sessao"), FSessao}}), campos);
    Aguardar();
    if (!resposta.Sucesso) throw AppError(ErroDaResposta(resposta));
    const TResultadoProtocolo r = LerResultado(resposta.Corpo);
    const QString mensagem = GravarResultado(FDm.sqlConn(), linha, r);
    Registrar(r.CodErro < 0 ? TEventoSincronia::Tipo::Pendente : TEventoSincronia::Tipo::Resultado, info,
              linha, r.CodErro, r.CodErro < 0 ? r.Erro : mensagem);
}

void TSincronizador::EnviarAcessos() {
    try {
        const QJsonArray acessos = FDm.ListarAcessos();
        if (acessos.isEmpty()) return;
        const TRespostaHTTP resposta =
            FHttp.Post(UrlServico(FDm.FConfig.VarnixGateway, QStringLiteral("sistema/acessos_mobile")),
                       {{QStringLiteral("acessos"),
                         QString::fromUtf8(QJsonDocument(acessos).toJson(QJsonDocument::Compact))}});
        Aguardar();
        if (!resposta.Sucesso) return;
        QList<qint64> ids;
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
    if (AoRegistrar) AoRegistrar({tipo, info.Banco, linha, codErro, mensagem});
}
