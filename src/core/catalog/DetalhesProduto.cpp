/*
 * Reads the media of one product variant from the database and works out where the information
 * marks of a detail picture are drawn. The Codigo of each entry listed by MidiasDoDetalhe is the
 * key for the later queries: ImagemPadronizacao for the main picture, the detail queries for the
 * rest. Thumbnails come with the list, while large pictures and 360-degree frames are read one at
 * a time. No state is kept between calls, and every query runs on the connection it is given. The
 * geometry functions at the end are plain arithmetic sharing one zoom, which FatorZoom derives
 * from the displayed width.
 */
#include "DetalhesProduto.h"

#include "store/Database.h"

#include <type_traits>

namespace {

// The match is exact, so a lower-case letter or an empty text ends as Outro. Principal never comes
// from here: MidiasDoDetalhe sets it for the variant's own picture.
TMidiaDetalhe::TTipo tipoDe(const QString& tipo) {
    if (tipo == QLatin1String("I")) return TMidiaDetalhe::TTipo::Imagem;
    if (tipo == QLatin1String("V")) return TMidiaDetalhe::TTipo::Video;
    if (tipo == QLatin1String("3")) return TMidiaDetalhe::TTipo::Giro;
    return TMidiaDetalhe::TTipo::Outro;
}

// A stored value, or the default when the column is empty.
template <typename T> void lerSeHouver(const SqlQuery& q, const char* coluna, T& destino) {
    const QVariant valor = q.value(QLatin1String(coluna));
    // Leaving the target untouched lets the field initialisers of TInformacaoDetalhe act as the
    // defaults. A text that is empty but not null does overwrite them.
    if (valor.isNull()) return;
    // The branch is picked at compile time from the exact field type; QRgb is an unsigned int, so
    // it stays apart from int. Its 32-bit mask accepts colours stored as signed numbers: -1
    // becomes 0xFFFFFFFF, opaque white.
    if constexpr (std::is_same_v<T, QString>)
        destino = valor.toString();
    else if constexpr (std::is_same_v<T, QByteArray>)
        destino = valor.toByteArray();
    else if constexpr (std::is_same_v<T, QRgb>)
        destino = QRgb(valor.toLongLong() & 0xFFFFFFFF);
    else if constexpr (std::is_same_v<T, int>)
        destino = valor.toInt();
    else
        destino = valor.toDouble();
}

} // namespace

QString TextoCompartilhamento(const TPadDetalhe& pad) {
    return QStringLiteral("Produto: ") + pad.Ref + QStringLiteral(" - ") + pad.RefDesc +
           QStringLiteral("\n\r") + QStringLiteral("Padronização: ") + pad.Pad + QStringLiteral(" - ") +
           pad.PadDesc;
}

std::vector<TMidiaDetalhe> MidiasDoDetalhe(const QSqlDatabase& db, const QString& produto,
                                           const QString& padroniz) {
    std::vector<TMidiaDetalhe> midias;
    SqlQuery pad(db, QStringLiteral("select distinct codigo,descricao,padroniz,thumb from padronizacao "
                                    "where produto = :produto and padroniz=:padron"));
    pad.bind(QStringLiteral("produto"), produto).bind(QStringLiteral("padron"), padroniz).exec();
    // Only the first matching row is used; without one the list starts directly with the details.
    if (pad.next())
        midias.push_back({TMidiaDetalhe::TTipo::Principal,
                          pad.value(0).toInt(),
                          pad.value(1).toString(),
                          {},
                          pad.value(3).toByteArray(),
                          0});
    // A '3' would sort before the letters, so it is swapped for 'Z' to put 360-degree views after
    // 'I' and 'V'. The outer join keeps details linked to no variant, which TODASPADRONIZACOES=1
    // or institucional=1 can still select. The subquery supplies the mark count.
    SqlQuery q(
        db,
        QStringLiteral(
            "SELECT PD.CODIGO,PD.THUMB,PD.DESCRICAO,PD.TIPO,PD.EXTENSAO,"
            " (select count(*) from padronizacaodetalheinfo i where i.detalhe = PD.CODIGO) "
            "FROM PADRONIZACAODETALHE PD LEFT OUTER JOIN PADRONIZACAO PA ON (PA.CODIGO = PD.PADRONIZACAO) "
            "WHERE (PD.REFERENCIA=:REFERENCIA AND (PA.PADRONIZ=:PADRON OR PD.TODASPADRONIZACOES=1)) "
            "or (institucional=1) ORDER BY CASE WHEN PD.TIPO = '3' THEN 'Z' ELSE PD.TIPO END ASC"));
    q.bind(QStringLiteral("REFERENCIA"), produto).bind(QStringLiteral("PADRON"), padroniz).exec();
    while (q.next())
        midias.push_back({tipoDe(q.value(3).toString()), q.value(0).toInt(), q.value(2).toString(),
                          q.value(4).toString(), q.value(1).toByteArray(), q.value(5).toInt()});
    return midias;
}

TImagemPadronizacao ImagemPadronizacao(const QSqlDatabase& db, int codigo) {
    SqlQuery q(db, QStringLiteral("select distinct codigo,padroniz,descricao,produto,thumb,imagem "
                                  "from padronizacao where codigo=:codigo"));
    q.bind(QStringLiteral("codigo"), codigo).exec();
    if (!q.next()) return {};
    // The indexes follow the select list, not the struct: 3 is produto, 2 descricao and 5 imagem.
    // Changing the column order means changing them too.
    return {q.value(3).toString(), q.value(2).toString(), q.value(5).toByteArray()};
}

QByteArray ImagemDetalhe(const QSqlDatabase& db, int detalhe) {
    SqlQuery q(db, QStringLiteral("SELECT IMAGEM FROM PADRONIZACAODETALHE WHERE CODIGO=:CODIGO"));
    q.bind(QStringLiteral("CODIGO"), detalhe).exec();
    // An unknown code and a detail without a picture both give an empty array.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

std::vector<TInformacaoDetalhe> InformacoesDoDetalhe(const QSqlDatabase& db, int detalhe) {
    SqlQuery q(db, QStringLiteral("select codigo,cor,cor_caixa,cor_font,caixa_largura,caixa_altura,tamanho,"
                                  "detalhe,posx,posy,texto,titulo,alinhamento,font_size,marcador "
                                  "from padronizacaodetalheinfo where detalhe=:detalhe"));
    q.bind(QStringLiteral("detalhe"), detalhe).exec();
    std::vector<TInformacaoDetalhe> marcas;
    while (q.next()) {
        TInformacaoDetalhe m;
        m.Codigo = q.value(0).toInt();
        // A row with nothing but its codigo still yields a complete mark: size 21 at (0, 0) with a
        // 250 by 28 box.
        lerSeHouver(q, "titulo", m.Titulo);
        lerSeHouver(q, "texto", m.Texto);
        lerSeHouver(q, "tamanho", m.Tamanho);
        lerSeHouver(q, "posx", m.PosX);
        lerSeHouver(q, "posy", m.PosY);
        lerSeHouver(q, "caixa_largura", m.CaixaLargura);
        lerSeHouver(q, "caixa_altura", m.CaixaAltura);
        lerSeHouver(q, "cor", m.Cor);
        lerSeHouver(q, "cor_caixa", m.CorCaixa);
        lerSeHouver(q, "cor_font", m.CorFonte);
        lerSeHouver(q, "font_size", m.FontSize);
        lerSeHouver(q, "alinhamento", m.Alinhamento);
        lerSeHouver(q, "marcador", m.Marcador);
        marcas.push_back(m);
    }
    return marcas;
}

TDimensoes360 Dimensoes360(const QSqlDatabase& db, int detalhe) {
    // The cast makes the maximum numeric; compared as text, row "9" would beat row "10". With rows
    // 1 to 3 and 36 distinct columns on row 1 the result is {3, 36}.
    SqlQuery q(db,
               QStringLiteral("select max(cast(linha as integer)), "
                              "(select count(distinct coluna) from detalhe360 c where c.detalhe = :detalhe "
                              "and cast(c.linha as integer) = 1) from detalhe360 where detalhe=:detalhe"));
    q.bind(QStringLiteral("detalhe"), detalhe).exec();
    // An aggregate without grouping returns a row even when the detail has no frames; the null
    // maximum then reads as 0, giving {0, 0}.
    return q.next() ? TDimensoes360{q.value(0).toInt(), q.value(1).toInt()} : TDimensoes360{};
}

// Both coordinates are cast as in Dimensoes360, so they compare as numbers whatever text form is
// stored. A frame that does not exist gives an empty array.
QByteArray Quadro360(const QSqlDatabase& db, int detalhe, int coluna, int linha) {
    SqlQuery q(db, QStringLiteral("select imagem from detalhe360 where detalhe=:detalhe and "
                                  "cast(coluna as integer)=:coluna and cast(linha as integer)=:linha"));
    q.bind(QStringLiteral("detalhe"), detalhe)
        .bind(QStringLiteral("coluna"), coluna)
        .bind(QStringLiteral("linha"), linha)
        .exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

double FatorZoom(double larguraExibida) {
    // A picture shown 600 wide gives 2.0. The guard avoids dividing by zero, and the result is
    // always positive, so the functions below can divide by it.
    return larguraExibida > 0 ? 1200.0 / larguraExibida : 1.0;
}

QRectF RetanguloMarca(QPointF origem, double posx, double posy, double tamanho, double zoom) {
    // With origin (10, 10), position (100, 40), size 21 and zoom 2, the mark starts at (60, 30)
    // and is 10.5 wide.
    return {origem + QPointF(posx, posy) / zoom, QSizeF(tamanho, tamanho) / zoom};
}

QRectF RetanguloPopup(const QRectF& marca, double caixaLargura, double caixaAltura, int alinhamento,
                      double zoom) {
    const double largura = caixaLargura / zoom;
    const double altura = (50 + caixaAltura) / zoom;
    const bool direita = alinhamento == 1 || alinhamento == 3;
    const bool abaixo = alinhamento == 2 || alinhamento == 3;
    // The pop-up's side edge meets the middle of the mark. For a mark at x 60, 10.5 wide, and a
    // pop-up 125 wide, it spans 65.25 to 190.25 on the right, or -59.75 to 65.25 on the left.
    const double esquerda = direita ? marca.x() + marca.width() / 2 : marca.x() - largura + marca.width() / 2;
    // The 5 and the 22 are not divided by the zoom, unlike the other terms. With zoom 2,
    // caixaAltura 28 and a mark at y 30, 10.5 high, altura is 39: the top is 49.5 below and 13
    // above.
    const double topo =
        abaixo ? marca.y() + altura + marca.height() - 50 / zoom - 5 : marca.y() - altura + 22;
    return {esquerda, topo, largura, altura};
}
