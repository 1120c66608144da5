/*
 * Turns the values of a customer answer into display text. LinhasPosicao walks one constant table
 * that pairs a label with an answer key and a format, and formatar hands the value to the text
 * function of that format, with amounts read through NumeroDaResposta. Nothing is kept between
 * calls, so the table alone decides which rows can appear and in what order.
 */
#include "ConsultaPosicao.h"

#include "ConsultaColunas.h"
#include "GraficoPontos.h"
#include "app/Formatos.h"

#include <QDate>

namespace {

enum class TFormato { Texto, Moeda, Data, Inteiro };

struct TLinhaPosicao {
    const char* Texto;
    const char* Chave;
    TFormato Formato;
};

// Rows come out in this order, so moving an entry moves its row on screen. Labels hold accents and
// are read as UTF-8; keys are plain ASCII and must match the answer's spelling, since a key that
// is not found just drops its row.
const TLinhaPosicao kLinhas[] = {
    {"Número de compras", "NUMCOMP", TFormato::Texto},
    {"Maior compra", "MAIORCOMP", TFormato::Moeda},
    {"Data da maior compra", "DTMAIORCOMP", TFormato::Data},
    {"Data da última compra", "DTULTNF", TFormato::Data},
    {"Número de atrasos", "NUMATRASOS", TFormato::Texto},
    {"Maior atraso", "MAIORATRASO", TFormato::Texto},
    {"Maior débito acumulado", "MAIACUMU_CL", TFormato::Moeda},
    {"Pagamentos em cartório", "NUM_PAGCART", TFormato::Moeda},
    {"Protestos devolvidos", "NUM_PROT", TFormato::Texto},
    {"Enviado a representante", "NUM_CARTAREP", TFormato::Texto},
    {"Pedidos cancelados", "PED_CANC", TFormato::Inteiro},
    {"Indenizações", "INDENIZACOES", TFormato::Texto},
    {"Devoluções", "DEVOLUCOES", TFormato::Texto},
    {"Limite de crédito", "LCRED", TFormato::Moeda},
    {"Cheques a vencer", "CHEQUES", TFormato::Moeda},
    {"Cheques devolvidos", "CHEQUES_DEV", TFormato::Moeda},
    {"Duplicatas a vencer", "DUP_AVENC", TFormato::Moeda},
    {"Duplicatas vencidas", "DUP_VENCIDAS", TFormato::Moeda},
    {"Pedidos", "PEDIDOS", TFormato::Moeda},
    {"Débito total", "TOTDEBITO", TFormato::Moeda},
    {"Limite de crédito disponível", "LCRED_DISP", TFormato::Moeda},
};

QString formatar(const QJsonValue& valor, TFormato formato) {
    switch (formato) {
    case TFormato::Moeda:
        return MoedaDaResposta(valor);
    case TFormato::Data:
        return DataDaResposta(valor);
    // Rounds to a whole number: 2.6 gives "3", and the text "3,00" also gives "3".
    case TFormato::Inteiro:
        return QString::number(qRound64(NumeroDaResposta(valor)));
    case TFormato::Texto:
        break;
    }
    return TextoDaResposta(valor);
}

} // namespace

QString TextoDaResposta(const QJsonValue& valor) {
    if (valor.isDouble()) return FloatToStr(valor.toDouble());
    return valor.toVariant().toString();
}

QString MoedaDaResposta(const QJsonValue& valor) {
    return FormatFloat(FormatoMoeda, NumeroDaResposta(valor));
}

QString DataDaResposta(const QJsonValue& valor) {
    const QString texto = valor.toVariant().toString().trimmed();
    for (const char* formato : {"dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        // The three patterns are ten characters long, so cutting the text there lets a date
        // followed by a time still match.
        const QDate d = QDate::fromString(texto.left(10), QString::fromLatin1(formato));
        if (d.isValid()) return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return texto;
}

QJsonArray LinhasPosicao(const QJsonObject& dados) {
    QJsonArray linhas;
    for (const TLinhaPosicao& l : kLinhas) {
        const QString chave = QString::fromLatin1(l.Chave);
        // An absent key gives no row, but a key present with null does: an amount then reads as 0.
        if (!dados.contains(chave)) continue;
        linhas.append(QJsonObject{{QStringLiteral("informacao"), QString::fromUtf8(l.Texto)},
                                  {QStringLiteral("valor"), formatar(dados.value(chave), l.Formato)}});
    }
    return linhas;
}

QString TipoEndereco(const QString& tipo) {
    if (tipo == QLatin1String("00")) return QStringLiteral("Principal");
    if (tipo == QLatin1String("01")) return QStringLiteral("Cobrança");
    if (tipo == QLatin1String("02")) return QStringLiteral("Entrega");
    // Any other code, the empty one included, ends here.
    return QStringLiteral("Comercial");
}
