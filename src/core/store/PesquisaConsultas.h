#pragma once

#include "store/Database.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The queries behind the search-and-pick dialogs. No widgets here: every statement is fixed text with
// named parameters, and every typed value is bound. Matching of typed text follows one rule everywhere:
// accents removed (RemoverAcentos) and upper case, on both sides.
namespace PesquisaSQL {

// Registers NORMALIZAR(text) = upper case of RemoverAcentos(text) on the connection (idempotent).
void RegistrarNormalizacao(const QSqlDatabase& db);
// The same rule in C++, for filtering rows already listed.
QString Normalizar(const QString& texto);
// "%" + the text with LIKE's wildcards escaped + "%", to match with `like ... escape '\'`.
QString Contendo(const QString& texto);

// A query of a search dialog: its text and the name of the parameter that receives "%" + filter + "%".
struct TConsultaPesquisa {
    QString Sql;
    QString Parametro;
    bool vazia() const { return Sql.isEmpty(); }
};

// The search queries of the data module, each selecting code and name (or description) of its table
// where the name is like the parameter, sorted by it.
extern const TConsultaPesquisa sqlMarcaPesquisa;
extern const TConsultaPesquisa sqlLinhaPesquisa;
extern const TConsultaPesquisa sqlGrupoPesquisa;
extern const TConsultaPesquisa sqlRegiaoPesquisa;
extern const TConsultaPesquisa sqlPaisPesquisa;
extern const TConsultaPesquisa sqlDepartamentoPesquisa;
extern const TConsultaPesquisa sqlCidadePesquisa;   // active cities, "nome_exibir" = city / state
extern const TConsultaPesquisa sqlPrepostoPesquisa; // also :REPRES
extern const TConsultaPesquisa sqlRepresPesquisa;
extern const TConsultaPesquisa sqlTranspPesquisa;
extern const TConsultaPesquisa sqlPadronizPesquisa; // :REF = the product, :PAD = the filter
extern const TConsultaPesquisa sqlRefPesquisa;      // :REF = the filter, :LINHA

// A statement built from fixed pieces and the values to bind.
struct TConsultaMontada {
    QString Sql;
    QVariantMap Valores;
};

// Fills a customer search: every field is optional.
struct TFiltroClientes {
    QString Nome, CNPJ, Codigo, Grupo, Cidade, UF;
    bool ListarBloqueados = false;
    int TabPreco = 0, Preposto = 0, Repres = 0;
    bool NFTriangular = false;
    // From the logged-in person and the factory's settings.
    bool ContaFeira = false;       // the trade-fair account is logged in
    bool SubAgenteLogado = false;  // a sub-agent is logged in
    bool CidadesAtendidas = false; // CADASTRO_CLIENTE / UTILIZAR_CIDADES_ATENDIDAS
    bool TabelaGenerica = false;   // PEDVENDA / EXIBIR_TAB_GENERICA_CLIENTES
};
TConsultaMontada ConsultaClientes(const TFiltroClientes& f);

// Fills an order search.
struct TFiltroPedidos {
    QString Codigo, Numero, NumeroCliente, Cliente;
    QDate EmissaoDe, EmissaoAte;
    QString Situacao;
    int Repres = 0, Preposto = 0;
    bool ContaFeira = false;
    bool ExibirProntaEntrega = false;
    // Copying an order to a customer: only orders whose price table is one of these.
    bool RestringirTabelas = false;
    QList<int> TabelasPermitidas;
};
TConsultaMontada ConsultaPedidos(const TFiltroPedidos& f);

// The catalogue's price tables (no customer yet): valid on the date for the representative, not blocked,
// ready-delivery tables only when asked for. With a customer the order rules apply (ListarTabelasPrecoData).
TConsultaMontada ConsultaTabelasCatalogo(int repLogado, bool prontaEntrega, const QDate& data);

// Released payment terms of a price table; when it has none, every released term.
TConsultaMontada ConsultaPrazosDaTabela(int tabelaPreco);
TConsultaMontada ConsultaPrazosLiberados();

// Runs a statement on the connection with NORMALIZAR available and its values bound.
SqlQuery Executar(const QSqlDatabase& db, const TConsultaMontada& consulta);

} // namespace PesquisaSQL
