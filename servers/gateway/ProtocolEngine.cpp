#include "gateway/ProtocolEngine.h"

#include "OwnCopy.h"
#include "gateway/ProtocolRules.h"
#include "gateway/UploadDocumentReader.h"
#include "http/HttpTypes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace servers {

namespace {

const QStringList Operacoes = {QStringLiteral("INCLUIRPEDIDO"), QStringLiteral("INCLUIRCLIENTE"),
                               QStringLiteral("INCLUIRVISITA"),
                               QStringLiteral("INCLUIRPRONTAENTREGA_MOBILE")};

QJsonObject resultado(int codErro, const QString& erro, const QString& numPV = {}, const QString& codCL = {},
                      const QString& idCV = {}, const QString& chave = {}) {
    return {{QStringLiteral("codErro"), codErro}, {QStringLiteral("erro"), erro},
            {QStringLiteral("NUM_PV"), numPV},    {QStringLiteral("COD_CL"), codCL},
            {QStringLiteral("ID_CV"), idCV},      {QStringLiteral("CHAVE"), chave}};
}

} // namespace

DesfechoForcado DesfechoForcado::fromJson(const QJsonObject& o) {
    DesfechoForcado d;
    d.etapa = o.value(QLatin1String("etapa")).toString(QStringLiteral("resultado"));
    if (d.etapa != QLatin1String("resultado") && d.etapa != QLatin1String("envio"))
        throw HttpError(400, QStringLiteral("etapa must be \"envio\" or \"resultado\""));
    d.operacao = o.value(QLatin1String("operacao")).toString();
    d.codErro = o.value(QLatin1String("codErro")).toInt();
    d.erro = o.value(QLatin1String("erro")).toString();
    d.vezes = o.value(QLatin1String("vezes")).toInt(1);
    return d;
}

ProtocolEngine::ProtocolEngine(WorldStore& world, const ServerClock& clock, int consultasPendentes,
                               QString arquivoEstado)
    : FWorld(world)
    , FClock(clock)
    , FConsultasPendentes(consultasPendentes)
    , FArquivo(std::move(arquivoEstado)) {
    carregar();
}

std::optional<DesfechoForcado> ProtocolEngine::tomarDesfecho(const QString& etapa, const QString& operacao) {
    for (qsizetype i = 0; i < FDesfechos.size(); ++i) {
        DesfechoForcado& d = FDesfechos[i];
        if (d.etapa != etapa || (!d.operacao.isEmpty() && d.operacao != operacao)) continue;
        const DesfechoForcado tomado = d;
        if (d.vezes > 0 && --d.vezes == 0) FDesfechos.removeAt(i);
        return tomado;
    }
    return std::nullopt;
}

ProtocolEngine::RespostaEnvio ProtocolEngine::receber(int fabrica, int repres, const QString& operacao,
                                                      const QString& envio) {
    if (!Operacoes.contains(operacao)) return {1, QStringLiteral("Documento inválido"), 0};
    Protocolo p;
    p.fabrica = fabrica;
    p.repres = repres;
    p.operacao = operacao;
    const auto documento = UploadDocumentReader::lerDocumento(envio);
    if (!documento) return {1, QStringLiteral("Documento inválido"), 0};
    p.documento = *documento;
    p.codigoDocumento = documento->value(QLatin1String("CODIGO")).toInt();

    std::lock_guard lock(FMutex);
    for (const Protocolo& existente : FProtocolos)
        if (existente.fabrica == fabrica && existente.repres == repres && existente.operacao == operacao &&
            existente.codigoDocumento == p.codigoDocumento && existente.estado != Protocolo::Estado::Recusado)
            return {80, QStringLiteral("Protocolo já recebido"), existente.numero};
    if (const auto forcado = tomarDesfecho(QStringLiteral("envio"), operacao)) {
        if (forcado->codErro != 80) return {forcado->codErro, forcado->erro, 0};
        p.numero = FNumeracao.proximoProtocolo++;
        FProtocolos.append(p);
        salvar();
        return {80, forcado->erro.isEmpty() ? QStringLiteral("Protocolo já recebido") : forcado->erro,
                p.numero};
    }
    p.numero = FNumeracao.proximoProtocolo++;
    FProtocolos.append(p);
    salvar();
    return {0, QString(), p.numero};
}

void ProtocolEngine::decidir(Protocolo& p) {
    if (const auto forcado = tomarDesfecho(QStringLiteral("resultado"), p.operacao)) {
        if (forcado->codErro < 0) return; // still being processed
        if (forcado->codErro > 0) {
            p.estado = Protocolo::Estado::Recusado;
            p.codErro = forcado->codErro;
            p.erro = forcado->erro;
            return;
        }
    }
    FWorld.write([&](DemoWorld& w) {
        DemoFactory* f = nullptr;
        for (DemoFactory& candidata : w.fabricas)
            if (candidata.codigo == p.fabrica) f = &candidata;
        if (!f) return;
        if (const auto recusa = RecusaDoDocumento(*f, p)) {
            p.estado = Protocolo::Estado::Recusado;
            p.codErro = recusa->codErro;
            p.erro = recusa->erro;
            return;
        }
        AplicarAceite(*f, p, FNumeracao, FClock.now());
    });
}

QJsonObject ProtocolEngine::consultar(int fabrica, int repres, qint64 numero, const QStringList& operacoes) {
    std::lock_guard lock(FMutex);
    const auto p = std::find_if(FProtocolos.begin(), FProtocolos.end(), [&](const Protocolo& x) {
        return x.numero == numero && x.fabrica == fabrica && x.repres == repres &&
               operacoes.contains(x.operacao);
    });
    if (p == FProtocolos.end()) return resultado(9, QStringLiteral("Protocolo não encontrado"));
    if (p->estado == Protocolo::Estado::Pendente) {
        if (p->consultas++ >= FConsultasPendentes) decidir(*p);
        salvar();
    }
    switch (p->estado) {
    case Protocolo::Estado::Pendente:
        return resultado(-1, QStringLiteral("Em processamento"));
    case Protocolo::Estado::Recusado:
        return resultado(p->codErro, p->erro);
    case Protocolo::Estado::Aceito:
        break;
    }
    return resultado(0, QString(), p->numPV, p->codCL, p->idCV, QString::number(p->codigoDocumento));
}

void ProtocolEngine::forcar(const DesfechoForcado& desfecho) {
    std::lock_guard lock(FMutex);
    FDesfechos.append(desfecho);
}

void ProtocolEngine::setConsultasPendentes(int consultas) {
    std::lock_guard lock(FMutex);
    FConsultasPendentes = consultas;
}

QList<Protocolo> ProtocolEngine::protocolos() const {
    std::lock_guard lock(FMutex);
    return ownCopy(FProtocolos);
}

void ProtocolEngine::reset() {
    std::lock_guard lock(FMutex);
    FProtocolos.clear();
    FDesfechos.clear();
    FNumeracao = Numeracao();
    if (!FArquivo.isEmpty()) QFile::remove(FArquivo);
}

// The accepted uploads are applied again, in order, to the freshly generated world: the numbers they
// received come out the same.
void ProtocolEngine::carregar() {
    QFile arquivo(FArquivo);
    if (FArquivo.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) return;
    const QJsonObject estado = QJsonDocument::fromJson(arquivo.readAll()).object();
    for (const QJsonValue& valor : estado.value(QLatin1String("protocolos")).toArray())
        FProtocolos.append(Protocolo::fromJson(valor.toObject()));
    Numeracao reaplicada;
    FWorld.write([&](DemoWorld& w) {
        for (Protocolo& p : FProtocolos)
            for (DemoFactory& f : w.fabricas)
                if (p.estado == Protocolo::Estado::Aceito && f.codigo == p.fabrica)
                    AplicarAceite(f, p, reaplicada, FClock.now());
    });
    FNumeracao = Numeracao::fromJson(estado.value(QLatin1String("numeracao")).toObject());
}

void ProtocolEngine::salvar() const {
    if (FArquivo.isEmpty()) return;
    QJsonArray lista;
    for (const Protocolo& p : FProtocolos)
        lista.append(p.toJson());
    QSaveFile arquivo(FArquivo);
    if (!arquivo.open(QIODevice::WriteOnly)) return;
    arquivo.write(QJsonDocument(QJsonObject{{QStringLiteral("protocolos"), lista},
                                            {QStringLiteral("numeracao"), FNumeracao.toJson()}})
                      .toJson(QJsonDocument::Compact));
    arquivo.commit();
}

} // namespace servers
