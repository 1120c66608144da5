/*
 * Queries the factory's ready-delivery stock and turns the answer into lots. ConsultarEstoque
 * obtains a session, posts the filters and returns the raw text; LerLotesEstoque parses that text
 * separately, checks each element through lerLote and lets the caller's `aceitar` decide which
 * lots stay. Network failures come back as a result value, while an answer that is not an array is
 * raised as an exception.
 */
#include "EstoquePronto.h"

#include "app/AppError.h"
#include "net/Gateway.h"
#include "net/uDmServices.h"
#include "net/uVXNetHTTPRequest.h"
#include "json/JsonReader.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

constexpr int kTempoMs = 10000;
constexpr int kTentativas = 3;

// Both descriptions are required of every element, although lerLote reads only one of them.
const QStringList kMembros{
    QStringLiteral("PROD"),      QStringLiteral("PADRON"),      QStringLiteral("NUMERACAO"),
    QStringLiteral("GRADE"),     QStringLiteral("COD_ESTOQUE"), QStringLiteral("AVULSO"),
    QStringLiteral("DESCMARCA"), QStringLiteral("MARCA_ES"),    QStringLiteral("CAIXAS"),
    QStringLiteral("DESCPROD"),  QStringLiteral("DESCPAD")};

QString nuloSeVazio(const QString& valor) {
    return valor.isEmpty() ? QStringLiteral("null") : valor;
}

QStringList partes(const QString& texto) {
    // Static, so the pattern is compiled once. Skipping empty parts keeps leading or trailing
    // blanks from adding a size without a name and shifting the positions.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return texto.split(brancos, Qt::SkipEmptyParts);
}

// The element as a lot, or nothing when a member is missing or unreadable, or the lot has no product,
// variant or sizes.
std::optional<TLoteEstoque> lerLote(const JsonObjectReader& e, bool descricaoProduto) {
    for (const QString& membro : kMembros)
        if (!e.has(membro)) return std::nullopt;
    TLoteEstoque lote;
    lote.Referencia = e.getString(QStringLiteral("PROD"));
    lote.CodPad = e.getString(QStringLiteral("PADRON"));
    const QString numeracao = e.getString(QStringLiteral("NUMERACAO"));
    if (lote.Referencia.isEmpty() || lote.CodPad.isEmpty() || numeracao.isEmpty()) return std::nullopt;
    lote.Numeracao = GradeDoLote(numeracao, e.getString(QStringLiteral("GRADE")));
    lote.CodEstoque = e.getInt(QStringLiteral("COD_ESTOQUE"));
    lote.EstoqueAvulso = e.getString(QStringLiteral("AVULSO"));
    lote.Marca = e.getString(QStringLiteral("DESCMARCA"));
    lote.CodigoMarca = e.getString(QStringLiteral("MARCA_ES"));
    // Read as a number with decimals and cut towards zero, so 2.9 boxes count as 2.
    lote.Caixas = int(std::trunc(e.getDouble(QStringLiteral("CAIXAS"))));
    lote.Padroniz = e.getString(descricaoProduto ? QStringLiteral("DESCPROD") : QStringLiteral("DESCPAD"));
    return lote;
}

} // namespace

// Quantities 1, 2 and 1 give 4 units; the number of boxes plays no part.
int TLoteEstoque::Pares() const {
    int pares = 0;
    for (const TNumero& n : Numeracao)
        pares += n.Quantidade;
    return pares;
}

ParamList CamposConsultaEstoque(const TFiltroEstoque& f) {
    return {{QStringLiteral("ref"), nuloSeVazio(f.Referencia)},
            {QStringLiteral("padroniz"), nuloSeVazio(f.Padronizacao)},
            {QStringLiteral("marca"), nuloSeVazio(f.Marca)},
            {QStringLiteral("linha"), nuloSeVazio(f.Linha)}};
}

TNumeracao GradeDoLote(const QString& numeracao, const QString& grade) {
    const QStringList tamanhos = partes(numeracao);
    const QStringList quantidades = partes(grade);
    TNumeracao resultado;
    // The sizes drive the loop: "34 35 36" with "1 2" gives 34:1, 35:2, 36:0, and quantities
    // beyond the last size are dropped.
    for (int i = 0; i < tamanhos.size(); ++i) {
        TNumero n;
        n.Numero = tamanhos[i];
        n.Quantidade = i < quantidades.size() ? quantidades[i].toInt() : 0;
        resultado.push_back(n);
    }
    return resultado;
}

TRespostaEstoque LerLotesEstoque(const QByteArray& texto, bool descricaoProduto,
                                 const std::function<bool(const TLoteEstoque&)>& aceitar) {
    const JsonArrayReader lista = LerListaJson(texto.trimmed().isEmpty() ? QByteArray("[]") : texto);
    TRespostaEstoque resposta;
    // Counted before any filtering, so a caller can tell an empty stock from one whose lots were
    // all skipped.
    resposta.Elementos = lista.length();
    for (int i = 0; i < lista.length(); ++i) {
        // Declared outside the try so that `aceitar` runs after it: only reading errors are
        // swallowed here, and an AppError thrown by the caller's own check still gets out.
        std::optional<TLoteEstoque> lote;
        try {
            lote = lerLote(lista.getJSONObject(i), descricaoProduto);
        } catch (const AppError&) {
            // An element that is not an object, or a member of the wrong kind: skipped like the others.
        }
        // `aceitar` sees only complete lots, and the lot is moved out only after it has been
        // accepted.
        if (lote && aceitar(*lote)) resposta.Lotes.push_back(std::move(*lote));
    }
    return resposta;
}

TConsultaEstoque ConsultarEstoque(const TConfig& config, const TFiltroEstoque& filtro) {
    TConsultaEstoque consulta;
    const QString sessao = SessaoGateway(config);
    // Without a session the stock service is not called at all, and the caller gets a result
    // distinct from Falha.
    if (sessao.isEmpty()) {
        consulta.Resultado = TConsultaEstoque::TResultado::SemSessao;
        return consulta;
    }
    TVXNetHTTPRequest http(config.Proxy());
    http.UpdateTimeOut(kTempoMs, kTempoMs);
    const QUrl url = UrlServico(config.GatewayUtilizar(), QStringLiteral("prontaentrega/consultar"),
                                {{QStringLiteral("sessao"), sessao}});
    const ParamList campos = CamposConsultaEstoque(filtro);
    // Every attempt reuses the same session, address and form, with no pause in between; the first
    // success ends the loop.
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        const TRespostaHTTP r = http.Post(url, campos);
        if (!r.Sucesso) continue;
        consulta.Resultado = TConsultaEstoque::TResultado::Ok;
        consulta.Texto = r.Corpo;
        return consulta;
    }
    // After the last failed attempt the result is still Falha, the value it was created with.
    return consulta;
}
