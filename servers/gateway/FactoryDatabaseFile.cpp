/*
 * Builds a database file holding the factory data that one person may see and returns its bytes
 * with the number of rows written. GerarBancoFabrica opens a new database in a temporary folder,
 * applies the schema, then has an Escritor fill the tables group by group inside one transaction
 * before the file is read back into memory. Rows go in through Insercao, which adds to one shared
 * counter, and the PersonScope decides which representatives, agents, customers and price tables
 * are included. The tables must exist before the first insert is prepared, and the connection is
 * closed before the file is read. ContarRegistrosBanco works out a count from the same data
 * without a database.
 */
#include "gateway/FactoryDatabaseFile.h"

#include "data/BrazilianNames.h"
#include "gateway/GatewayBasics.h"
#include "store/Database.h"
#include "store/uVXUpdateList.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace servers {

namespace {

// One prepared INSERT reused for every row of a table; table and column names come from this file only.
class Insercao {
public:
    // Builds one placeholder per column, so three columns grupo, parametro and valor give "INSERT
    // INTO configuracoes (grupo,parametro,valor) VALUES (?,?,?)". A missing table or a misspelt
    // column already fails here, at prepare, and the exception text starts with the table name.
    Insercao(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas, int& contador)
        : FQuery(db)
        , FContador(contador) {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabela, colunas.join(','), marcas.join(','));
        if (!FQuery.prepare(sql))
            throw std::runtime_error(
                QString(tabela + QStringLiteral(": ") + FQuery.lastError().text()).toStdString());
    }
    // Binds by position, so the list must have the same length and order as the columns given to
    // the constructor. The counter goes up only after the row was accepted; a failed row throws,
    // which ends the whole build.
    void operator()(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i)
            FQuery.bindValue(i, valores.at(i));
        if (!FQuery.exec()) throw std::runtime_error(FQuery.lastError().text().toStdString());
        ++FContador;
    }

private:
    QSqlQuery FQuery;
    // Refers to the caller's total, so inserts into different tables all add to the same number;
    // it must outlive this object.
    int& FContador;
};

// An invalid date becomes NULL rather than an empty text; 5 March 2024 becomes "2024-03-05". This
// form sorts correctly as text, unlike the "dd.MM.yyyy" used in the JSON elements.
QVariant dataIso(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}
QVariant nulo() {
    return QVariant();
}
int verdade(bool b) {
    return b ? 1 : 0;
}
// `todosrepres`/`todosclientes` keep true as -1: that is what the price rules compare with.
int verdadeMenosUm(bool b) {
    return b ? -1 : 0;
}

// Decides whether a picture is drawn for a variant: bloqueio must be "N" or "E" and apenasInfo
// must be "0". Other variants still get their row, with NULL in the picture columns.
bool temFoto(const DemoPadronizacao& p) {
    return (p.bloqueio == QLatin1String("N") || p.bloqueio == QLatin1String("E")) &&
           p.apenasInfo == QLatin1String("0");
}

// The areas that receive a date in the table atualizacao. They are not simply the tables filled
// here: "videos" and "clientesatualizar", for example, have an entry but no insert of that name.
const QStringList& AreasAtualizacao() {
    static const QStringList areas = {QStringLiteral("cidade"),
                                      QStringLiteral("cliente"),
                                      QStringLiteral("clientesatualizar"),
                                      QStringLiteral("referencia"),
                                      QStringLiteral("referencia_bloqueado"),
                                      QStringLiteral("padronizacao"),
                                      QStringLiteral("padronizacao_bloqueio"),
                                      QStringLiteral("referenciacaixa"),
                                      QStringLiteral("padronizacaodetalhe"),
                                      QStringLiteral("marketing"),
                                      QStringLiteral("videos"),
                                      QStringLiteral("detalhe360"),
                                      QStringLiteral("materiais"),
                                      QStringLiteral("tabelapreco"),
                                      QStringLiteral("tabelaprecoatualizar"),
                                      QStringLiteral("detalhe_informacao")};
    return areas;
}

// Writes the tables over one open connection. What the person may see is filtered through FPessoa,
// while products, variants, media and payment terms go in complete. Foreign values are taken from
// the factory data in memory, never read back from the database.
class Escritor {
public:
    Escritor(const QSqlDatabase& db, const DemoFactory& f, const PersonScope& pessoa, MediaStore& media)
        : FDb(db)
        , FF(f)
        , FPessoa(pessoa)
        , FMedia(media) {}

    // Total of rows written by all methods so far; it is complete only after the last of them has
    // run.
    int registros = 0;

    // Writes the settings, the people and the plain code lists, then stamps each update area with
    // the same moment `agora`, so that they all start from one common date.
    void cadastros(const QDateTime& agora) {
        Insercao config(FDb, "configuracoes", {"grupo", "parametro", "valor"}, registros);
        for (const DemoConfig& c : FF.config)
            config({c.grupo, c.parametro, c.valor});
        // Without this the menu refuses orders, and a lone row would make the next update download again.
        config({QStringLiteral("DATABASE"), QStringLiteral("ATUALIZADO"), QStringLiteral("S")});
        Insercao filial(FDb, "filial",
                        {"id", "nome", "endereco", "cnpj", "numero", "bairro", "fone", "inscricao", "uf",
                         "cidade", "cep"},
                        registros);
        const DemoFilial& fi = FF.filial;
        // The single branch has the fixed id 1.
        filial({1, fi.nome, fi.endereco, fi.cnpj, fi.numero, fi.bairro, fi.fone, fi.inscricao, fi.uf,
                fi.cidade, fi.cep});
        Insercao representante(FDb, "representante",
                               {"codigo", "nome", "cnpj", "comissfat", "comissrec", "endereco", "numero",
                                "complemento", "bairro", "fone", "cidade", "cep", "uf", "inscricao"},
                               registros);
        // The person's codes are looked up in the factory data; a code without a representative
        // there gives no row.
        for (int codigo : FPessoa.representantes())
            if (const DemoRepresentante* r = FF.representante(codigo))
                representante({r->codigo, r->nome, r->cnpj, r->comissfat, r->comissrec, r->rua, r->numero,
                               r->complemento, r->bairro, r->fone, r->cidade, r->cep, r->uf, r->inscricao});
        Insercao preposto(FDb, "preposto",
                          {"codigo", "nome", "cnpj", "representante", "comissfat", "comissrec"}, registros);
        for (const DemoPreposto& p : FF.prepostos)
            if (FPessoa.vePreposto(p))
                preposto({p.codigo, p.nome, p.cnpj, p.representante, p.comissfat, p.comissrec});
        // These two lists carry their text in `nome`, the ones below in `descricao`, hence two
        // helpers. The column name is passed separately because it differs from table to table,
        // even where the source field is the same.
        codigosNomes("subregiao", "nome", SubregioesBrasil());
        codigosNomes("regiao", "nome", RegioesBrasil());
        codigosDescricoes("pais", "nome", FF.paises);
        codigosDescricoes("clientegrupo", "nome", FF.clientesGrupos);
        codigosDescricoes("cores", "descricao", FF.cores);
        codigosDescricoes("tipopedido", "descricao", FF.tiposPedido);
        codigosDescricoes("tipovisita", "descricao", FF.tiposVisita);
        codigosDescricoes("tipocliente", "descricao", FF.tiposCliente);
        codigosDescricoes("tipoccrepres", "descricao", FF.tiposCCRepres);
        codigosDescricoes("prioridadepedido", "descricao", FF.prioridades);
        codigosDescricoes("departamento", "nome", FF.departamentos);
        codigosDescricoes("linha", "descricao", FF.linhas);
        codigosDescricoes("grupo", "descricao", FF.grupos);
        codigosDescricoes("colecao", "descricao", FF.colecoes);
        codigosDescricoes("marca", "descricao", FF.marcas);
        codigosDescricoes("materiais", "descricao", FF.materiais);
        Insercao cidade(FDb, "cidade", {"codigo", "nome", "uf", "regiao", "subregiao", "inativo"}, registros);
        for (const DemoCidade& c : CidadesBrasil())
            cidade({c.codigo, c.nome, c.uf, c.regiao, c.subregiao, 0});
        Insercao transportadora(FDb, "transportadora",
                                {"codigo", "cnpj", "nome", "cidade", "rua", "bairro", "uf"}, registros);
        for (const DemoTransportadora& t : FF.transportadoras)
            transportadora({t.codigo, t.cnpj, t.nome, t.cidade, t.rua, t.bairro, t.uf});
        Insercao atualizacao(FDb, "atualizacao", {"tabela", "dataatualizacao"}, registros);
        for (const QString& area : AreasAtualizacao())
            atualizacao({area, DataHoraServidor(agora)});
    }

    // Writes the person's customers with their addresses and contacts. The child rows point to the
    // customer's row number in this file, not to the factory code, which is stored in
    // codigofabrica.
    void clientes() {
        Insercao cliente(FDb, "cliente",
                         {"codigofabrica",
                          "nome",
                          "lcred",
                          "preposto",
                          "tipofrete",
                          "datacadastro",
                          "fantasia",
                          "datafundacao",
                          "cnpj",
                          "ie",
                          "regimetributario",
                          "fone",
                          "fax",
                          "tipo",
                          "grupo",
                          "suframainscricao",
                          "suframavalidade",
                          "homepage",
                          "email",
                          "bloqueado",
                          "marca",
                          "representante",
                          "regiao",
                          "latitude",
                          "longitude",
                          "obsrepres",
                          "situacao",
                          "bloq"},
                         registros);
        Insercao endereco(
            FDb, "clienteendereco",
            {"rua", "bairro", "cidade", "cep", "tipo", "numero", "complemento", "cliente", "uf", "pais"},
            registros);
        Insercao contato(FDb, "clientecontato",
                         {"departamento", "email", "contato", "fone", "enviarnf", "cliente"}, registros);
        int local = 0;
        for (const DemoCliente& c : FF.clientes) {
            // The filter has to come before the count: if the second of three customers is
            // skipped, the third is inserted as row 2 and its addresses and contacts must carry 2.
            if (!FPessoa.atende(c)) continue;
            ++local; // the table's own key: rows are inserted in order into an empty table
            // A preposto of 0 or less means none and is stored as NULL. The text in `bloq` is
            // stored twice: as 1 or 0 in bloqueado, where only "S" gives 1, and unchanged in the
            // last column.
            cliente({c.codigo,
                     c.nome,
                     0,
                     c.preposto > 0 ? QVariant(c.preposto) : nulo(),
                     c.tipofrete,
                     dataIso(c.cadastro),
                     c.fantasia,
                     dataIso(c.fundacao),
                     c.cnpj,
                     c.ie,
                     c.regime,
                     c.fone,
                     c.fax,
                     c.tipo,
                     c.grupo,
                     c.inscricaoSuframa,
                     dataIso(c.validadeSuframa),
                     c.homepage,
                     c.email,
                     verdade(c.bloq == QLatin1String("S")),
                     c.marca,
                     c.representante,
                     c.regiao,
                     c.latitude,
                     c.longitude,
                     c.obs,
                     QStringLiteral("R"),
                     c.bloq});
            for (const DemoEndereco& e : c.enderecos)
                endereco(
                    {e.rua, e.bairro, e.cidade, e.cep, e.tipo, e.numero, e.complemento, local, e.uf, e.pais});
            for (const DemoContato& k : c.contatos)
                contato({k.departamento, k.email, k.contato, k.telefone, verdade(k.enviarNF), local});
        }
    }

    // The batch's pictures, drawn and encoded on every core.
    std::vector<PictureSet> desenhar(const QList<DemoPadronizacao>& lote) {
        std::vector<PictureSet> fotos(lote.size());
        // hardware_concurrency may return 0 when the number is unknown; without the lower bound no
        // task would start and the step of the loop below would be 0.
        const qsizetype nucleos = std::max(1u, std::thread::hardware_concurrency());
        // Declared after `fotos` and `nucleos` on purpose: if an exception leaves this method, the
        // futures are destroyed first and wait for their threads, which still use those variables
        // by reference.
        std::vector<std::future<void>> tarefas;
        for (qsizetype primeira = 0; primeira < nucleos; ++primeira)
            tarefas.push_back(std::async(std::launch::async, [&, primeira] {
                // Each task takes every nucleos-th variant: with 4 cores, task 1 handles 1, 5, 9
                // and so on up to 61 in a batch of 64. No two tasks write the same slot, so the
                // vector needs no lock.
                for (qsizetype i = primeira; i < lote.size(); i += nucleos) {
                    const DemoPadronizacao& p = lote.at(i);
                    if (temFoto(p)) fotos[size_t(i)] = FMedia.variante(FF, p.id).value_or(PictureSet{});
                }
            }));
        // get() waits for the task and rethrows an exception raised in it, so a failed drawing
        // stops the build here.
        for (std::future<void>& t : tarefas)
            t.get();
        return fotos;
    }

    // Writes products, rankings, variants with their pictures, blocked sizes and boxes. Only the
    // drawing runs in parallel; the inserts stay on the calling thread, which owns the database
    // connection.
    void catalogo() {
        Insercao referencia(FDb, "referencia",
                            {"referencia", "unitario", "marca", "un", "cxcolet", "linha", "grupo", "colecao",
                             "bloqueado", "emlinha", "taminicial", "tamfinal", "tamanho", "descricao",
                             "grade", "gradepadrao", "nome", "buscargrpadraopedido", "travargradepedido"},
                            registros);
        // The sizes are stored three ways: 34, 35, 36 give taminicial "34", tamfinal "36" and
        // tamanho "34 35 36". With no sizes, value(0) and value(-1) both return an empty text
        // instead of reading outside the list. A bloqueado text that is not a number becomes 0.
        for (const DemoProduto& p : FF.produtos)
            referencia({p.referencia, 0, p.marca, p.un, p.cxcolet, p.linha, p.grupo, p.colecao,
                        p.bloqueado.toInt(), p.emlinha, p.tamanhos.value(0),
                        p.tamanhos.value(p.tamanhos.size() - 1), p.tamanhos.join(' '), p.descricao, p.grade,
                        p.gradepadrao, p.nome, verdade(p.buscarGradePadrao), verdade(p.travarGrade)});
        Insercao ranking(FDb, "rankingproduto", {"regiao", "rank", "produto"}, registros);
        // The position in each region's list is the rank, counted from 1, so the order of the list
        // must be kept.
        for (auto it = FF.rankingProdutos.constBegin(); it != FF.rankingProdutos.constEnd(); ++it)
            for (int i = 0; i < it.value().size(); ++i)
                ranking({it.key(), i + 1, it.value().at(i)});
        Insercao padronizacao(FDb, "padronizacao",
                              {"codigo", "ativo", "descricao", "produto", "imagem", "bloqueio", "padroniz",
                               "thumb", "thumb_med", "personalizavel", "personalizacoes"},
                              registros);
        // Drawing and encoding pictures is the slow part: a batch at a time on every core.
        constexpr qsizetype Lote = 64;
        // mid() shortens the last batch by itself: 150 variants give batches of 64, 64 and 22.
        // Batches also limit memory, since the encoded pictures of one batch are released before
        // the next is drawn.
        for (qsizetype inicio = 0; inicio < FF.padronizacoes.size(); inicio += Lote) {
            const QList<DemoPadronizacao> lote = FF.padronizacoes.mid(inicio, Lote);
            const std::vector<PictureSet> fotos = desenhar(lote);
            for (qsizetype i = 0; i < lote.size(); ++i) {
                const DemoPadronizacao& p = lote.at(i);
                const PictureSet& f = fotos[size_t(i)];
                padronizacao({p.id, p.ativo, p.descricao, p.produto, blob(f.imagem), p.bloqueio, p.codigo,
                              blob(f.thumb), blob(f.thumbMed), verdade(p.personalizavel), p.personalizacoes});
            }
        }
        // The source names a variant by product and code, the table by its id. A block whose
        // variant is not found is left out, because there would be no id to store.
        Insercao bloqueio(FDb, "padronizacaobloqueado", {"padronizacao", "numero"}, registros);
        for (const DemoPadronizacaoBloqueada& b : FF.padronizacoesBloqueadas)
            if (const DemoPadronizacao* p = FF.padronizacao(b.produto, b.padroniz))
                bloqueio({p->id, b.tamanho});
        Insercao caixa(FDb, "referenciacaixa", {"codigo", "referencia", "descricao", "tipo"}, registros);
        Insercao caixaGrade(FDb, "referenciacaixagrade", {"referenciacaixa", "numero", "quantidade", "grupo"},
                            registros);
        for (const DemoCaixa& c : FF.caixas) {
            // The box code is text in the source and is converted the same way here and in the
            // grid rows below, so that both sides of the link hold the same number.
            caixa({c.codigo.toInt(), c.produto, c.descricao, c.tipo});
            for (const DemoCaixaGrade& g : c.grade)
                caixaGrade({c.codigo.toInt(), g.numero, g.quantidade, g.grupo});
        }
    }

    // Writes details, 360° frames, marketing items and the info markers. A missing picture does
    // not drop the row; its picture columns become NULL.
    void midias() {
        Insercao detalhe(FDb, "padronizacaodetalhe",
                         {"codigo", "padronizacao", "referencia", "tipo", "extensao", "descricao",
                          "todaspadronizacoes", "imagem", "thumb", "institucional"},
                         registros);
        for (const DemoDetalhe& d : FF.detalhes) {
            // Without a variant code, or with one that is not found, the detail is stored with
            // padronizacao NULL and is tied only to its product through referencia.
            const DemoPadronizacao* variante =
                d.padroniz.isEmpty() ? nullptr : FF.padronizacao(d.produto, d.padroniz);
            QByteArray imagem, thumb;
            // Types "V" and "3" get a captioned substitute as thumb and no imagem, so the content
            // itself is not in the file. Other types take both pictures from the media store, or
            // neither if it has none.
            if (d.tipo == QLatin1String("V")) {
                thumb = FMedia.substituto(QStringLiteral("Vídeo"));
            } else if (d.tipo == QLatin1String("3")) {
                thumb = FMedia.substituto(QStringLiteral("360°"));
            } else if (const auto fotos = FMedia.detalhe(FF, d.codigo)) {
                imagem = fotos->imagem;
                thumb = fotos->thumb;
            }
            detalhe({d.codigo, variante ? QVariant(variante->id) : nulo(), d.produto, d.tipo, d.extensao,
                     d.descricao, verdade(d.todasPadronizacoes), blob(imagem), blob(thumb),
                     verdade(d.institucional)});
        }
        Insercao frame(FDb, "detalhe360", {"id", "detalhe", "linha", "coluna", "imagem"}, registros);
        for (const DemoFrame360& f : FF.frames360)
            frame(
                {f.id, f.detalhe, f.linha, f.coluna, blob(FMedia.frame360(FF, f.id).value_or(QByteArray()))});
        Insercao marketing(FDb, "marketing", {"codigo", "tipo", "extensao", "descricao", "imagem", "thumb"},
                           registros);
        for (const DemoMarketing& m : FF.marketing) {
            const PictureSet fotos = FMedia.marketing(FF, m.id).value_or(PictureSet{});
            // The extension is kept only for type "V"; for other types the column gets an empty
            // text even if the source has one.
            marketing({m.id, m.tipo, m.tipo == QLatin1String("V") ? m.extensao : QString(), m.descricao,
                       blob(fotos.imagem), blob(fotos.thumb)});
        }
        Insercao info(FDb, "padronizacaodetalheinfo",
                      {"codigo", "cor", "cor_caixa", "cor_font", "caixa_largura", "caixa_altura", "tamanho",
                       "detalhe", "posx", "posy", "texto", "titulo", "alinhamento", "font_size", "marcador"},
                      registros);
        // The marker picture is chosen by `cor` and stored in each row, so entries with the same
        // colour repeat it.
        for (const DemoDetalheInfo& i : FF.detalheInfos)
            info({i.codigo, qint64(i.cor), qint64(i.corCaixa), qint64(i.corFonte), i.caixaLargura,
                  i.caixaAltura, i.tamanho, i.detalhe, i.posX, i.posY, i.texto, i.titulo, i.alinhamento,
                  i.tamanhoFonte, FMedia.marcador(i.cor)});
    }

    // Writes the price tables the person may see with everything that hangs on them, then the
    // payment terms. Child rows link through t.id, not through t.codigo.
    void precos() {
        Insercao tabela(FDb, "tabelapreco",
                        {"id", "codigo", "descricao", "bloqueada", "vigenciainicio", "vigenciafim",
                         "descontopromocional", "alterarcomissao", "diminuircomissdescprep",
                         "diminuircomissdesc", "pdescdiminuircomiss", "todosrepres", "todosclientes",
                         "prontaentrega"},
                        registros);
        Insercao produto(FDb, "tabelaprecoprods",
                         {"codigo", "padronizacao", "prodcli", "pdescto", "tpcomis", "preco", "vrdesconto",
                          "pcomis", "vrcomis", "vrabatimento", "codtabpreco", "referencia", "precomin",
                          "precomax", "bloqueio", "desctopromocional"},
                         registros);
        Insercao regiao(FDb, "tabelaprecoufreg", {"codigo", "tipo", "codregiao", "codtabelapreco"},
                        registros);
        Insercao desconto(FDb, "tabelaprecodescontos",
                          {"codigo", "codtabelapreco", "desconto", "comissfat", "comissrec", "comissfatp",
                           "comissrecp", "qtdemin", "valormin", "prazopagamento"},
                          registros);
        Insercao cliente(FDb, "tabelaprecoclientes", {"codigo", "codtabelapreco", "codcliente"}, registros);
        Insercao repres(FDb, "tabelaprecorepres", {"codigo", "codtabelapreco", "codrepres"}, registros);
        // Ids of the price tables actually written, needed at the end to leave out links to tables
        // this person does not get. It must therefore be filled before the tabelaprazo rows are
        // written.
        QList<int> enviadas;
        for (const DemoTabelaPreco& t : FF.tabelasPreco) {
            if (!FPessoa.veTabela(t)) continue;
            enviadas.append(t.id);
            tabela({t.id, t.codigo, t.descricao, verdade(t.status == QLatin1String("B")),
                    dataIso(t.vigenciaInicio), dataIso(t.vigenciaFim), t.descontoPromocional,
                    verdade(t.alterarComissao), verdade(t.diminuirComissDescPrep),
                    verdade(t.diminuirComissDesc), t.pdescDiminuirComiss, verdadeMenosUm(t.todosRepres),
                    verdadeMenosUm(t.todosClientes), verdade(t.prontaEntrega)});
            for (const DemoPrecoProduto& p : t.produtos) {
                // A price without a variant code, or with one that is not found, gets padronizacao
                // NULL and keeps only the product reference.
                const DemoPadronizacao* variante =
                    p.padroniz.isEmpty() ? nullptr : FF.padronizacao(p.referencia, p.padroniz);
                produto({p.codigo, variante ? QVariant(variante->id) : nulo(), p.prodcli, p.pdescto,
                         p.tpcomis, p.preco, p.vrdesconto, p.pcomis, p.vrcomis, p.vrabatimento, t.id,
                         p.referencia, p.precoMin, p.precoMax, p.bloqueio, p.desctoPromocional});
            }
            for (const DemoTabelaUfRegiao& r : t.regioes)
                regiao({r.codigo, r.tipo, r.codregiao, t.id});
            for (const DemoTabelaDesconto& d : t.descontos)
                desconto({d.codigo, t.id, d.desconto, d.comissfat, d.comissrec, d.comissfatp, d.comissrecp,
                          d.qtdemin, d.valormin, d.prazopagamento});
            for (const auto& [codigo, codCliente] : t.clientes)
                cliente({codigo, t.id, codCliente});
            for (const auto& [codigo, codRepres] : t.repres)
                repres({codigo, t.id, codRepres});
        }
        Insercao prazo(FDb, "prazopagamento",
                       {"id", "codigo", "descricao", "status", "validacaoparcelas", "valormin",
                        "valorminparc", "qtdparcelas", "descontomax", "qtdemin", "prazomedio"},
                       registros);
        // All payment terms are written, whether or not one of the person's price tables uses
        // them; only the links below are filtered.
        for (const DemoPrazoPagamento& p : FF.prazos)
            prazo({p.id, p.codigo, p.descricao, p.status, p.validacaoParcelas, p.valorMin, p.valorMinParcela,
                   p.qtdParcelas, p.descontoMax, p.qtdeMin, p.prazoMedio});
        Insercao tabelaPrazo(FDb, "tabelaprazo",
                             {"codigo", "tabelapreco", "prazopagamento", "descontomax", "qtdemin", "valormin",
                              "percacrescimo"},
                             registros);
        for (const DemoTabelaPrazo& tp : FF.tabelasPrazo)
            if (enviadas.contains(tp.tabelapreco))
                tabelaPrazo({tp.codigo, tp.tabelapreco, tp.prazopagamento, tp.descontoMax, tp.qtdeMin,
                             tp.valorMin, tp.percAcrescimo});
    }

private:
    // Stores an empty picture as NULL, so a missing picture is never a value of length zero.
    static QVariant blob(const QByteArray& bytes) { return bytes.isEmpty() ? QVariant() : QVariant(bytes); }

    // A template because the region and subregion lists have their own item types; an item only
    // needs `codigo` and `nome`.
    template <typename Lista> void codigosNomes(const char* tabela, const char* coluna, const Lista& itens) {
        Insercao insercao(FDb, QString::fromLatin1(tabela),
                          {QStringLiteral("codigo"), QString::fromLatin1(coluna)}, registros);
        for (const auto& item : itens)
            insercao({item.codigo, item.nome});
    }
    void codigosDescricoes(const char* tabela, const char* coluna, const QList<DemoCodigoDescricao>& itens) {
        Insercao insercao(FDb, QString::fromLatin1(tabela),
                          {QStringLiteral("codigo"), QString::fromLatin1(coluna)}, registros);
        for (const DemoCodigoDescricao& item : itens)
            insercao({item.codigo, item.descricao});
    }

    // A QSqlDatabase is a shared handle, so this copy keeps the connection in use until the
    // Escritor is destroyed. The three references below must outlive the object as well.
    QSqlDatabase FDb;
    const DemoFactory& FF;
    const PersonScope& FPessoa;
    MediaStore& FMedia;
};

// Qt keeps connections in a register by name, and adding a name again replaces the earlier
// connection. The atomic counter gives each call its own name, even when files are generated in
// parallel; relaxed order is enough because only uniqueness matters.
QString novaConexao() {
    static QAtomicInt sequencia;
    return QStringLiteral("standin-banco-%1").arg(sequencia.fetchAndAddRelaxed(1));
}

} // namespace

// Counts from the data alone, using the same person filter as the writer. A customer with 2
// addresses and 1 contact counts 4; a price table counts 1 plus its products, regions, discounts,
// customers and representatives. Settings, code lists, cities, rankings and the tabelaprazo links
// are among the rows not counted, so the result is lower than the `registros` of the generated
// file.
int ContarRegistrosBanco(const DemoFactory& f, const PersonScope& pessoa) {
    int clientes = 0;
    for (const DemoCliente& c : f.clientes)
        if (pessoa.atende(c)) clientes += 1 + int(c.enderecos.size() + c.contatos.size());
    int precos = 0;
    for (const DemoTabelaPreco& t : f.tabelasPreco)
        if (pessoa.veTabela(t))
            precos += 1 + int(t.produtos.size() + t.regioes.size() + t.descontos.size() + t.clientes.size() +
                              t.repres.size());
    int caixas = 0;
    for (const DemoCaixa& c : f.caixas)
        caixas += 1 + int(c.grade.size());
    return clientes + precos + caixas +
           int(f.produtos.size() + f.padronizacoes.size() + f.detalhes.size() + f.frames360.size() +
               f.marketing.size() + f.prazos.size());
}

// Returns the file's bytes and row count, and throws std::runtime_error if the folder, an insert,
// the commit or the reading back fails; no partly filled file is returned.
BancoFabrica GerarBancoFabrica(const DemoFactory& f, const PersonScope& pessoa, const QDateTime& agora,
                               MediaStore& media) {
    // The folder and the file in it are deleted when this object goes out of scope. It is declared
    // before `arquivo`, so the file is closed before the deletion.
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("cannot create a temporary folder for the database file");
    const QString caminho = pasta.filePath(QStringLiteral("banco.db"));
    const QString conexao = novaConexao();
    BancoFabrica banco;
    {
        QSqlDatabase db = AbrirBanco(conexao, caminho);
        // Has to come before the Escritor starts, since preparing an INSERT fails if its table
        // does not exist.
        AplicarAtualizacoesFabrica(db);
        // One transaction covers all inserts, which spares a commit per row and makes the rows
        // permanent together or not at all.
        db.transaction();
        Escritor escritor(db, f, pessoa, media);
        escritor.cadastros(agora);
        escritor.clientes();
        escritor.catalogo();
        escritor.midias();
        escritor.precos();
        if (!db.commit()) throw std::runtime_error(db.lastError().text().toStdString());
        // Read while `escritor` still exists and after the commit, so the number covers all five
        // groups of tables.
        banco.registros = escritor.registros;
        db.close();
    }
    FecharBanco(conexao);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the database file back");
    // The whole file is taken into memory, because the file on disk disappears with the temporary
    // folder on return.
    banco.arquivo = arquivo.readAll();
    return banco;
}

} // namespace servers
