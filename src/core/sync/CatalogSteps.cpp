#include "CatalogSteps.h"

#include "CatalogDates.h"

#include "store/Database.h"
#include "store/FalhasDoBanco.h"
#include "store/udmGlobal.h"

#include <optional>
#include <sqlite3.h>

namespace {

using Importacao = void (CatalogImporter::*)(const JsonArrayView&, bool);

bool sempre(const DatasAnteriores&) {
    return true;
}
// The refresh members are read only when their area had been imported before.
bool comDataCliente(const DatasAnteriores& d) {
    return d.cliente;
}
bool comDataTabelaPreco(const DatasAnteriores& d) {
    return d.tabelapreco;
}

struct Passo {
    const char* Metodo;
    const char* limpar; // the table emptied first, or nullptr
    std::function<void(CatalogImporter&, const JsonObjectView&)> importar;
    bool (*aplicavel)(const DatasAnteriores&) = sempre;
};

// A step that imports one member with one routine.
Passo passo(const char* metodo, const char* limpar, const char* membro, Importacao rotina,
            bool (*aplicavel)(const DatasAnteriores&) = sempre) {
    return {metodo, limpar,
            [membro, rotina](CatalogImporter& i, const JsonObjectView& d) {
                (i.*rotina)(d.getJSONArray(QLatin1String(membro)), true);
            },
            aplicavel};
}

const QList<Passo>& passos() {
    using C = CatalogImporter;
    static const QList<Passo> lista = {
        passo("CONFIG", "configuracoes", "config", &C::ImportarConfig),
        passo("FILIAL", "filial", "filial", &C::ImportarFilial),
        passo("REPRESENTANTE", "representante", "representantes", &C::ImportarRepresentante),
        passo("PREPOSTO", "preposto", "prepostos", &C::ImportarPreposto),
        passo("SUBREGIOES", "subregiao", "subregiao", &C::ImportarSubRegiao),
        passo("REGIOES", "regiao", "regioes", &C::ImportarRegiao),
        passo("PAIS", "pais", "paises", &C::ImportarPaises),
        passo("CLIENTEGRUPO", "clientegrupo", "clientesgrupos", &C::ImportarClienteGrupo),
        passo("CORES", "cores", "cores", &C::ImportarCores),
        passo("TIPOPEDIDO", "tipopedido", "tipospedido", &C::ImportarTipoPedido),
        passo("TIPOVISITA", "tipovisita", "tiposvisita", &C::ImportarTipoVisita),
        passo("TIPOCLIENTE", "tipocliente", "tiposcliente", &C::ImportarTipoCliente),
        passo("TIPOCCREPRES", "tipoccrepres", "tiposccrepres", &C::ImportarTipoCCRepres),
        passo("PRIORIDADEPEDIDO", "prioridadepedido", "prioridadespedido", &C::ImportarPrioridadePedido),
        passo("DEPARTAMENTO", "departamento", "departamentos", &C::ImportarDepartamentos),
        passo("CIDADE", nullptr, "cidades", &C::ImportarCidade),
        passo("TRANSPORTADORAS", "transportadora", "transportadoras", &C::ImportarTransportadora),
        passo("CLIENTES", nullptr, "clientes", &C::ImportarCliente),
        passo("CLIENTES_ATUALIZACAO", nullptr, "clientes_atualizar", &C::AtualizarCliente, comDataCliente),
        passo("LINHA", "linha", "linhas", &C::ImportarLinhas),
        passo("GRUPOS_PRODUTO", "grupo", "grupos", &C::ImportarGrupos),
        passo("COLECAO", "colecao", "colecoes", &C::ImportarColecoes),
        passo("MARCAS", "marca", "marcas", &C::ImportarMarcas),
        passo("REFERENCIAS", nullptr, "produtos", &C::ImportarReferencias),
        passo("RANKINGPRODUTO", nullptr, "rankingprodutos", &C::ImportarRanking),
        passo("REFERENCIAS_ATUALIZAR", nullptr, "produtos_bloqueados", &C::AtualizarReferencias),
        passo("PADRONIZACOES", nullptr, "padronizacoes", &C::ImportarPadronizacao),
        passo("PADRONIZACOES_BLOQUEADAS", "padronizacaobloqueado", "padronizacoes_bloqueadas",
              &C::BloquearPadronizacao),
        passo("CAIXAS", nullptr, "grades", &C::ImportarCaixas),
        passo("DETALHES", nullptr, "detalhes", &C::ImportarDetalhes),
        {"MARKETING", nullptr,
         [](C& i, const JsonObjectView& d) {
             const JsonObjectView marketing = d.getJSONObject(QLatin1String("marketing"));
             i.ImportarMarketing(marketing.getJSONArray(QLatin1String("imagens")), false);
             i.ImportarMarketing(marketing.getJSONArray(QLatin1String("videos")), false);
         }},
        passo("VIDEOS", nullptr, "videos", &C::ImportarDetalhes),
        passo("DETALHE360", nullptr, "detalhes360", &C::ImportarDetalhes360),
        passo("TABELA_PRECO", nullptr, "tabela_precos", &C::ImportarTabelaPrecos),
        passo("TABELAS_PRECO_ATUALIZACAO", nullptr, "tabelas_precos_atualizar", &C::AtualizarTabelaPreco,
              comDataTabelaPreco),
        passo("PRAZO_PAGAMENTO", "prazopagamento", "prazos_pagamento", &C::ImportarPrazosPagamento),
        {"TABELA_PRAZO", nullptr,
         [](C& i, const JsonObjectView& d) {
             i.LimparPrazosTabelas(d.getJSONArray(QLatin1String("tabela_precos")));
             i.ImportarTabelaPrazos(d.getJSONArray(QLatin1String("tabela_prazos")), true);
         }},
        {"DETALHEINFO_REMOVIDO", nullptr,
         [](C& i, const JsonObjectView& d) {
             const QString removidos = d.getString(QLatin1String("detalhe_informacao_removidos"));
             if (!removidos.isEmpty()) i.RemoverDetalheInfo(removidos);
             i.ImportarDetalheInfo(d.getJSONArray(QLatin1String("detalhe_informacao")), true);
         }},
        // The document may carry the materials; an older server does not send them.
        {"MATERIAIS", nullptr,
         [](C& i, const JsonObjectView& d) {
             if (d.has(QLatin1String("materiais")))
                 i.ImportarMateriais(d.getJSONArray(QLatin1String("materiais")), true);
         }},
    };
    return lista;
}

} // namespace

namespace {
// Savepoints frame the steps; they are the frame, not statements of the import, so no fault is injected
// there.
void controle(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throw ErroSqlite(QString::fromUtf8(sqlite3_errmsg(db)), rc);
}

// A full disk or a damaged file is no failure of one step: it ends the whole document (SQLite may already
// have rolled the transaction back, savepoints and all), and its error goes to the caller.
void seDoArquivo(const AppError& e) {
    if (FalhaDoArquivo(e)) throw dynamic_cast<const ErroSqlite&>(e);
}

std::optional<QString> executarPasso(CatalogImporter& importador, const QSqlDatabase& db, const Passo& p,
                                     const JsonObjectView& documento) {
    try {
        if (p.limpar) LimparTabela(db, QLatin1String(p.limpar));
        p.importar(importador, documento);
        return std::nullopt;
    } catch (const AppError& e) {
        seDoArquivo(e);
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
} // namespace

// One transaction for the whole document, one savepoint per step: a failed step is rolled back alone, and a
// run cut short (a kill, a crash) leaves the database as it was before the document, ATUALIZADO included.
// One commit also spares the dozens of disk syncs that a transaction per step costs.
QList<FalhaPasso> AplicarDocumento(CatalogImporter& importador, const QSqlDatabase& db,
                                   const JsonObjectView& documento, const DatasAnteriores& datas) {
    QList<FalhaPasso> falhas;
    sqlite3* h = importador.handle();
    Transacao transacao(db);
    try {
        AlterarAtualizado(db, false);
    } catch (const AppError& e) {
        seDoArquivo(e);
        return {{QStringLiteral("CATALOGO"), e.mensagem(), QString()}};
    }
    for (const Passo& p : passos()) {
        if (!p.aplicavel(datas)) continue;
        importador.NovoPasso();
        controle(h, "savepoint passo");
        if (const auto erro = executarPasso(importador, db, p, documento)) {
            controle(h, "rollback to passo");
            falhas.append({QLatin1String(p.Metodo), *erro, importador.CacheLog()});
        }
        controle(h, "release passo");
    }
    try {
        transacao.commit();
    } catch (const AppError& e) {
        seDoArquivo(e);
        falhas.append({QStringLiteral("CATALOGO"), e.mensagem(), QString()});
    }
    return falhas;
}
