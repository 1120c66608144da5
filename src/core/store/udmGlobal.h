#pragma once

#include "Database.h"
#include "uVXUpdateList.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <memory>

class TSincronia;

enum class TDownloadMode { dmJSON, dmDB };

// One factory database as the synchronisation thread sees it.
struct TBancoInfo {
    int MV = 0;
    QString Webservice;
    QString WebserviceLocal;
    QString Banco;
    int Repres = 0;
    int RepresFabrica = 0;
    QString Tipo;
    QDateTime Sincronia;
};

// The application's local storage on the main thread: the manager database (`sqlGerenciador`) and the
// database of the selected factory (`sqlConn`), settings, cache and deletions.
class TdmGlobal : public QObject {
    Q_OBJECT
public:
    static inline const QString ConexaoGerenciador = QStringLiteral("sqlGerenciador");
    static inline const QString ConexaoFabrica = QStringLiteral("sqlConn");

    // Opens the manager database (creating banco/ when missing) and applies its scripts.
    explicit TdmGlobal(QObject* parent = nullptr);
    ~TdmGlobal() override;

    QSqlDatabase sqlGerenciador() const;
    QSqlDatabase sqlConn() const;

    void AbrirGerenciador();
    // Opens `FBanco` as the factory database and applies its scripts; emits fabricaConectada.
    void AbrirFabrica();
    void FecharConexoes();

    QString getConfiguracao(const QString& Grupo, const QString& Parametro, const QString& Default) const;
    void setConfiguracao(const QString& Grupo, const QString& Parametro, const QString& Valor);
    QString getCache(const QString& Chave, const QString& Default) const;
    void updateCache(const QString& Chave, const QString& Data);
    void removeCache(const QString& Chave);

    static QString DBPath(const QString& FileName);
    TBancoInfo getBancoInfo(const QString& Banco, TBancoInfo info = {}) const;
    int ProximoCodigo(const QString& Tabela, const QString& Coluna) const;
    bool TabelaExiste(const QString& Tabela) const;
    bool TabelaExisteGerenciador(const QString& Tabela) const;
    void ExcluirCliente(int Cliente);
    void ExcluirPedido(int Pedido);
    void LimparTabela(const QString& Nome);
    int ClienteFabrica(int Codigo) const;
    std::unique_ptr<SqlQuery> buscaClienteCNPJ(const QString& CNPJ) const;

    // Compacts the manager database and every active factory database on a background task, leaving both
    // connections closed; `aoTerminar` runs on the main thread with an empty text or the error.
    void Manutencao(std::function<void(const QString& erro)> aoTerminar);

    TSincronia* Sincronia = nullptr;
    std::function<bool()> getSincronizando = [] { return false; };
    // Holds the background sender off (it finishes its row and starts no factory) while databases are
    // compacted, deleted or replaced; the pause ends when the handle is dropped. Installed by the start-up.
    std::function<std::shared_ptr<void>()> PausarSincronia = [] { return std::shared_ptr<void>(); };

    QString FBanco;
    QString SelectedDB;
    int RepresLogin = 0;
    QString Usuario;
    TDownloadMode DownloadMode = TDownloadMode::dmJSON;
    QString FAgrupar = QStringLiteral("-1");

    ResultadoAtualizacao UltimaAtualizacaoGerenciador;
    ResultadoAtualizacao UltimaAtualizacaoFabrica;

Q_SIGNALS:
    // The factory database has just been opened and brought up to date.
    void fabricaConectada();
};

// Deletes every row of a factory table on any connection; `configuracoes` keeps the groups DATABASE and
// PROXY.
void LimparTabela(const QSqlDatabase& db, const QString& Nome);
