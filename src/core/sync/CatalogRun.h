#pragma once

#include "MediaFiles.h"
#include "WaitLimits.h"
#include "net/ErrorReport.h"
#include "net/Gateway.h"
#include "net/TConfig.h"

#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QFile;
class TdmGlobal;
class TdmServices;
class ProgressView;

// What a catalogue run needs to know of the open factory and the person, read on the main thread when the
// run starts, so that the run itself touches nothing of the screens' state.
struct TDadosAtualizacao {
    TConfig Config;               // the running configuration: gateways, person, version, proxy
    int Fabrica = 0;              // the factory's code (row of `fabrica`)
    QString Banco;                // the factory database, a bare file name in the database folder
    QString Usuario;              // the login (CNPJ), named in the error report
    QString Tipo;                 // the person's kind as the factory list gives it, sent as `tipo`
    int Repres = 0;               // sent as `repres` (TPessoaAtual::RepresCatalogo)
    int Preposto = 0;             // sent as `preposto` (TPessoaAtual::PrepostoCatalogo)
    int RepresLogado = 0;         // the person, for the attended-cities rules
    int Trelvanomist = 0;         // the factory list's value, passed back unchanged
    int Resolucao = 1920;         // the larger side of the display, pixels
    bool ModoBanco = false;       // the factory sends its catalogue as a database file
    int DownloadsSimultaneos = 4; // media files fetched at the same time

    // From the running configuration (copied) and the factory open in `global` (its manager database row).
    static TDadosAtualizacao Atuais(const TConfig& config, const TdmGlobal& global);
    // The `dbindex` of the requests: the database file name without ".db".
    QString DB() const;
};

// One catalogue run on the calling thread, with connections of its own: the incremental update
// (`Incremental`: build, poll, fetch and apply the update document, fetch its media, record the dates) or
// the full download (`Completo`: build, poll and fetch a database file, fetch its videos, swap it in).
// Messages and the progress dialog go to the main thread. The factory's `atualizando` flag is cleared
// whatever way the run ends. `telas`, when there are screens, has its connections closed (on the main
// thread) while a downloaded database is swapped in.
class CatalogRun {
public:
    CatalogRun(TdmServices& servicos, TDadosAtualizacao dados, TdmGlobal* telas);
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
    TdmGlobal* FTelas;
    TGatewayDividido FGateway;
    QString FGatewayUsado;
    QString FSessao;
    WaitLimits FLimites;
    QString FConexao;        // the factory database, this run's own connection
    QString FConexaoBaixado; // the downloaded file while it is checked
    QList<TFalha> FFalhas;   // the steps of this run that failed, reported when it ends
    QList<TFalha> FNotas; // reported with them without failing the run: media files dropped for their names
};

// The entry points of the menu's update action (main thread), for the factory open in `global`. They
// return at once; the run goes on a pool task and drives `PopProgress`, which it closes when done.
// `aoTerminar` runs on the main thread at the end, with true when the catalogue was brought up to date,
// after the factory connection of `global` was reopened; also when the run failed unexpectedly.
void ImportarCatalogo(TdmGlobal& global, TdmServices& servicos, ProgressView* PopProgress,
                      std::function<void(bool)> aoTerminar = {});
void BaixarCatalogo(TdmGlobal& global, TdmServices& servicos, ProgressView* PopProgress,
                    std::function<void(bool)> aoTerminar = {});

// Sets `atualizando` of a factory in the manager database.
void MarcarAtualizando(const QSqlDatabase& gerenciador, int fabrica, bool valor);
