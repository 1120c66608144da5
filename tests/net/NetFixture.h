#pragma once

#include "AmbienteServidores.h"
#include "Esperar.h"
#include "data/DemoData.h"
#include "http/FaultInjector.h"
#include "http/RequestLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The progress dialog an operation drives, as the screens would show it.
struct DialogoGravado : ProgressView {
    QStringList descricoes;
    bool fechado = false;
    double maximo = 0, valor = 0;
    void setDescricao(const QString& t) override { descricoes.append(t); }
    void setContador(const QString&) override {}
    void setPercentual(const QString&) override {}
    double Maximo() const override { return maximo; }
    void setMaximo(double v) override { maximo = v; }
    double Valor() const override { return valor; }
    void setValor(double v) override { valor = v; }
    void Fechar() override { fechado = true; }
};

// What the services showed, instead of dialogs.
struct FeedbackGravado : ServiceFeedback {
    QList<QPair<TTipoMensagem, QString>> mensagens;
    QStringList aguarde;
    int aguardeFechados = 0;
    QList<TBancoOferecido> bancos;

    void Mensagem(TTipoMensagem tipo, const QString& texto) override { mensagens.append({tipo, texto}); }
    void ExibirAguarde(QObject*, const QString& texto) override { aguarde.append(texto); }
    void FecharAguarde(QObject*) override { ++aguardeFechados; }
    void ExibirBancos(const QList<TBancoOferecido>& b) override { bancos = b; }
    QStringList textos() const;
};

// Every client time-out multiplied by `fator` while alive: a hung server then costs milliseconds.
struct TempoReduzido {
    explicit TempoReduzido(double fator);
    ~TempoReduzido();
};

// The test environment with the services module's configuration pointing at factory `Fabrica`, a manual
// clock and recorded messages.
class NetTest : public ::testing::Test {
protected:
    static servers::StandInServers& Servidores() { return ServidoresDeTeste(); }
    void SetUp() override;
    void TearDown() override;

    // A representative's login: a plain one, or one answered with database copies.
    servers::DemoCredential Login(bool oferecendoBancos = false) const;
    // The person as the central service knows it (stamp, factories).
    servers::DemoLogin Pessoa(const QString& cnpj) const;

    // A fault on requests of `onde` whose path ends in `caminho`, `vezes` times (negative: always).
    servers::FaultRule Falha(servers::Listener onde, const QString& caminho, servers::FaultKind tipo,
                             int vezes = -1) const;
    void Falhar(const servers::FaultRule& regra) { Servidores().faults().add(regra); }
    // Requests that reached `onde` with a path ending in `caminho`.
    QList<servers::LoggedRequest> Pedidos(servers::Listener onde, const QString& caminho) const;

    int Fabrica = 0;
    std::shared_ptr<FeedbackGravado> Feedback;
    std::unique_ptr<AmbienteServidores> Ambiente;
    // The environment's parts, by their usual names.
    TempDataRoot* Raiz = nullptr;
    TdmGlobal* Global = nullptr;
    TConfig* Config = nullptr;
    TdmServices* Services = nullptr;
    ManualClock* Relogio = nullptr;
};
