/*
 * Turns a customer's JSON answer into a detail screen: one card of registration data, then a
 * section of addresses and a section of contacts. Atualizar rebuilds everything on each call,
 * reading every value by its key through texto or dataDe, and leaves the placing of the cards to
 * the inherited Dispor. The JSON object is only read during the call and is not kept.
 */
#include "uConsultaClienteDetalhe.h"

#include "FichaDetalhe.h"
#include "consultas/ConsultaPosicao.h"

#include <QJsonArray>

namespace {
// An absent key gives an undefined QJsonValue rather than an error, and TextoDaResposta receives
// that.
QString texto(const QJsonObject& o, const char* chave) {
    return TextoDaResposta(o.value(QString::fromLatin1(chave)));
}
QString dataDe(const QJsonObject& o, const char* chave) {
    return DataDaResposta(o.value(QString::fromLatin1(chave)));
}
} // namespace

TfrmConsultaClienteDetalhes::TfrmConsultaClienteDetalhes(QWidget* parent)
    : TTelaDetalhe(QStringLiteral("Detalhes do cliente"), parent) {
    setObjectName(QStringLiteral("frmConsultaClienteDetalhes"));
}

void TfrmConsultaClienteDetalhes::Atualizar(const QJsonObject& c) {
    // The same screen can be filled again for another customer, whose cards would otherwise be
    // added below the old ones.
    Limpar();
    AdicionarFicha(texto(c, "NOME_CL"), {{QStringLiteral("Fantasia"), texto(c, "FANTAS_CL")},
                                         {QStringLiteral("CNPJ"), texto(c, "CGC_CL")},
                                         {QStringLiteral("Inscrição estadual"), texto(c, "INSC_CL")},
                                         {QStringLiteral("Cadastro"), dataDe(c, "DTCADAST_CL")},
                                         {QStringLiteral("Fundação"), dataDe(c, "DTFUND_CL")},
                                         {QStringLiteral("Telefone"), texto(c, "FONE_CL")},
                                         {QStringLiteral("Fax"), texto(c, "FAX_CL")},
                                         {QStringLiteral("Grupo"), texto(c, "GRUPO_DESC_CL")},
                                         {QStringLiteral("Site"), texto(c, "HPAGE_CL")},
                                         {QStringLiteral("E-mail"), texto(c, "EMAIL_CL")}});
    // An absent or non-array value becomes an empty array, so the heading still appears, with no
    // rows under it.
    const QJsonArray enderecos = c.value(QStringLiteral("ENDERECOS")).toArray();
    AdicionarSecao(QStringLiteral("Endereços"));
    // The index starts from 0 again in each section, so the first row of each has the same
    // background.
    for (int i = 0; i < enderecos.size(); ++i) {
        const QJsonObject e = enderecos.at(i).toObject();
        // The stored address type is translated by TipoEndereco into the card's title.
        AdicionarLinha(i, TipoEndereco(texto(e, "TIPO_EN")),
                       {{QStringLiteral("CEP"), texto(e, "CEP_EN")},
                        {QStringLiteral("Rua"), texto(e, "RUA_EN")},
                        {QStringLiteral("Número"), texto(e, "NUMERO_EN")},
                        {QStringLiteral("Complemento"), texto(e, "COMPL_EN")},
                        {QStringLiteral("Bairro"), texto(e, "BAIRRO_EN")},
                        {QStringLiteral("Cidade"), texto(e, "CIDADE_EN")},
                        {QStringLiteral("UF"), texto(e, "UF_EN")},
                        {QStringLiteral("País"), texto(e, "PAIS_NOME_EN")}});
    }
    const QJsonArray contatos = c.value(QStringLiteral("CONTATOS")).toArray();
    AdicionarSecao(QStringLiteral("Contatos"));
    for (int i = 0; i < contatos.size(); ++i) {
        const QJsonObject k = contatos.at(i).toObject();
        AdicionarLinha(i, texto(k, "CONTATO"),
                       {{QStringLiteral("Departamento"), texto(k, "DEPARTAMENTO_DESC")},
                        {QStringLiteral("Telefone"), texto(k, "TELEFONE")},
                        {QStringLiteral("E-mail"), texto(k, "EMAIL")},
                        {QStringLiteral("Envia NF"), texto(k, "ENVIARNF_DESC")}});
    }
    // Must come after the last card: until then the new blocks have no position and the content
    // keeps its old height.
    Dispor();
}
