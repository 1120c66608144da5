#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The generated world the stand-in servers answer from: people at the central service, factories with
// their representatives, customers and catalogue, and the factory-side history the online queries show.
// Field names follow the server documents they feed.

namespace servers {

struct DemoFactoryLink {
    int fabrica = 0;
    int codRepresFabrica = 0; // the person's code at the factory
    QString sigla;
    QString tipo; // "R", "P" or "G"
};

// A person of the central service.
struct DemoLogin {
    int codigo = 0; // COD_RE
    QString cnpj;
    QString nome;
    QString tipo;                // shown to people; the factory links carry the real kind
    QString stamp;               // UPDATE_RE
    bool oferecerBancos = false; // answered with "-111" and the database copies
    QList<DemoFactoryLink> fabricas;
};

struct DemoCodigoDescricao {
    QString codigo;
    QString descricao;
};
// The description of `codigo` in a look-up list, "" when it is not there.
QString DescricaoDe(const QList<DemoCodigoDescricao>& lista, const QString& codigo);

struct DemoEndereco {
    QString tipo; // "00" principal, "01" billing, "02" delivery, "03" business
    QString rua, numero, complemento, bairro, cidade, cep, uf, pais;
};

struct DemoContato {
    QString departamento, contato, email, telefone;
    bool enviarNF = false;
};

struct DemoCliente {
    int codigo = 0; // COD_CL at the factory
    QString nome, fantasia, cnpj, ie, regime, fone, fax, tipo, grupo, regiao, email, homepage, obs, bloq,
        marca, tipofrete;
    int representante = 0;
    int preposto = 0; // 0: none
    int cidade = 0;   // city code of the principal address
    QDate cadastro, fundacao, validadeSuframa;
    QString inscricaoSuframa;
    double latitude = 0, longitude = 0;
    QList<DemoEndereco> enderecos;
    QList<DemoContato> contatos;
    QDateTime alterado;
};

struct DemoRepresentante {
    int codigo = 0;
    QString nome, cnpj, rua, numero, complemento, bairro, fone, cidade, cep, uf, inscricao;
    double comissfat = 0, comissrec = 0;
    int gerente = 0; // the manager whose team it belongs to
};

struct DemoPreposto {
    int codigo = 0;
    QString nome, cnpj;
    int representante = 0;
    double comissfat = 0, comissrec = 0;
};

struct DemoProduto {
    QString referencia, nome, descricao, marca, un, cxcolet, linha, grupo, colecao;
    QString bloqueado = QStringLiteral("0");
    QString emlinha = QStringLiteral("S");
    QStringList tamanhos; // the size grid, e.g. 33..44
    QString grade;        // grid code
    QString gradepadrao;  // default quantities per size, "1 2 2 1"
    bool buscarGradePadrao = false;
    bool travarGrade = false;
    double preco = 0; // base price of the reference
    bool removido = false;
    QDateTime alterado;
};

struct DemoPadronizacao {
    int id = 0; // local code on the device and the picture download id
    QString produto, codigo, descricao;
    QString corHex; // the colour drawn in its pictures
    QString bloqueio = QStringLiteral("N");
    QString apenasInfo = QStringLiteral("0");
    int ativo = 1;
    bool personalizavel = false;
    QString personalizacoes = QStringLiteral("[]"); // JSON text
    QDateTime alterado;
};

struct DemoPadronizacaoBloqueada {
    QString produto, padroniz, tamanho;
    QDateTime alterado;
};

struct DemoCaixaGrade {
    int grupo = 1;
    QString numero;
    int quantidade = 0;
};

struct DemoCaixa {
    QString codigo, descricao, produto, tipo;
    QList<DemoCaixaGrade> grade;
    QDateTime alterado;
};

struct DemoDetalhe {
    int codigo = 0;
    QString descricao;
    QString tipo; // "I" picture, "V" video, "3" 360-degree set
    QString extensao;
    QString produto, padroniz; // empty padroniz: every variant
    bool todasPadronizacoes = false;
    bool institucional = false;
    bool removido = false;
    QDateTime alterado;
};

struct DemoFrame360 {
    int id = 0;
    int detalhe = 0;
    int linha = 0, coluna = 0;
    QDateTime alterado;
};

struct DemoMarketing {
    int id = 0;
    QString descricao;
    QString tipo; // "I" picture, "V" video
    QString extensao;
    QDateTime alterado;
};

struct DemoDetalheInfo {
    int codigo = 0;
    int detalhe = 0;
    quint32 cor = 0, corCaixa = 0, corFonte = 0;
    double caixaLargura = 0, caixaAltura = 0, tamanho = 0, posX = 0, posY = 0;
    QString texto, titulo;
    int alinhamento = 0, tamanhoFonte = 12;
    QDateTime alterado;
};

struct DemoPrecoProduto {
    int codigo = 0;
    QString referencia, padroniz; // empty padroniz: every variant
    double preco = 0, pdescto = 0, vrdesconto = 0, pcomis = 0, vrcomis = 0, vrabatimento = 0, precoMin = 0,
           precoMax = 0, desctoPromocional = 0;
    QString tpcomis, prodcli, bloqueio = QStringLiteral("N");
};

struct DemoTabelaUfRegiao {
    int codigo = 0;
    QString codregiao, tipo; // "U" state, "R" region
};

struct DemoTabelaDesconto {
    int codigo = 0;
    double comissfat = 0, comissrec = 0, comissfatp = 0, comissrecp = 0, valormin = 0, desconto = 0;
    int qtdemin = 0, prazopagamento = 0;
};

struct DemoTabelaPreco {
    int id = 0;
    QString codigo, descricao;
    double descontoPromocional = 0, pdescDiminuirComiss = 0;
    bool alterarComissao = false, diminuirComissDesc = false, diminuirComissDescPrep = false;
    bool todosRepres = false, todosClientes = false, prontaEntrega = false;
    QString status = QStringLiteral("L"); // "B": blocked
    QDate vigenciaInicio, vigenciaFim;
    QList<DemoPrecoProduto> produtos;
    QList<DemoTabelaUfRegiao> regioes;
    QList<DemoTabelaDesconto> descontos;
    QList<QPair<int, int>> clientes; // (row code, factory customer code)
    QList<QPair<int, int>> repres;   // (row code, representative code)
    QDateTime alterado;
};

struct DemoPrazoPagamento {
    int id = 0;
    QString codigo, descricao, status = QStringLiteral("L"), validacaoParcelas = QStringLiteral("N");
    double descontoMax = 0, valorMin = 0, valorMinParcela = 0;
    int qtdeMin = 0, qtdParcelas = 1, prazoMedio = 0;
};

struct DemoTabelaPrazo {
    int codigo = 0;
    int tabelapreco = 0, prazopagamento = 0;
    double descontoMax = 0, percAcrescimo = 0, valorMin = 0;
    int qtdeMin = 0;
};

struct DemoTransportadora {
    int codigo = 0;
    QString cnpj, nome, cidade, rua, bairro, uf;
};

struct DemoConfig {
    QString grupo, parametro, valor;
};

struct DemoFilial {
    QString nome, endereco, cnpj, numero, bairro, fone, inscricao, uf, cidade, cep;
};

// One lot of ready-delivery stock.
struct DemoEstoque {
    int codigo = 0;
    QString produto, padroniz, avulso = QStringLiteral("N");
    QStringList numeracao;
    QList<int> grade;
    double caixas = 0;
};

struct DemoItemHistorico {
    QString produto, padroniz;
    QList<QPair<QString, int>> grade; // size, quantity
    double preco = 0;
    QString situacao;
};

// An order the factory already holds (the online queries and rankings show them).
struct DemoPedidoHistorico {
    QString numero;        // NUM_PV
    QString numeroCliente; // NUMPEDCLI_PV
    int cliente = 0;
    int representante = 0;
    int preposto = 0;
    QString situacao; // f, i, n, p, m, b, d, c, e, s, r, j
    QString tipo;
    QDate emissao, digitacao, entrega, faturamento;
    int tabelaPreco = 0, prazo = 0, transportadora = 0;
    double desconto = 0, acrescimo = 0;
    QList<DemoItemHistorico> itens;
    int pares() const;
    double total() const;
};

struct DemoDuplicata {
    QString numero, ordem;
    int cliente = 0;
    int representante = 0;
    QDate vencimento;
    double valor = 0;
    QString obs;
};

struct DemoVisitaHistorico {
    int id = 0;
    int cliente = 0;
    int representante = 0;
    QDate data;
    int tipo = 1;
};

struct DemoLancamento { // representative current account
    int representante = 0;
    QDate data;
    QString documento, descricao;
    double credito = 0, debito = 0;
};

struct DemoFactory {
    int codigo = 0;
    QString nome, chave, cnpj;
    int download = 1; // 1: JSON catalogue; other: database download
    int trelvanomist = 2;
    QString cor, corIcone, corTexto, corMenu;
    // People
    QList<DemoRepresentante> representantes;
    QList<DemoPreposto> prepostos;
    QMap<int, QList<int>> equipes; // manager code -> representative codes
    QList<DemoCliente> clientes;
    QList<int> cidadesAtendidas; // city codes
    // Lookups
    QList<DemoCodigoDescricao> paises, clientesGrupos, cores, tiposPedido, tiposVisita, tiposCliente,
        tiposCCRepres, prioridades, departamentos, linhas, grupos, colecoes, marcas, materiais;
    QList<DemoTransportadora> transportadoras;
    QList<DemoConfig> config;
    DemoFilial filial;
    // Catalogue
    QList<DemoProduto> produtos;
    QList<DemoPadronizacao> padronizacoes;
    QList<DemoPadronizacaoBloqueada> padronizacoesBloqueadas;
    QList<DemoCaixa> caixas;
    QList<DemoDetalhe> detalhes;
    QList<DemoFrame360> frames360;
    QList<DemoMarketing> marketing;
    QList<DemoDetalheInfo> detalheInfos;
    QList<int> detalheInfosRemovidos;
    QList<DemoTabelaPreco> tabelasPreco;
    QList<DemoPrazoPagamento> prazos;
    QList<DemoTabelaPrazo> tabelasPrazo;
    QMap<int, QStringList> rankingProdutos; // region 0..5 -> references, best first
    // History at the factory
    QList<DemoEstoque> estoque;
    QList<DemoPedidoHistorico> pedidos;
    QList<DemoDuplicata> duplicatas;
    QList<DemoVisitaHistorico> visitas;
    QList<DemoLancamento> lancamentos;

    const DemoRepresentante* representante(int codigo) const;
    const DemoPreposto* preposto(int codigo) const;
    const DemoCliente* cliente(int codigo) const;
    const DemoProduto* produto(const QString& referencia) const;
    const DemoPadronizacao* padronizacao(const QString& produto, const QString& codigo) const;
    const DemoPadronizacao* padronizacao(int id) const;
    // Rebuilds the look-up indexes; call after adding customers, products or variants.
    void indexar();

private:
    QHash<int, qsizetype> FIndiceCliente;
    QHash<QString, qsizetype> FIndiceProduto;
    QHash<QString, qsizetype> FIndicePadronizacao; // produto + '|' + codigo
    QHash<int, qsizetype> FIndicePadronizacaoId;
};

// Sizes of the generated world.
struct DemoSize {
    int referencias = 24;
    int clientes = 80;
    int representantes = 25;
    static DemoSize small() { return {}; }
    static DemoSize large() { return {3000, 24000, 60}; }
    // "small", "large" or a number of references (customers grow with it). False on anything else.
    static bool parse(const QString& text, DemoSize& size);
};

struct DemoWorld {
    QList<DemoLogin> logins;
    QList<DemoFactory> fabricas;
    DemoLogin manutencao; // the maintenance service account

    const DemoFactory* fabrica(int codigo) const;
    const DemoLogin* login(const QString& cnpj) const;
};

} // namespace servers
