/*
 * Builds the JSON document of a catalogue update from a factory's data. A request is first parsed
 * into a PedidoAtualizacao, whose dates, held codes and person then decide which records each
 * builder function sends. The builders write into one shared Montador, which holds the document
 * and the running record count, while two of them also return how many pictures their records
 * bring. MontarDocumentoAtualizacao runs them all and only then adds the sync time and the two
 * totals.
 */
#include "gateway/UpdateDocument.h"

#include "data/BrazilianNames.h"
#include "data/DemoLookupsGenerator.h"
#include "gateway/DocumentElements.h"
#include "gateway/GatewayBasics.h"
#include "gateway/PersonScope.h"

#include <QHash>
#include <QSet>

namespace servers {

namespace {

// These names are both the request parameters and the keys that desde() looks up. A date parameter
// left out of this list is not parsed, so its area would go out whole on every update.
const QStringList ParametrosData = {QStringLiteral("data_cidades"),
                                    QStringLiteral("data_cliente"),
                                    QStringLiteral("data_cliente_atualizar"),
                                    QStringLiteral("data_referencias"),
                                    QStringLiteral("data_referencias_bloqueadas"),
                                    QStringLiteral("data_padronizacao"),
                                    QStringLiteral("data_padronizacao_bloqueada"),
                                    QStringLiteral("data_grades"),
                                    QStringLiteral("data_detalhes"),
                                    QStringLiteral("data_marketing"),
                                    QStringLiteral("data_videos"),
                                    QStringLiteral("data_360"),
                                    QStringLiteral("data_materiais"),
                                    QStringLiteral("data_tabela_preco"),
                                    QStringLiteral("data_tabela_preco_atualizar"),
                                    QStringLiteral("data_tabela_prazo"),
                                    QStringLiteral("data_detalhe_informacao")};

// Empty text gives an empty list and doubled commas are skipped: "12, 15,,20" gives 12, 15 and 20.
// A part holding only spaces is not skipped; it fails the conversion and refuses the whole
// request.
QList<int> listaInteiros(const QString& texto) {
    QList<int> valores;
    for (const QString& parte : texto.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        valores.append(parte.trimmed().toInt(&ok));
        if (!ok) throw HttpError(400, QStringLiteral("not a list of whole numbers: %1").arg(texto));
    }
    return valores;
}

// An invalid date means the device has no earlier import, so everything counts as changed. The
// comparison includes equality: a record changed at 10:00:00 is sent again for a cutoff of
// 10:00:00, because repeating it costs less than missing it.
bool mudou(const QDateTime& alterado, const QDateTime& desde) {
    return !desde.isValid() || alterado >= desde;
}

// Tells whether a variant adds to the picture count; it does not decide whether the variant is
// sent.
bool temFoto(const DemoPadronizacao& p) {
    return (p.bloqueio == QLatin1String("N") || p.bloqueio == QLatin1String("E")) &&
           p.apenasInfo == QLatin1String("0");
}

// Appends elements and keeps the record count.
class Montador {
public:
    // Whoever inserts into the document directly must also add to the total, or the progress count
    // falls short of the records sent.
    QJsonObject documento;
    int total = 0;

    // Converts each item with the given function and inserts the array even when it is empty, so
    // the member is present in the document either way.
    template <typename Lista, typename Funcao>
    void lista(const QString& membro, const Lista& itens, Funcao elemento) {
        QJsonArray array;
        for (const auto& item : itens)
            array.append(elemento(item));
        total += int(array.size());
        documento.insert(membro, array);
    }
    void array(const QString& membro, const QJsonArray& array) {
        total += int(array.size());
        documento.insert(membro, array);
    }
    // For plain code and name tables, where only the two JSON key names differ from one member to
    // the next.
    void codigosNomes(const QString& membro, const QList<DemoCodigoDescricao>& itens,
                      const QString& chaveCodigo, const QString& chaveNome) {
        lista(membro, itens, [&](const DemoCodigoDescricao& i) {
            return Elementos::codigoNome(chaveCodigo, chaveNome, i.codigo, i.descricao);
        });
    }
};

// Brings the code and name pairs into the type that codigosNomes accepts; the name takes the place
// of the description.
QList<DemoCodigoDescricao> comoCodigoDescricao(const QList<DemoCodigoNome>& itens) {
    QList<DemoCodigoDescricao> lista;
    for (const DemoCodigoNome& i : itens)
        lista.append({i.codigo, i.nome});
    return lista;
}

// None of these tables looks at a date, so they go out in every update. Only the representatives
// and their prepostos depend on the person asking.
void cadastrosBasicos(Montador& m, const DemoFactory& f, const PersonScope& pessoa) {
    m.lista(QStringLiteral("config"), f.config, Elementos::config);
    m.array(QStringLiteral("filial"), QJsonArray{Elementos::filial(f.filial)});
    QJsonArray representantes;
    for (int codigo : pessoa.representantes())
        if (const DemoRepresentante* r = f.representante(codigo))
            representantes.append(Elementos::representante(*r));
    m.array(QStringLiteral("representantes"), representantes);
    QJsonArray prepostos;
    for (const DemoPreposto& p : f.prepostos)
        if (pessoa.vePreposto(p)) prepostos.append(Elementos::preposto(p));
    m.array(QStringLiteral("prepostos"), prepostos);
    m.codigosNomes(QStringLiteral("subregiao"), comoCodigoDescricao(SubregioesBrasil()),
                   QStringLiteral("COD_RE"), QStringLiteral("NOME_RE"));
    m.codigosNomes(QStringLiteral("regioes"), comoCodigoDescricao(RegioesBrasil()), QStringLiteral("COD_RE"),
                   QStringLiteral("NOME_RE"));
    m.codigosNomes(QStringLiteral("paises"), f.paises, QStringLiteral("COD_PA"), QStringLiteral("NOME_PA"));
    m.codigosNomes(QStringLiteral("clientesgrupos"), f.clientesGrupos, QStringLiteral("COD_GC"),
                   QStringLiteral("DESC_GC"));
    m.codigosNomes(QStringLiteral("cores"), f.cores, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    m.codigosNomes(QStringLiteral("tipospedido"), f.tiposPedido, QStringLiteral("COD_TP"),
                   QStringLiteral("NOME_TP"));
    m.codigosNomes(QStringLiteral("tiposvisita"), f.tiposVisita, QStringLiteral("COD_VT"),
                   QStringLiteral("DESC_VT"));
    m.codigosNomes(QStringLiteral("tiposcliente"), f.tiposCliente, QStringLiteral("COD_TC"),
                   QStringLiteral("NOME_TC"));
    m.codigosNomes(QStringLiteral("tiposccrepres"), f.tiposCCRepres, QStringLiteral("COD_TC"),
                   QStringLiteral("NOME_TC"));
    m.codigosNomes(QStringLiteral("prioridadespedido"), f.prioridades, QStringLiteral("COD_PR"),
                   QStringLiteral("DESC_PR"));
    m.codigosNomes(QStringLiteral("departamentos"), f.departamentos, QStringLiteral("COD_DP"),
                   QStringLiteral("NOME_DP"));
}

// Holds references only, so it must not outlive the factory, request and scope it was built from.
struct Contexto {
    const DemoFactory& f;
    const PedidoAtualizacao& pedido;
    const PersonScope& pessoa;
};

void cidadesEClientes(Montador& m, const Contexto& c) {
    QJsonArray cidades;
    // Cities carry no change date of their own, so the load date stands for all of them: either
    // the whole list is sent or an empty array. The served-cities filter applies after that.
    if (mudou(DemoDataCarga(), c.pedido.desde(QStringLiteral("data_cidades"))))
        for (const DemoCidade& cidade : CidadesBrasil())
            if (!c.pedido.cidadesAtendidas || c.f.cidadesAtendidas.contains(cidade.codigo))
                cidades.append(Elementos::cidade(cidade));
    m.array(QStringLiteral("cidades"), cidades);
    m.lista(QStringLiteral("transportadoras"), c.f.transportadoras, Elementos::transportadora);

    const QDateTime desdeClientes = c.pedido.desde(QStringLiteral("data_cliente"));
    const QDateTime desdeAtualizar = c.pedido.desde(QStringLiteral("data_cliente_atualizar"));
    // A set, because the lookup runs once for each customer of the factory.
    const QSet<int> lista(c.pedido.listaClientes.begin(), c.pedido.listaClientes.end());
    QJsonArray clientes, atualizar;
    for (const DemoCliente& cliente : c.f.clientes) {
        // The two tests are independent, each with its own date. A customer in the person's scope
        // that the device also holds can enter both arrays, and then counts twice in the total.
        if (c.pessoa.atende(cliente) && mudou(cliente.alterado, desdeClientes))
            clientes.append(Elementos::cliente(cliente));
        // Customers the device holds, changed since: also those now served by someone else.
        if (lista.contains(cliente.codigo) && mudou(cliente.alterado, desdeAtualizar))
            atualizar.append(Elementos::cliente(cliente));
    }
    m.array(QStringLiteral("clientes"), clientes);
    m.array(QStringLiteral("clientes_atualizar"), atualizar);
}

void produtos(Montador& m, const Contexto& c) {
    m.codigosNomes(QStringLiteral("linhas"), c.f.linhas, QStringLiteral("COD_LN"), QStringLiteral("NOME_LN"));
    m.codigosNomes(QStringLiteral("grupos"), c.f.grupos, QStringLiteral("COD_GR"), QStringLiteral("NOME_GR"));
    m.codigosNomes(QStringLiteral("colecoes"), c.f.colecoes, QStringLiteral("COD_CL"),
                   QStringLiteral("NOME_CL"));
    m.codigosNomes(QStringLiteral("marcas"), c.f.marcas, QStringLiteral("COD_MC"), QStringLiteral("NOME_MC"));

    // Two dates over the same products: one product can enter the full list, the blocking list,
    // both or neither. With the first date at 10 May and the second at 1 May, a product changed on
    // 5 May enters only the blocking list.
    const QDateTime desdeProdutos = c.pedido.desde(QStringLiteral("data_referencias"));
    const QDateTime desdeBloqueios = c.pedido.desde(QStringLiteral("data_referencias_bloqueadas"));
    QJsonArray lista, bloqueados;
    for (const DemoProduto& p : c.f.produtos) {
        if (mudou(p.alterado, desdeProdutos)) lista.append(Elementos::produto(p));
        if (mudou(p.alterado, desdeBloqueios)) bloqueados.append(Elementos::produtoBloqueado(p));
    }
    m.array(QStringLiteral("produtos"), lista);
    QJsonArray ranking;
    // The ranking is sent whole, one element for each key of the map.
    for (auto it = c.f.rankingProdutos.constBegin(); it != c.f.rankingProdutos.constEnd(); ++it)
        ranking.append(Elementos::rankingRegiao(it.key(), it.value()));
    m.array(QStringLiteral("rankingprodutos"), ranking);
    m.array(QStringLiteral("produtos_bloqueados"), bloqueados);
}

// Returns the number of pictures among the variants sent, which the caller adds to those of
// midias. Variants filtered out by date add nothing.
int variantes(Montador& m, const Contexto& c) {
    const QDateTime desde = c.pedido.desde(QStringLiteral("data_padronizacao"));
    QJsonArray lista;
    int fotos = 0;
    for (const DemoPadronizacao& p : c.f.padronizacoes)
        if (mudou(p.alterado, desde)) {
            lista.append(Elementos::padronizacao(p));
            fotos += temFoto(p) ? 1 : 0;
        }
    m.array(QStringLiteral("padronizacoes"), lista);
    // Cleared on import: always the whole list.
    m.lista(QStringLiteral("padronizacoes_bloqueadas"), c.f.padronizacoesBloqueadas,
            Elementos::padronizacaoBloqueada);
    QJsonArray caixas;
    // The sizes boxes follow their own date, apart from that of the variants.
    for (const DemoCaixa& caixa : c.f.caixas)
        if (mudou(caixa.alterado, c.pedido.desde(QStringLiteral("data_grades"))))
            caixas.append(Elementos::caixa(caixa));
    m.array(QStringLiteral("grades"), caixas);
    return fotos;
}

// Returns the pictures among the details, marketing items and 360 frames sent. Videos go into the
// document and the record total but not into this count.
int midias(Montador& m, const Contexto& c) {
    int fotos = 0;
    QJsonArray detalhes, videos, frames;
    QHash<int, const DemoDetalhe*> porCodigo;
    for (const DemoDetalhe& d : c.f.detalhes) {
        // Every detail is indexed, even one that is not sent, because a frame may have changed
        // while its detail did not. The pointers refer to elements of the factory's list, so that
        // list must not change during the call.
        porCodigo.insert(d.codigo, &d);
        if (d.tipo == QLatin1String("V")) {
            if (mudou(d.alterado, c.pedido.desde(QStringLiteral("data_videos"))))
                videos.append(Elementos::detalhe(d));
        } else if (mudou(d.alterado, c.pedido.desde(QStringLiteral("data_detalhes")))) {
            detalhes.append(Elementos::detalhe(d));
            ++fotos;
        }
    }
    m.array(QStringLiteral("detalhes"), detalhes);
    QJsonArray imagens, filmes;
    for (const DemoMarketing& item : c.f.marketing)
        if (mudou(item.alterado, c.pedido.desde(QStringLiteral("data_marketing"))))
            (item.tipo == QLatin1String("V") ? filmes : imagens).append(Elementos::marketing(item));
    fotos += int(imagens.size());
    // This member is an object with two arrays, which the helpers of Montador cannot insert, so
    // its records are counted by hand. With 3 images and 2 videos the total grows by 5 and the
    // pictures by 3.
    m.total += int(imagens.size() + filmes.size());
    m.documento.insert(QStringLiteral("marketing"),
                       QJsonObject{{QStringLiteral("imagens"), imagens}, {QStringLiteral("videos"), filmes}});
    m.array(QStringLiteral("videos"), videos);
    for (const DemoFrame360& f : c.f.frames360)
        if (mudou(f.alterado, c.pedido.desde(QStringLiteral("data_360"))))
            if (const DemoDetalhe* d = porCodigo.value(f.detalhe)) frames.append(Elementos::frame360(f, *d));
    fotos += int(frames.size());
    m.array(QStringLiteral("detalhes360"), frames);
    return fotos;
}

// Sends full price tables, headers of tables the device holds, and payment terms. The person's
// scope is checked before either list, so a held table that the person may no longer see gets no
// header.
void precos(Montador& m, const Contexto& c) {
    const QDateTime desde = c.pedido.desde(QStringLiteral("data_tabela_preco"));
    const QDateTime desdeAtualizar = c.pedido.desde(QStringLiteral("data_tabela_preco_atualizar"));
    QJsonArray tabelas, cabecalhos, prazosDasTabelas;
    // Ids of the tables sent in full; it must be complete before the loop over the terms, which
    // may come in any order.
    QSet<int> enviadas;
    for (const DemoTabelaPreco& t : c.f.tabelasPreco) {
        if (!c.pessoa.veTabela(t)) continue;
        if (mudou(t.alterado, desde)) {
            tabelas.append(Elementos::tabelaPreco(t));
            enviadas.insert(t.id);
        }
        // The header has its own date, so a table can go as a header alone, in full, or both ways.
        if (c.pedido.listaTabelas.contains(t.id) && mudou(t.alterado, desdeAtualizar))
            cabecalhos.append(Elementos::cabecalhoTabelaPreco(t));
    }
    // The import deletes the terms of every table it receives: they come again with it.
    for (const DemoTabelaPrazo& tp : c.f.tabelasPrazo)
        if (enviadas.contains(tp.tabelapreco)) prazosDasTabelas.append(Elementos::tabelaPrazo(tp));
    m.array(QStringLiteral("tabela_precos"), tabelas);
    m.array(QStringLiteral("tabelas_precos_atualizar"), cabecalhos);
    m.lista(QStringLiteral("prazos_pagamento"), c.f.prazos, Elementos::prazoPagamento);
    m.array(QStringLiteral("tabela_prazos"), prazosDasTabelas);
}

// Covers the detail information and the materials. The removed codes go as one comma-separated
// string, not an array: codes 4 and 9 give "4,9", and none gives an empty string. They ignore the
// dates and stay out of the total.
void informacoes(Montador& m, const Contexto& c) {
    QStringList removidos;
    for (int codigo : c.f.detalheInfosRemovidos)
        removidos.append(QString::number(codigo));
    m.documento.insert(QStringLiteral("detalhe_informacao_removidos"), removidos.join(','));
    QJsonArray infos;
    for (const DemoDetalheInfo& i : c.f.detalheInfos)
        if (mudou(i.alterado, c.pedido.desde(QStringLiteral("data_detalhe_informacao"))))
            infos.append(Elementos::detalheInfo(i));
    m.array(QStringLiteral("detalhe_informacao"), infos);
    QJsonArray materiais;
    // As with the cities, the load date decides for the whole list of materials.
    if (mudou(DemoDataCarga(), c.pedido.desde(QStringLiteral("data_materiais"))))
        for (const DemoCodigoDescricao& material : c.f.materiais)
            materiais.append(Elementos::codigoNome(QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                                   material.codigo, material.descricao));
    m.array(QStringLiteral("materiais"), materiais);
}

} // namespace

// Dates and lists are checked strictly, but the two person codes are not: text that is not a
// number becomes 0.
PedidoAtualizacao PedidoAtualizacao::fromRequest(const HttpRequest& request) {
    PedidoAtualizacao pedido;
    pedido.tipo = request.param(QStringLiteral("tipo"));
    pedido.repres = request.param(QStringLiteral("repres")).toInt();
    pedido.preposto = request.param(QStringLiteral("preposto")).toInt();
    for (const QString& parametro : ParametrosData) {
        const QString texto = request.param(parametro);
        // An empty parameter leaves no entry, so desde() returns an invalid date and mudou() lets
        // the whole area through.
        if (texto.isEmpty()) continue;
        // The text has no time zone and is read as local time. An impossible day such as 31.02
        // gives an invalid date and is refused.
        const QDateTime data = QDateTime::fromString(texto, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!data.isValid())
            throw HttpError(400,
                            QStringLiteral("%1 is not \"dd.MM.yyyy HH:mm:ss\": %2").arg(parametro, texto));
        pedido.datas.insert(parametro, data);
    }
    pedido.listaClientes = listaInteiros(request.param(QStringLiteral("lista_clientes")));
    pedido.listaTabelas = listaInteiros(request.param(QStringLiteral("lista_tabela_preco")));
    // Only an exact capital S turns the filter on; any other value, or none, sends every city.
    pedido.cidadesAtendidas =
        request.param(QStringLiteral("utilizar_cidades_atendidas")) == QLatin1String("S");
    return pedido;
}

// Each builder writes its own members and reads nothing from the others, so their order is free.
// The totals must come after all of them. The scope and context live here for the length of the
// call, which keeps the references in Contexto valid.
DocumentoAtualizacao MontarDocumentoAtualizacao(const DemoFactory& f, const PedidoAtualizacao& pedido,
                                                const QDateTime& agora) {
    const PersonScope pessoa(f, pedido.tipo, pedido.repres, pedido.preposto);
    const Contexto c{f, pedido, pessoa};
    Montador m;
    cadastrosBasicos(m, f, pessoa);
    cidadesEClientes(m, c);
    produtos(m, c);
    int imagens = variantes(m, c);
    // If the variants bring 40 pictures and the media 12, the document reports 52.
    imagens += midias(m, c);
    precos(m, c);
    informacoes(m, c);
    // The time comes from the caller, so the function reads no clock itself.
    m.documento.insert(QStringLiteral("datasincronia"), DataHoraServidor(agora));
    m.documento.insert(QStringLiteral("total"), m.total);
    m.documento.insert(QStringLiteral("imagens"), imagens);
    return {m.documento, m.total, imagens};
}

} // namespace servers
