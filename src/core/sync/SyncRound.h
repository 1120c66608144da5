#pragma once

#include "net/uVXNetHTTPRequest.h"
#include "store/udmGlobal.h"
#include "sync/ProtocolRows.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>

class Clock;
class TdmSincronia;

// What became of one protocol row in a round, for whoever watches (the command line prints it).
struct TEventoSincronia {
    enum class Tipo {
        Enviado,    // the send was accepted (CodErro 0, or 80: already received); the result is awaited
        Recusado,   // the send was refused: the record is back with the user
        Resultado,  // the result query was answered with a final code
        Pendente,   // the factory has not processed it yet
        Aguardando, // held back until the factory accepts the customer
        Falha,      // the row was left as it was (request, answer or database failure)
        Ignorada,   // the factory was left out of the round (another live run holds it); `Mensagem` says why
    };
    Tipo Evento = Tipo::Falha;
    QString Banco;
    TLinhaProtocolo Linha;
    int CodErro = 0;
    QString Mensagem;
};

// Waits `milissegundos` on `relogio` in short slices, so that `parar` is honoured within a slice. False
// when it stopped early.
bool Esperar(Clock& relogio, int milissegundos, const std::function<bool()>& parar);

// One round of the background sender over every active factory database, with the data module, clock
// and HTTP client of the thread that runs it. It remembers when each database was last processed, so one
// instance serves every round of its thread.
class TSincronizador {
public:
    // `parar` is asked between rows and before each factory: true ends the round early (shutdown, pause).
    TSincronizador(TdmSincronia& dm, std::function<bool()> parar);

    static inline const int EsperaAposChamadaMs = 1000;
    static inline const int ValidadeSessaoMs = 10 * 60 * 1000;

    std::function<void(const TEventoSincronia&)> AoRegistrar;
    // The command line's single round: every database now, or only the factory of this code.
    bool IgnorarIntervalo = false;
    int SomenteFabrica = 0;

    // The access log, then every active factory database that is due.
    void CheckDatabases();
    // Both passes over the open protocol rows of the database the module is connected to.
    void VerificarBanco(const TBancoInfo& info);
    // Sends the logins not yet sent to the maker; a failure leaves them for the next round.
    void EnviarAcessos();

private:
    // An active factory with its flags as the round read them.
    struct TFabricaAtiva {
        TBancoInfo Info;
        bool Sincronizando = false;
        bool Atualizando = false;
    };
    QList<TFabricaAtiva> FabricasAtivas() const;
    // Why the factory cannot be processed now (a live catalogue update or another sender holds it); a
    // flag that no live run holds is cleared on the way. Empty when the factory is free.
    QString Ocupada(const TFabricaAtiva& fabrica);
    bool Devido(const TBancoInfo& info);
    void ProcessarBanco(TBancoInfo& info);
    void LiberarFabrica(const TBancoInfo& info);
    void ProcessarLinha(const TBancoInfo& info, const TLinhaProtocolo& linha);
    void RenovarSessao();
    void Enviar(const TBancoInfo& info, const TLinhaProtocolo& linha);
    void Consultar(const TBancoInfo& info, const TLinhaProtocolo& linha);
    void MarcarSincronizando(int fabrica, int valor);
    void Registrar(TEventoSincronia::Tipo tipo, const TBancoInfo& info, const TLinhaProtocolo& linha,
                   int codErro, const QString& mensagem);
    void Aguardar() { Esperar(FRelogio, EsperaAposChamadaMs, FParar); }

    TdmSincronia& FDm;
    Clock& FRelogio;
    std::function<bool()> FParar;
    TVXNetHTTPRequest FHttp;
    QMap<QString, TBancoInfo> FBancos; // known databases by file name, with their last round
    QString FGateway;
    QString FSessao;
    QDateTime FSessaoEm;
};
