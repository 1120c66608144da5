/*
 * Holds the decisions behind the visits map: which month counts are accepted, how the legend
 * reads, which colour a customer gets and what is sent to the nearby-customers query. The
 * functions share no state and work on their arguments alone. The legend and the marker colour
 * take the same two month counts, so both must be given the same pair for the legend to describe
 * the markers.
 */
#include "VisitMap.h"

#include "app/Formatos.h"

#include <QDateTime>

namespace {

const QString kRecuo(10, QLatin1Char(' '));

// Only the plural text gets the number appended: 1 returns umMes unchanged, while 3 turns "Pedidos
// nos ultimos " into "Pedidos nos ultimos 3 meses". The plural text must therefore end in a blank.
QString periodo(int meses, const QString& umMes, const QString& varios) {
    return meses == 1 ? umMes : varios + QString::number(meses) + QStringLiteral(" meses");
}

// Only the first ten characters are read, so a time after the date does no harm: "2024-05-10
// 08:30" gives 10 May 2024. Text in neither format gives an invalid date, which CorMarcador tests
// for.
QDate lerData(const QString& texto) {
    const QString t = texto.trimmed();
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate data = QDate::fromString(t.left(10), formato);
        if (data.isValid()) return data;
    }
    return {};
}

} // namespace

// Equal counts are accepted: 3 and 3 pass, 3 and 2 are refused. With equal counts the yellow class
// is empty, since both limits fall on the same day.
QString VerificarMeses(int ativo, int inativo) {
    if (ativo <= 0 || inativo <= 0) return QStringLiteral("A quantidade de meses deve ser maior que zero");
    if (inativo < ativo)
        return QStringLiteral("A quantidade de meses de inatividade não pode ser inferior que a quantidade "
                              "de meses de atividade");
    return {};
}

QStringList LegendaVisitas(TMapaVisitas mapa, int ativo, int inativo) {
    QStringList linhas;
    if (mapa == TMapaVisitas::ClientesProximos) {
        linhas << QStringLiteral("Posição Atual")
               << periodo(ativo, QStringLiteral("Pedidos no ultimo mês"),
                          QStringLiteral("Pedidos nos ultimos "))
               << periodo(ativo, QStringLiteral("Nenhum pedido no ultimo mês"),
                          QStringLiteral("Nenhum pedido nos ultimos "))
               << periodo(inativo, QStringLiteral("Nenhum pedido no ultimo mês"),
                          QStringLiteral("Nenhum pedido nos ultimos "));
    } else {
        // This map has no line for the current position, so it returns three lines where the other
        // returns four. Code that pairs lines with colours by position has to allow for that.
        linhas << periodo(ativo, QStringLiteral("Visitas no ultimo mês"),
                          QStringLiteral("Visitas nos ultimos "))
               << periodo(ativo, QStringLiteral("Nenhuma visita no ultimo mês"),
                          QStringLiteral("Nenhuma visita nos ultimos "))
               << periodo(inativo, QStringLiteral("Nenhuma visita no ultimo mês"),
                          QStringLiteral("Nenhuma visita nos ultimos "));
    }
    for (QString& linha : linhas)
        linha.prepend(kRecuo);
    return linhas;
}

// A month counts as 30 days and the limit itself still belongs to the better class. With 3 and 6
// months, up to 90 days is green, 91 to 180 yellow and 181 or more red. A date after hoje gives a
// negative number of days and is green.
TCorMarcador CorMarcador(const QString& data, const QDate& hoje, int ativo, int inativo) {
    const QDate quando = lerData(data);
    if (!quando.isValid()) return TCorMarcador::Vermelho;
    const qint64 dias = quando.daysTo(hoje);
    // The red limit is tested first, because dates beyond it are normally beyond the yellow one
    // too. The product is taken in 64 bits so that a large month count cannot overflow an int.
    if (dias > qint64(inativo) * 30) return TCorMarcador::Vermelho;
    if (dias > qint64(ativo) * 30) return TCorMarcador::Amarelo;
    return TCorMarcador::Verde;
}

// Red is also the icon for a value outside the enumeration.
QString IconeMarcador(TCorMarcador cor) {
    switch (cor) {
    case TCorMarcador::Verde:
        return QStringLiteral("marcador_verde");
    case TCorMarcador::Amarelo:
        return QStringLiteral("marcador_amarelo");
    case TCorMarcador::Vermelho:
        break;
    }
    return QStringLiteral("marcador_vermelho");
}

QString TextoMarcador(const QJsonObject& c) {
    // Going through QVariant lets a number in the JSON appear as text, where QJsonValue::toString
    // would give an empty string. A missing field becomes empty.
    const auto campo = [&](const char* nome) {
        return c.value(QString::fromLatin1(nome)).toVariant().toString();
    };
    const QString quebra = QStringLiteral("\r\n");
    // Gives three lines, for example "Fone: 1234", "Endereço: Rua A,10,Centro" and "Recife - PE".
    // Passing the values in one arg call keeps a "%1" inside the data from being taken for a
    // placeholder.
    return QStringLiteral("Fone: %1Endereço: %2,%3,%4%5 - %6")
        .arg(campo("FONE_CL") + quebra, campo("RUA_CL"), campo("ENDER_NUMERO_CL"),
             campo("BAIRRO_CL") + quebra, campo("CIDADE_CL"), campo("UF_CL"));
}

// The numbers are formatted with fixed settings, not the user's locale. The radius keeps at most
// one decimal, the coordinates many more.
QList<QPair<QString, QString>> ParametrosProximos(const TConsultaProximos& c) {
    const TFormatSettings ponto = FormatoInvariante();
    return {
        {QStringLiteral("identific"), c.Identific},
        {QStringLiteral("repres"), QString::number(c.Repres)},
        {QStringLiteral("preposto"), QString::number(c.Preposto)},
        {QStringLiteral("latAtual"), FormatFloat(QStringLiteral("#0.##############"), c.Latitude, ponto)},
        {QStringLiteral("longAtual"), FormatFloat(QStringLiteral("#0.##############"), c.Longitude, ponto)},
        {QStringLiteral("proximidade"), FormatFloat(QStringLiteral("#0.#"), c.RaioKm, ponto)}};
}
