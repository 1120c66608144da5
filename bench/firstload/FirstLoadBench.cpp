// A representative's first load of a factory from the stand-in servers running in this process: the update
// document, then every picture, detail, 360-degree frame and video of the demo catalogue. Each load runs
// with one and with four concurrent downloads, on the bare loopback and with 50 ms added to every media
// request (the servers' `delay` fault, about a mobile link's round trip).
//
// The polls of the document's build go through a clock that does not sleep: the stand-in builds at once, and
// the two seconds between polls would hide what is measured. CPU time is the whole process's, the servers'
// threads included.
#include "StandInServers.h"
#include "app/Clock.h"
#include "app/Formatos.h"
#include "http/FaultInjector.h"
#include "http/RequestLog.h"
#include "login/LoginSession.h"
#include "net/ServiceFeedback.h"
#include "net/TConfig.h"
#include "net/uDmServices.h"
#include "store/udmGlobal.h"
#include "sync/CatalogRun.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

constexpr int kFabrica = 47;
constexpr int kAtrasoMs = 50;

struct Medida {
    double segundos = 0;
    double cpu = 0;
    int arquivos = 0;
};
// By catalogue, concurrent downloads and delay.
std::map<std::tuple<QString, int, int>, Medida> gMedidas;

double segundosCpu() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

class SemDialogo : public ProgressView {
public:
    void setDescricao(const QString&) override {}
    void setContador(const QString&) override {}
    void setPercentual(const QString&) override {}
    double Maximo() const override { return FMaximo; }
    void setMaximo(double v) override { FMaximo = v; }
    double Valor() const override { return FValor; }
    void setValor(double v) override { FValor = v; }
    void Fechar() override {}

private:
    double FMaximo = 0, FValor = 0;
};

// Any message of a first load that goes well is a failure.
class Mensagens : public ServiceFeedback {
public:
    void Mensagem(TTipoMensagem, const QString& texto) override { textos.append(texto); }
    QStringList textos;
};

servers::StandInServers& servidores(const QString& tamanho) {
    static std::map<QString, std::unique_ptr<servers::StandInServers>> porTamanho;
    auto& s = porTamanho[tamanho];
    if (!s) {
        servers::ServerOptions opcoes = servers::ServerOptions::fromEnvironment();
        servers::DemoSize::parse(tamanho, opcoes.tamanho);
        s = std::make_unique<servers::StandInServers>(opcoes);
        s->start();
    }
    return *s;
}

// One first load into a fresh data root; the measure covers the update action alone (login excluded).
Medida primeiraCarga(servers::StandInServers& s, int simultaneos, QString& erro) {
    QTemporaryDir raiz;
    qputenv("TRELVANOMIST_ROOT", raiz.path().toUtf8());
    qputenv("TRELVANOMIST_CENTRAL_URL", s.centralUrl().toUtf8());
    qputenv("TRELVANOMIST_PARALLEL_DOWNLOADS", QByteArray::number(simultaneos));
    auto mensagens = std::make_shared<Mensagens>();
    ServiceFeedback::install(mensagens);
    Clock::install(std::make_shared<ManualClock>());

    Medida medida;
    {
        TdmGlobal global;
        TConfig config;
        config.FabricaGateway = s.gatewayUrl(kFabrica);
        TdmServices services(config);
        LoginSession sessao(global, services, config);
        const QList<servers::DemoCredential> logins = s.logins();
        const auto login = std::find_if(logins.cbegin(), logins.cend(), [](const servers::DemoCredential& c) {
            return c.tipo == "R" && !c.copias;
        });
        QEventLoop espera;
        bool atualizado = false;
        sessao.Login(login->cnpj, login->senha);
        sessao.AtualizarUsuario(login->cnpj, login->senha, [&](bool) { espera.quit(); });
        espera.exec();
        sessao.RecarregarFabricas();
        if (!sessao.SelecionarFabrica(QString::number(kFabrica))) {
            erro = QStringLiteral("fábrica %1 não abriu").arg(kFabrica);
            return {};
        }
        config.Representante.Codigo = sessao.FabricaAtual().CodRepresFabrica;

        s.requestLog().clear();
        SemDialogo dialogo;
        QElapsedTimer relogio;
        relogio.start();
        const double cpu = segundosCpu();
        ImportarCatalogo(global, services, &dialogo, [&](bool ok) {
            atualizado = ok;
            espera.quit();
        });
        espera.exec();
        medida = {relogio.nsecsElapsed() / 1e9, segundosCpu() - cpu,
                  int(s.requestLog().matching(QStringLiteral("arquivos/download.php")).size())};
        if (!atualizado || !mensagens->textos.isEmpty()) erro = mensagens->textos.join(QStringLiteral("; "));
    }
    ServiceFeedback::install(nullptr);
    Clock::install(nullptr);
    return medida;
}

void BM_PrimeiraCarga(benchmark::State& state, const QString& tamanho) {
    const int simultaneos = int(state.range(0));
    const int atraso = int(state.range(1));
    servers::StandInServers& s = servidores(tamanho);
    s.faults().clear();
    if (atraso > 0) {
        servers::FaultRule regra; // on both gateways: the run takes the local one when it answers
        regra.pathPattern = QStringLiteral("arquivos/download\\.php$");
        regra.kind = servers::FaultKind::Delay;
        regra.delayMs = atraso;
        regra.times = -1;
        s.faults().add(regra);
    }
    for (auto _ : state) {
        QString erro;
        const Medida m = primeiraCarga(s, simultaneos, erro);
        if (!erro.isEmpty()) {
            state.SkipWithError(erro.toUtf8().constData());
            break;
        }
        state.SetIterationTime(m.segundos);
        state.counters["cpu_s"] = m.cpu;
        state.counters["arquivos"] = m.arquivos;
        gMedidas[{tamanho, simultaneos, atraso}] = m;
    }
    s.faults().clear();
}

void registrar(const char* nome, const QString& tamanho) {
    benchmark::RegisterBenchmark(nome, BM_PrimeiraCarga, tamanho)
        ->ArgsProduct({{1, 4}, {0, kAtrasoMs}})
        ->ArgNames({"downloads", "atraso_ms"})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void resumo(const QStringList& tamanhos) {
    std::printf("\n%-10s %9s %9s %7s %9s %9s %11s\n", "catálogo", "atraso", "downloads", "relógio", "CPU",
                "rel./CPU", "1 / 4 (rel.)");
    for (const QString& tamanho : tamanhos)
        for (const int atraso : {0, kAtrasoMs})
            for (const int simultaneos : {1, 4}) {
                const Medida& m = gMedidas[{tamanho, simultaneos, atraso}];
                const Medida& um = gMedidas[{tamanho, 1, atraso}];
                std::printf("%-10s %6d ms %9d %6.2f s %7.2f s %9.2f %11s\n", qPrintable(tamanho), atraso,
                            simultaneos, m.segundos, m.cpu, m.cpu > 0 ? m.segundos / m.cpu : 0.0,
                            simultaneos == 4 && m.segundos > 0
                                ? qPrintable(QString::number(um.segundos / m.segundos, 'f', 2))
                                : "");
            }
    std::printf(
        "Metas: sem atraso, relógio <= 3x CPU; com %d ms, 4 downloads ao menos 3x mais rápidos que 1.\n",
        kAtrasoMs);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ConfigurarFormatos();
    const QStringList tamanhos = {QStringLiteral("small"), QStringLiteral("100")};
    // One load of each catalogue first, so that every measured load finds the servers' pictures drawn.
    for (const QString& tamanho : tamanhos) {
        QString erro;
        primeiraCarga(servidores(tamanho), 4, erro);
    }
    registrar("BM_PrimeiraCarga/pequeno", tamanhos[0]);
    registrar("BM_PrimeiraCarga/medio", tamanhos[1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resumo(tamanhos);
    return 0;
}
