/*
 * Reads product variants from the catalogue and builds the size grid an order item starts with.
 * The two variant lookups share one column list and one row reader, and the personalisation text
 * they return is parsed separately by `LerPersonalizacoes`. `GradePadronizacao` combines the
 * product's size range and default quantities with the sizes blocked for the variant. Everything
 * is read afresh through the module's connection, and nothing is cached here.
 */
#include "Padronizacao.h"

#include "OrderModule.h"
#include "SqlValues.h"
#include "store/Database.h"
#include "json/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// `lerPadronizacao` reads these columns by position, so the two must change together. The trailing
// space is needed because callers append their "where" directly. The left join keeps a variant
// whose product has no `referencia` row, with an empty `CxColet`.
const QString kColunasPadronizacao = QStringLiteral(
    "select padronizacao.codigo, padronizacao.produto, padronizacao.padroniz, padronizacao.descricao, "
    "referencia.cxcolet, padronizacao.personalizavel, padronizacao.personalizacoes "
    "from padronizacao left outer join referencia on (referencia.referencia = padronizacao.produto) ");

// Runs the query itself, so callers bind their parameters and must not execute it first. Only the
// first row is used.
std::optional<TPadronizacaoInfo> lerPadronizacao(SqlQuery& q) {
    q.exec();
    if (!q.next()) return std::nullopt;
    TPadronizacaoInfo p;
    p.Codigo = q.value(0).toInt();
    p.Produto = q.value(1).toString();
    p.Padroniz = q.value(2).toString();
    p.Descricao = q.value(3).toString();
    p.CxColet = q.value(4).toString();
    p.Personalizavel = LerBooleano(q.value(5));
    p.Personalizacoes = q.value(6).toString();
    return p;
}

QString texto(const QJsonObject& o, const char* chave) {
    return TextoJson(o.value(QLatin1String(chave)));
}

std::vector<TCor> lerCores(const QJsonArray& lista) {
    std::vector<TCor> cores;
    for (const QJsonValue& v : lista)
        cores.push_back({texto(v.toObject(), "CODIGO"), texto(v.toObject(), "DESCRICAO")});
    return cores;
}

std::vector<TMaterial> lerMateriais(const QJsonArray& lista) {
    std::vector<TMaterial> materiais;
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        // The material's code becomes a number, so "12" gives 12 and text that is not a number
        // gives 0, while colour codes stay text. A missing "CORES" reads as an empty array, hence
        // no colours.
        materiais.push_back(
            {texto(o, "CODIGO").toInt(), texto(o, "DESCRICAO"), lerCores(o.value("CORES").toArray())});
    }
    return materiais;
}

// `tamanhos` and `padrao` run in parallel: the default quantity of a size stands at the same
// position in the other list.
struct LinhaReferencia {
    QStringList tamanhos;
    QStringList padrao;
    QString inicial, final_, grade;
    bool buscarPadrao = false;
};

std::optional<LinhaReferencia> lerReferencia(const OrderModule& dm, const QString& produto) {
    SqlQuery q(dm.db(), QStringLiteral(
                            "select taminicial, tamfinal, tamanho, grade, gradepadrao, buscargrpadraopedido "
                            "from referencia where referencia = :produto"));
    q.bind(QStringLiteral("produto"), TextoSql(produto)).exec();
    if (!q.next()) return std::nullopt;
    LinhaReferencia r;
    r.inicial = q.value(0).toString();
    r.final_ = q.value(1).toString();
    // Skipping empty parts means doubled spaces add no blank sizes: "34 35  36" gives three.
    r.tamanhos = q.value(2).toString().split(' ', Qt::SkipEmptyParts);
    r.grade = q.value(3).toString();
    r.padrao = q.value(4).toString().split(' ', Qt::SkipEmptyParts);
    r.buscarPadrao = LerBooleano(q.value(5));
    return r;
}

QStringList tamanhosBloqueados(const OrderModule& dm, const QString& produto, const QString& padroniz) {
    // Blocked sizes are stored against the variant's numeric key, so the join is needed to reach
    // them from the product and variant code.
    SqlQuery q(dm.db(), QStringLiteral("select b.numero from padronizacaobloqueado b "
                                       "inner join padronizacao p on (p.codigo = b.padronizacao) "
                                       "where p.produto = :produto and p.padroniz = :padroniz"));
    q.bind(QStringLiteral("produto"), TextoSql(produto))
        .bind(QStringLiteral("padroniz"), TextoSql(padroniz))
        .exec();
    QStringList numeros;
    while (q.next())
        numeros << q.value(0).toString();
    return numeros;
}

bool flagReferencia(const OrderModule& dm, const QString& coluna, const QString& produto) {
    // The column comes from the two callers below, never from outside.
    SqlQuery q(dm.db(), QStringLiteral("select ") + coluna +
                            QStringLiteral(" from referencia where referencia = :produto"));
    q.bind(QStringLiteral("produto"), TextoSql(produto)).exec();
    // `next` has to come first in the test, as it moves the query onto the row whose value is
    // read.
    return q.next() && LerBooleano(q.value(0));
}

} // namespace

std::optional<TPadronizacaoInfo> PadronizacaoPorCodigo(const OrderModule& dm, int codigo) {
    SqlQuery q(dm.db(), kColunasPadronizacao + QStringLiteral("where codigo=:CODIGO"));
    q.bind(QStringLiteral("CODIGO"), codigo);
    return lerPadronizacao(q);
}

std::optional<TPadronizacaoInfo> PadronizacaoPorProduto(const OrderModule& dm, const QString& produto,
                                                        const QString& padroniz) {
    SqlQuery q(dm.db(),
               kColunasPadronizacao + QStringLiteral("where produto=:produto and padroniz=:padroniz"));
    q.bind(QStringLiteral("produto"), TextoSql(produto)).bind(QStringLiteral("padroniz"), TextoSql(padroniz));
    return lerPadronizacao(q);
}

std::vector<TPersonalizacao> LerPersonalizacoes(const QString& json) {
    std::vector<TPersonalizacao> slots;
    // Unparsable text gives a null document, and `array` returns an empty array for that or for a
    // top-level object, so the loop needs no error check.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        TPersonalizacao p;
        p.Tipo = texto(o, "TIPO");
        p.Identif = texto(o, "IDENTIF");
        p.Identif_Desc = texto(o, "DESCRICAO");
        p.Materiais = lerMateriais(o.value("MATERIAIS").toArray());
        slots.push_back(std::move(p));
    }
    return slots;
}

QString Marca(const OrderModule& dm, const QString& codigo) {
    SqlQuery q(dm.db(), QStringLiteral("select descricao from marca where codigo = :codigo"));
    q.bind(QStringLiteral("codigo"), TextoSql(codigo)).exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Sizes "33 34 35 36 37" with range 34 to 36, defaults "1 2 3 4 5" and 35 blocked give 34 with 2
// and 36 with 4. If defaults are not wanted the same sizes come with 0. A product without a row
// gives an empty grid.
TNumeracao GradePadronizacao(const OrderModule& dm, const QString& produto, const QString& padroniz,
                             bool ignorarGPadrao, bool numeracaoCompleta) {
    const auto ref = lerReferencia(dm, produto);
    if (!ref) return {};
    // The setting turns default quantities on for all products and `buscarPadrao` for a single
    // one; `ignorarGPadrao` overrules both.
    const bool usarPadrao =
        !ignorarGPadrao && (dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("BUSCAR_GPADRAO"),
                                               QStringLiteral("N")) == QLatin1String("S") ||
                            ref->buscarPadrao);
    // The signed type matters: an empty size list makes `fim` -1 and the loop never runs, whereas
    // an unsigned value would wrap around.
    qsizetype inicio = 0, fim = ref->tamanhos.size() - 1;
    if (!numeracaoCompleta) {
        // `lastIndexOf` gives -1 for a size not in the list. An unknown first size then falls back
        // to the start of the list and an unknown last size to its end.
        inicio = std::max<qsizetype>(ref->tamanhos.lastIndexOf(ref->inicial), 0);
        const qsizetype f = ref->tamanhos.lastIndexOf(ref->final_);
        fim = f < 0 ? fim : f;
    }
    const QStringList bloqueados = tamanhosBloqueados(dm, produto, padroniz);
    TNumeracao grade;
    for (qsizetype i = inicio; i <= fim; ++i) {
        const QString& numero = ref->tamanhos.at(i);
        if (bloqueados.contains(numero)) continue;
        // The index counts positions in the full size list, so sizes outside the range or blocked
        // do not shift the defaults. A defaults list that is too short gives 0 for the remaining
        // sizes.
        const int quantidade = usarPadrao && i < ref->padrao.size() ? ref->padrao.at(i).toInt() : 0;
        grade.push_back({numero, quantidade, ref->grade, false});
    }
    return grade;
}

// Reports only the product's own flag; the "BUSCAR_GPADRAO" setting that `GradePadronizacao` also
// consults is not considered.
bool BuscarGPadrao(const OrderModule& dm, const QString& produto) {
    return flagReferencia(dm, QStringLiteral("buscargrpadraopedido"), produto);
}

bool TravarGrade(const OrderModule& dm, const QString& produto) {
    return flagReferencia(dm, QStringLiteral("travargradepedido"), produto);
}
