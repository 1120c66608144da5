#include "gateway/DocumentElements.h"

namespace servers::Elementos {

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString numeroTexto(double valor) { return QString::number(valor, 'g', 15); }

QJsonObject representante(const DemoRepresentante& r) {
    return {{QStringLiteral("COD_RE"), QString::number(r.codigo)},
            {QStringLiteral("NOME_RE"), r.nome},
            {QStringLiteral("CNPJ_RE"), r.cnpj},
            {QStringLiteral("COMISSFAT_RE"), numeroTexto(r.comissfat)},
            {QStringLiteral("COMISSREC_RE"), numeroTexto(r.comissrec)},
            {QStringLiteral("RUA_RE"), r.rua},
            {QStringLiteral("ENDER_NUMERO_RE"), r.numero},
            {QStringLiteral("ENDER_COMPL_RE"), r.complemento},
            {QStringLiteral("BAIRRO_RE"), r.bairro},
            {QStringLiteral("FONE_RE"), r.fone},
            {QStringLiteral("CIDADE_RE"), r.cidade},
            {QStringLiteral("CEP_RE"), r.cep},
            {QStringLiteral("UF_RE"), r.uf},
            {QStringLiteral("INSC_RE"), r.inscricao}};
}

QJsonObject preposto(const DemoPreposto& p) {
    return {{QStringLiteral("COD_RE"), QString::number(p.codigo)},
            {QStringLiteral("NOME_RE"), p.nome},
            {QStringLiteral("CNPJ_RE"), p.cnpj},
            {QStringLiteral("CODIDENTIFIC_RE"), QString::number(p.representante)},
            {QStringLiteral("COMISSFAT_RE"), p.comissfat},
            {QStringLiteral("COMISSREC_RE"), p.comissrec}};
}

} // namespace servers::Elementos
