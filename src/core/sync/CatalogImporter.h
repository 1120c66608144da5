#pragma once

#include "SqlStatement.h"
#include "json/JsonView.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// How a member of an element is read and written into its column.
enum class Leitura {
    Texto,         // getString, stored as text
    Inteiro,       // getInt
    Numero,        // getDouble
    NumeroTexto,   // a number given as text, stored as written (refused when no double holds it)
    Booleano,      // getBoolean, stored 1/0
    BooleanoTodos, // getBoolean, stored -1/0 (the "valid for all" flags the pricing compares with -1)
    SimNao,        // "S" = yes, stored 1/0
    SimNaoTodos,   // "S" = yes, stored -1/0
    Data,          // getDateTime, stored "yyyy-mm-dd"
};

// One column filled from one member of an element.
struct Coluna {
    constexpr Coluna(const char* c, const char* m, Leitura l = Leitura::Texto)
        : coluna(c)
        , membro(m)
        , leitura(l) {}
    const char* coluna;
    QLatin1String membro; // measured once, not at every row
    Leitura leitura;
};
using Colunas = std::span<const Coluna>;

// A column set to a fixed SQL value.
struct Fixo {
    const char* coluna;
    const char* valor;
};
using Fixos = std::span<const Fixo>;

// The import routines of the catalogue tables: every element of an update-document array becomes rows of
// the factory database. They run on the catalogue task's own connection, through prepared statements
// bound straight from the document; the caller wraps each step in a transaction.
class CatalogImporter {
public:
    // `RepresLogado`: the code of the logged-in person, for the attended-cities rules.
    CatalogImporter(QSqlDatabase conexao, int RepresLogado);

    // Receives the number of elements handled since the last call (`TarefaInc`).
    std::function<void(int)> TarefaInc;
    // The statement last run, with its values (sent with a failed step).
    const QString& CacheLog() const { return FLog.texto; }
    // Called before every step: forgets the log and whatever was remembered of the tables, since a failed
    // step rolls its rows back.
    void NovoPasso();

    // Code-and-name lookups (cleared by the caller).
    void ImportarTabela(const JsonArrayView& json, const char* Tabela, const char* CampoCod,
                        const char* CampoDesc, bool CampoNome, bool UpdateProgress);
    void ImportarClienteGrupo(const JsonArrayView& json, bool UpdateProgress);
    void ImportarColecoes(const JsonArrayView& json, bool UpdateProgress);
    void ImportarCores(const JsonArrayView& json, bool UpdateProgress);
    void ImportarDepartamentos(const JsonArrayView& json, bool UpdateProgress);
    void ImportarGrupos(const JsonArrayView& json, bool UpdateProgress);
    void ImportarLinhas(const JsonArrayView& json, bool UpdateProgress);
    void ImportarMarcas(const JsonArrayView& json, bool UpdateProgress);
    void ImportarPaises(const JsonArrayView& json, bool UpdateProgress);
    void ImportarRegiao(const JsonArrayView& json, bool UpdateProgress);
    void ImportarSubRegiao(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTipoCliente(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTipoPedido(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTipoCCRepres(const JsonArrayView& json, bool UpdateProgress);
    void ImportarPrioridadePedido(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTipoVisita(const JsonArrayView& json, bool UpdateProgress);

    // Plain appends (cleared by the caller).
    void ImportarConfig(const JsonArrayView& json, bool UpdateProgress);
    void ImportarFilial(const JsonArrayView& json, bool UpdateProgress);
    void ImportarRepresentante(const JsonArrayView& json, bool UpdateProgress);
    void ImportarPreposto(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTransportadora(const JsonArrayView& json, bool UpdateProgress);
    void ImportarPrazosPagamento(const JsonArrayView& json, bool UpdateProgress);

    // Cities and customers.
    void ImportarCidade(const JsonArrayView& json, bool UpdateProgress);
    void ImportarCliente(const JsonArrayView& json, bool UpdateProgress);
    void AtualizarCliente(const JsonArrayView& json, bool UpdateProgress) {
        ImportarCliente(json, UpdateProgress);
    }

    // Products, variants, boxes.
    void ImportarReferencias(const JsonArrayView& json, bool UpdateProgress);
    void AtualizarReferencias(const JsonArrayView& json, bool UpdateProgress);
    void ImportarRanking(const JsonArrayView& json, bool UpdateProgress);
    void ImportarPadronizacao(const JsonArrayView& json, bool UpdateProgress);
    void BloquearPadronizacao(const JsonArrayView& json, bool UpdateProgress);
    void ImportarCaixas(const JsonArrayView& json, bool UpdateProgress);
    void ImportarMateriais(const JsonArrayView& json, bool UpdateProgress);

    // Media rows (the files themselves come afterwards).
    void ImportarDetalhes(const JsonArrayView& json, bool UpdateProgress);
    void ImportarDetalhes360(const JsonArrayView& json, bool UpdateProgress);
    void ImportarMarketing(const JsonArrayView& json, bool UpdateProgress);

    // Price tables and payment terms.
    void ImportarTabelaPrecos(const JsonArrayView& json, bool UpdateProgress);
    void AtualizarTabelaPreco(const JsonArrayView& json, bool UpdateProgress);
    void ImportarTabelaPrazos(const JsonArrayView& json, bool UpdateProgress);
    // Deletes the payment terms of the price tables of `tabelas` (elements of `tabela_precos`); the
    // document's `tabela_prazos` carries them again, and both happen in the same step so that a failure
    // never leaves a table without its terms.
    void LimparPrazosTabelas(const JsonArrayView& tabelas);

    // Detail captions and their markers.
    void RemoverDetalheInfo(const QString& Values);
    void ImportarDetalheInfo(const JsonArrayView& json, bool UpdateProgress);

    // The local code of a product's colour variant, 0 when there is none.
    int CodigoPadronizacao(QByteArrayView produto, QByteArrayView padroniz);

    sqlite3* handle() const { return FHandle; }

private:
    // Counts handled elements (the records of the document's `total`) and hands them to TarefaInc every
    // 1 000 and at the end.
    class Progresso {
    public:
        Progresso(const CatalogImporter& dono, bool ativo)
            : FDono(dono)
            , FAtivo(ativo) {}
        ~Progresso();
        void avancar(int n = 1);

    private:
        const CatalogImporter& FDono;
        bool FAtivo;
        int FPendente = 0;
    };

    // Runs `sql` once per element, bound with the element's columns.
    void GravarTodos(const JsonArrayView& json, const QString& sql, Colunas colunas, bool UpdateProgress);
    struct ComandosDetalhe;
    void ImportarDetalhe(const JsonObjectView& e, ComandosDetalhe& comandos);
    void GravarCabecalhoTabelaPreco(const JsonObjectView& e, bool atualizacao);
    void SubstituirFilhos(int tabela, const JsonObjectView& e, const char* membro, const char* tabelaFilha,
                          Colunas colunas);
    QString configuracao(const QString& grupo, const QString& parametro, const QString& padrao);
    bool modoCidadesAtendidas();

    QSqlDatabase FDb;
    sqlite3* FHandle;
    int FRepresLogado;
    SqlLog FLog;
    // The colour variants' local codes by product, read once per step and kept up to date by the variant
    // import.
    struct Variantes {
        Variantes(); // out of line: clang cannot use the member initialisers inside this class
        int codigo(QByteArrayView produto, QByteArrayView padroniz);
        void lembrar(QByteArrayView produto, QByteArrayView padroniz, int codigo);

    private:
        const std::vector<std::pair<std::string, int>>* doProduto(QByteArrayView produto);
        std::unordered_map<std::string, std::vector<std::pair<std::string, int>>> porProduto;
        std::string FUltimoProduto;
        const std::vector<std::pair<std::string, int>>* FUltimo = nullptr;
    };
    Variantes& variantes();
    std::optional<Variantes> FVariantes;
};

// SQL texts built from the fixed table and column names of the import routines, never from the document:
// "insert into <tabela> (<colunas>, <fixos>) values (?, …, <valores fixos>)", and the same followed by
// "on conflict (<first column>) do update set …" for tables matched by their primary key.
QString SqlInsercao(const char* tabela, Colunas colunas, Fixos fixos = {});
QString SqlUpsert(const char* tabela, Colunas colunas, Fixos fixos = {});
// Binds the columns' members of `e` from parameter `primeiro` on, by their reading rules; returns the next
// index. A number no double holds fails with a message naming the table and column it was meant for.
int VincularColunas(SqlStatement& st, int primeiro, const JsonObjectView& e, Colunas colunas);
// "yyyy-mm-dd", or the zero date "1899-12-30" for an unreadable date.
QByteArray DataBanco(const QDate& data);
