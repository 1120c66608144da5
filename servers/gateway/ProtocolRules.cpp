#include "gateway/ProtocolRules.h"

#include "data/BrazilianNames.h"
#include "gateway/PersonScope.h"
#include "gateway/UploadDocumentReader.h"

#include <QJsonArray>

namespace servers {

namespace {

// Members may come as numbers or numeric texts.
int inteiro(const QJsonObject& o, const char* chave) {
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

double numero(const QJsonObject& o, const char* chave) {
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

QString texto(const QJsonObject& o, const char* chave) {
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

QDate data(const QJsonObject& o, const char* chave) {
    return QDate::fromString(texto(o, chave).left(10), QStringLiteral("dd/MM/yyyy"));
}

const DemoCliente* clientePorDocumento(const DemoFactory& f, const QString& cnpj) {
    for (const DemoCliente& c : f.clientes)
        if (c.cnpj == cnpj) return &c;
    return nullptr;
}

std::optional<Recusa> recusaDoPedido(const DemoFactory& f, const Protocolo& p) {
    const QJsonObject& d = p.documento;
    const DemoCliente* cliente = f.cliente(inteiro(d, "CODCLI_PV"));
    if (!cliente || !PersonScope::doCodigo(f, p.repres).atende(*cliente))
        return Recusa{2, QStringLiteral("Cliente não encontrado")};
    const int tabela = inteiro(d, "TABELA_PRECOS_PV");
    if (std::none_of(f.tabelasPreco.begin(), f.tabelasPreco.end(),
                     [&](const DemoTabelaPreco& t) { return t.id == tabela; }))
        return Recusa{3, QStringLiteral("Tabela de preços não encontrada")};
    const QJsonArray itens = d.value(QLatin1String("ITENS")).toArray();
    if (itens.isEmpty()) return Recusa{4, QStringLiteral("Pedido sem itens")};
    if (p.operacao != QLatin1String("INCLUIRPRONTAENTREGA_MOBILE")) return std::nullopt;
    for (const QJsonValue& item : itens) {
        const int codigo = inteiro(item.toObject(), "CODESTOQUE_IT");
        const auto lote = std::find_if(f.estoque.begin(), f.estoque.end(),
                                       [&](const DemoEstoque& e) { return e.codigo == codigo; });
        if (lote == f.estoque.end() || lote->caixas < inteiro(item.toObject(), "MULTGRADE_IT"))
            return Recusa{5, QStringLiteral("Estoque insuficiente")};
    }
    return std::nullopt;
}

std::optional<Recusa> recusaDoCliente(const DemoFactory& f, const Protocolo& p) {
    const int codigo = inteiro(p.documento, "COD_CL");
    if (codigo > 0 && !f.cliente(codigo)) return Recusa{2, QStringLiteral("Cliente não encontrado")};
    const DemoCliente* mesmoDocumento = clientePorDocumento(f, texto(p.documento, "CGC_CL"));
    if (mesmoDocumento && mesmoDocumento->codigo != codigo)
        return Recusa{6, QStringLiteral("CNPJ/CPF já cadastrado para outro cliente")};
    return std::nullopt;
}

DemoItemHistorico itemDoPedido(const QJsonObject& i) {
    DemoItemHistorico item;
    item.produto = texto(i, "PROD_IT");
    item.padroniz = texto(i, "PADRON_IT");
    item.preco = numero(i, "PRECO_IT");
    item.situacao = texto(i, "SIT_IT");
    const int multiplicador = std::max(1, inteiro(i, "MULTGRADE_IT"));
    for (const QJsonValue& tamanho : i.value(QLatin1String("GRADE_IT")).toArray())
        item.grade.append(
            {texto(tamanho.toObject(), "TAM_IT"), inteiro(tamanho.toObject(), "QTPED_IT") * multiplicador});
    return item;
}

void aceitarPedido(DemoFactory& f, Protocolo& p, Numeracao& n) {
    const QJsonObject& d = p.documento;
    DemoPedidoHistorico pedido;
    if (p.numPV.isEmpty()) p.numPV = QString::number(n.proximoPedido++);
    pedido.numero = p.numPV;
    pedido.numeroCliente = texto(d, "NUMPEDCLI_PV");
    pedido.cliente = inteiro(d, "CODCLI_PV");
    pedido.representante = inteiro(d, "REPRES_PV");
    pedido.preposto = inteiro(d, "PREPOSTO_PV");
    pedido.situacao = QStringLiteral("n"); // "Desbloqueado": released at the factory
    pedido.tipo = texto(d, "TIPO_PV");
    pedido.emissao = data(d, "EMISSAO_PV");
    pedido.digitacao = data(d, "DTDIGIT_PV");
    pedido.tabelaPreco = inteiro(d, "TABELA_PRECOS_PV");
    pedido.prazo = inteiro(d, "PRAZOPAGTO_PV");
    pedido.transportadora = inteiro(d, "TRANSP_PV");
    pedido.desconto = numero(d, "DESCTO_PV");
    for (const QJsonValue& valor : d.value(QLatin1String("ITENS")).toArray()) {
        const QJsonObject item = valor.toObject();
        pedido.itens.append(itemDoPedido(item));
        if (!pedido.entrega.isValid()) pedido.entrega = data(item, "DTENTREGA_IT");
        const int codigoEstoque = inteiro(item, "CODESTOQUE_IT");
        for (DemoEstoque& lote : f.estoque)
            if (codigoEstoque > 0 && lote.codigo == codigoEstoque)
                lote.caixas -= inteiro(item, "MULTGRADE_IT");
    }
    f.pedidos.append(std::move(pedido));
}

DemoEndereco enderecoPrincipal(const QJsonObject& d) {
    return {QStringLiteral("00"),       texto(d, "RUA_CL"),    texto(d, "ENDER_NUMERO_CL"),
            texto(d, "ENDER_COMPL_CL"), texto(d, "BAIRRO_CL"), texto(d, "CIDADE_CL"),
            texto(d, "CEP_CL"),         texto(d, "UF_CL"),     texto(d, "PAIS_CL")};
}

void substituirEndereco(QList<DemoEndereco>& enderecos, const DemoEndereco& novo) {
    for (DemoEndereco& e : enderecos)
        if (e.tipo == novo.tipo) {
            e = novo;
            return;
        }
    enderecos.append(novo);
}

void aceitarCliente(DemoFactory& f, Protocolo& p, Numeracao& n, const QDateTime& agora) {
    const QJsonObject& d = p.documento;
    int codigo = inteiro(d, "COD_CL");
    DemoCliente* existente = nullptr;
    for (DemoCliente& x : f.clientes)
        if (codigo > 0 && x.codigo == codigo) existente = &x;
    if (!existente) {
        while (p.codCL.isEmpty() && f.cliente(n.proximoCliente))
            ++n.proximoCliente;
        DemoCliente novo;
        novo.codigo = codigo = p.codCL.isEmpty() ? n.proximoCliente++ : p.codCL.toInt();
        novo.cadastro = agora.date();
        f.clientes.append(novo);
        existente = &f.clientes.last();
    }
    DemoCliente& c = *existente;
    c.nome = texto(d, "NOME_CL");
    c.fantasia = texto(d, "FANTAS_CL");
    c.fundacao = data(d, "DTFUND_CL");
    c.cnpj = texto(d, "CGC_CL");
    c.ie = texto(d, "INSC_CL");
    c.marca = texto(d, "MARCA_CL");
    c.regime = texto(d, "REGIME_TRIBUTARIO_CL");
    c.fone = texto(d, "FONE_CL");
    c.fax = texto(d, "FAX_CL");
    c.tipo = texto(d, "TIPO_CL");
    c.grupo = texto(d, "GRUPO_CL");
    c.regiao = texto(d, "REGIAO_CL");
    c.inscricaoSuframa = texto(d, "INSCSUF_CL");
    const double validade = texto(d, "DTVALID_SUFRAMA_CL").toDouble(); // serial day number
    c.validadeSuframa = validade > 0 ? QDate(1899, 12, 30).addDays(qint64(validade)) : QDate();
    c.homepage = texto(d, "HPAGE_CL");
    c.email = texto(d, "EMAIL_CL");
    c.obs = UploadDocumentReader::desfazerDuplaCodificacao(texto(d, "OBSREPRES_CL"));
    c.bloq = QStringLiteral("N");
    c.representante = inteiro(d, "REPRES_CL");
    c.preposto = inteiro(d, "PREPOS_CL");
    if (d.contains(QLatin1String("RUA_CL"))) substituirEndereco(c.enderecos, enderecoPrincipal(d));
    for (const QJsonValue& valor : d.value(QLatin1String("ENDERECOS")).toArray()) {
        const QJsonObject e = valor.toObject();
        substituirEndereco(c.enderecos, {texto(e, "TIPO_EN"), texto(e, "RUA_EN"), texto(e, "NUMERO_EN"),
                                         texto(e, "COMPL_EN"), texto(e, "BAIRRO_EN"), texto(e, "CIDADE_EN"),
                                         texto(e, "CEP_EN"), texto(e, "UF_EN"), texto(e, "PAIS_EN")});
    }
    if (d.contains(QLatin1String("CONTATOS"))) {
        c.contatos.clear();
        for (const QJsonValue& valor : d.value(QLatin1String("CONTATOS")).toArray()) {
            const QJsonObject k = valor.toObject();
            c.contatos.append({texto(k, "DEPTO_CO"), texto(k, "CONTATO_CO"), texto(k, "EMAIL_CO"),
                               texto(k, "TELEFONE_CO"), texto(k, "ENVIA_NFE_CO") == QLatin1String("S")});
        }
    }
    for (const DemoCidade& cidade : CidadesBrasil())
        if (cidade.nome.compare(texto(d, "CIDADE_CL"), Qt::CaseInsensitive) == 0 &&
            cidade.uf == texto(d, "UF_CL")) {
            c.cidade = cidade.codigo;
            c.latitude = cidade.latitude;
            c.longitude = cidade.longitude;
        }
    c.alterado = agora;
    p.codCL = QString::number(codigo);
    f.indexar();
}

void aceitarVisita(DemoFactory& f, Protocolo& p, Numeracao& n) {
    const QJsonObject& d = p.documento;
    const int id = p.idCV.isEmpty() ? n.proximaVisita++ : p.idCV.toInt();
    f.visitas.append(
        {id, inteiro(d, "CLIENTE_CV"), inteiro(d, "REPRES_CV"), data(d, "DATA_CV"), inteiro(d, "TIPO_CV")});
    p.idCV = QString::number(id);
}

} // namespace

std::optional<Recusa> RecusaDoDocumento(const DemoFactory& f, const Protocolo& p) {
    if (PersonScope::doCodigo(f, p.repres).vazio())
        return Recusa{8, QStringLiteral("Representante não encontrado")};
    if (p.ehPedido()) return recusaDoPedido(f, p);
    if (p.operacao == QLatin1String("INCLUIRCLIENTE")) return recusaDoCliente(f, p);
    if (!f.cliente(inteiro(p.documento, "CLIENTE_CV")))
        return Recusa{7, QStringLiteral("Cliente inexistente")};
    return std::nullopt;
}

void AplicarAceite(DemoFactory& f, Protocolo& p, Numeracao& n, const QDateTime& agora) {
    if (p.ehPedido())
        aceitarPedido(f, p, n);
    else if (p.operacao == QLatin1String("INCLUIRCLIENTE"))
        aceitarCliente(f, p, n, agora);
    else
        aceitarVisita(f, p, n);
    p.estado = Protocolo::Estado::Aceito;
    p.codErro = 0;
    p.erro.clear();
}

} // namespace servers
