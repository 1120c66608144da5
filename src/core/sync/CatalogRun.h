#pragma once

#include "MediaFiles.h"
#include "WaitLimits.h"
#include "net/Gateway.h"

#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QFile;
class TConfig;
class TdmServices;
class ProgressView;

// What a catalogue run needs to know of the open factory and the person, read on the main thread when the
// run starts, so that the run itself touches nothing of the screens' state.
struct TDadosAtualizacao {
    int Fabrica = 0;              // the factory's code (row of `fabrica`)
    QString Banco;                // the factory database, a bare file name in the database folder
    QString Tipo;                 // "R", "F", "P" or "G"
    int Repres = 0;               // sent as `repres`: the representative, or the manager for "G"
    int Preposto = 0;             // sent as `preposto`: the sub-agent, 0 for "G"
    int RepresLogado = 0;         // the person, for the attended-cities rules
    int Trelvanomist = 0;         // the factory list's value, passed back unchanged
    int Resolucao = 1920;         // the larger side of the display, pixels
    bool ModoBanco = false;       // the factory sends its catalogue as a database file
    int DownloadsSimultaneos = 4; // media files fetched at the same time

    // From the running configuration and the manager database of dmGlobal.
    static TDadosAtualizacao Atuais(const TConfig& config);
    // The `dbindex` of the requests: the database file name without ".db".
    QString DB() const;
};

// One catalogue run on the calling thread, with connections of its own: the incremental update
// (`Incremental`: build, poll, fetch and apply the update document, fetch its media, record the dates) or
// the full download (`Completo`: build, poll and fetch a database file, fetch its videos, swap it in).
// Messages and the progress dialog go to the main thread. The factory's `atualizando` flag is cleared
// whatever way the run ends.
class CatalogRun {
public:
    CatalogRun(TdmServices& servicos, TDadosAtualizacao dados);
    ~CatalogRun();
    CatalogRun(const CatalogRun&) = delete;
    CatalogRun& operator=(const CatalogRun&) = delete;

    enum class Resultado {
        Atualizado,   // every step and date written
        Incompleto,   // the document was applied with failed steps; dates unchanged
        Interrompido, // no session, no answer, a refusal or a bad file: nothing applied
    };
    Resultado Incremental();
    Resultado Completo();

private:
    void abrirBanco();
    bool abrirSessao();
    ParamList parametros(bool completo);
    std::optional<QByteArray> postar(const QString& script, const ParamList& query, const ParamList& form,
                                     int tempoLimite, bool comProgresso, QFile* destino = nullptr);
    bool sondar(const QUrl& url, const std::function<std::optional<bool>(const QByteArray&)>& pronto);
    bool aguardarAtualizacao();
    bool aguardarBanco(int maximo);
    Resultado aplicar(const QByteArray& texto);
    QList<ArquivoMidia> baixarMidias(const QSqlDatabase& db, const QList<ArquivoMidia>& arquivos,
                                     int totalImagens, const QString& textoVideos);
    void fecharVideosDoBaixado(const QString& temporario);
    bool trocarBanco(const QString& temporario);
    void interromper(const QString& mensagem);
    void concluir();

    TdmServices& FServicos;
    TDadosAtualizacao FDados;
    TGatewayDividido FGateway;
    QString FGatewayUsado;
    QString FSessao;
    WaitLimits FLimites;
    QString FConexao;        // the factory database, this run's own connection
    QString FConexaoBaixado; // the downloaded file while it is checked
};

// The entry points of the menu's update action (main thread). They return at once; the run goes on a pool
// task and drives `PopProgress`, which it closes when done. `aoTerminar` runs on the main thread at the
// end, with true when the catalogue was brought up to date, after the factory connection was reopened.
void ImportarCatalogo(TdmServices& servicos, ProgressView* PopProgress,
                      std::function<void(bool)> aoTerminar = {});
void BaixarCatalogo(TdmServices& servicos, ProgressView* PopProgress,
                    std::function<void(bool)> aoTerminar = {});

// Sets `atualizando` of a factory in the manager database.
void MarcarAtualizando(const QSqlDatabase& gerenciador, int fabrica, bool valor);
// At start-up no update can be running: every factory's flag is cleared.
void ReiniciarAtualizando(const QSqlDatabase& gerenciador);
