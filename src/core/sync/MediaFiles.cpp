/*
 * Builds lists of media files from three sources: an update document, the video rows of a
 * database, and a JSON list kept under one cache key of the database. ListaMidias reads the
 * document with one small reader per array. GravarMidiasPendentes saves a list and MidiasPendentes
 * reads it back in a later run, checking each entry against its catalogue row. The two JSON
 * helpers between them must agree on member names and on the numbers of TipoMidia.
 */
#include "MediaFiles.h"

#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace {
const QString kChavePendentes = QStringLiteral("MIDIAS_PENDENTES");

// Pictures stay only while the variant is free ("N") or in exception ("E"), and only real pictures
// ("APENAS_INFO" "0") are fetched.
bool varianteComFoto(const JsonObjectView& e) {
    const QByteArrayView bloqueio = e.texto(QLatin1String("BLOQUEIO_PA"));
    return (bloqueio == QByteArrayView("N") || bloqueio == QByteArrayView("E")) &&
           e.texto(QLatin1String("APENAS_INFO")) == QByteArrayView("0");
}

// A row without REMOVIDO counts as present; the member is read only once it is known to exist.
bool removido(const JsonObjectView& e) {
    return e.has(QLatin1String("REMOVIDO")) && e.getBoolean(QLatin1String("REMOVIDO"));
}

// The elements of `membro` (an array of the document, or of its `marketing` object), each read by `ler`;
// an element that cannot be read brings no file (its import step has reported it).
void juntar(QList<ArquivoMidia>& lista, const JsonObjectView& origem, const char* membro,
            const std::function<std::optional<ArquivoMidia>(const JsonObjectView&)>& ler) {
    // The inner handler drops one unreadable element and lets the loop go on. The outer one covers
    // the array itself: when it cannot be read, this member adds nothing and the other arrays are
    // still processed. Only AppError is absorbed; another exception leaves the function.
    try {
        origem.getJSONArray(QLatin1String(membro)).paraCada([&](const JsonObjectView& e) {
            try {
                if (const auto arquivo = ler(e)) lista.append(*arquivo);
            } catch (const AppError&) {
            }
        });
    } catch (const AppError&) {
    }
}

// The kind is stored as its enum number, so reordering TipoMidia would change the meaning of lists
// already saved. `buscar` is not written: a file read back has the default true and will be
// fetched.
QJsonObject paraJson(const ArquivoMidia& a) {
    return {{"tipo", int(a.tipo)},  {"id", a.id},       {"produto", a.produto}, {"padroniz", a.padroniz},
            {"detalhe", a.detalhe}, {"linha", a.linha}, {"coluna", a.coluna},   {"extensao", a.extensao}};
}

// Members missing from the object read as 0 or an empty string instead of failing, so an
// incomplete entry gets through here and it is the row check in MidiasPendentes that decides
// whether it stays.
ArquivoMidia deJson(const QJsonObject& o) {
    ArquivoMidia a;
    a.tipo = TipoMidia(o.value("tipo").toInt());
    a.id = o.value("id").toString();
    a.produto = o.value("produto").toString();
    a.padroniz = o.value("padroniz").toString();
    a.detalhe = o.value("detalhe").toInt();
    a.linha = o.value("linha").toInt();
    a.coluna = o.value("coluna").toInt();
    a.extensao = o.value("extensao").toString();
    return a;
}
// The row a file belongs to.
bool linhaExiste(const QSqlDatabase& db, const ArquivoMidia& a) {
    QString sql;
    switch (a.tipo) {
    case TipoMidia::Marketing:
    case TipoMidia::VideoMarketing:
        sql = QStringLiteral("select 1 from marketing where codigo = :id");
        break;
    case TipoMidia::Detalhe:
    case TipoMidia::Video:
        sql = QStringLiteral("select 1 from padronizacaodetalhe where codigo = :id");
        break;
    case TipoMidia::Padronizacao:
        sql = QStringLiteral("select 1 from padronizacao where produto = :produto and padroniz = :padroniz");
        break;
    case TipoMidia::Detalhe360:
        sql = QStringLiteral(
            "select 1 from detalhe360 where detalhe = :detalhe and linha = :linha and coluna = :coluna");
        break;
    }
    SqlQuery q(db, sql);
    // Values are bound only for placeholders the chosen statement holds: `:id` for marketing and
    // detail rows, while variants and 360-degree frames are found by their own composite keys, not
    // by the download id.
    if (sql.contains(QLatin1String(":id"))) q.bind(QStringLiteral("id"), a.id);
    if (a.tipo == TipoMidia::Padronizacao)
        q.bind(QStringLiteral("produto"), a.produto).bind(QStringLiteral("padroniz"), a.padroniz);
    if (a.tipo == TipoMidia::Detalhe360)
        q.bind(QStringLiteral("detalhe"), a.detalhe)
            .bind(QStringLiteral("linha"), a.linha)
            .bind(QStringLiteral("coluna"), a.coluna);
    q.exec();
    return q.next();
}
} // namespace

// Pictures and videos of marketing share one area, but a detail video has the area "videos"
// although its row is in padronizacaodetalhe, like that of a detail picture.
QString ArquivoMidia::area() const {
    switch (tipo) {
    case TipoMidia::Marketing:
    case TipoMidia::VideoMarketing:
        return QStringLiteral("marketing");
    case TipoMidia::Padronizacao:
        return QStringLiteral("padronizacao");
    case TipoMidia::Detalhe:
        return QStringLiteral("padronizacaodetalhe");
    case TipoMidia::Detalhe360:
        return QStringLiteral("detalhe360");
    case TipoMidia::Video:
        return QStringLiteral("videos");
    }
    return {};
}

// `buscar` takes part, so a blocked variant does not equal the same file marked for fetching.
bool ArquivoMidia::operator==(const ArquivoMidia& o) const {
    return tipo == o.tipo && id == o.id && produto == o.produto && padroniz == o.padroniz &&
           detalhe == o.detalhe && linha == o.linha && coluna == o.coluna && extensao == o.extensao &&
           buscar == o.buscar;
}

QString CaminhoVideo(const QString& chave, const ArquivoMidia& arquivo) {
    // Every kind but Video gets the marketing origin, pictures included, so callers test EhVideo
    // before relying on the path.
    return DataRoot::ArquivoVideo(chave,
                                  arquivo.tipo == TipoMidia::Video ? DataRoot::OrigemVideo::Detalhe
                                                                   : DataRoot::OrigemVideo::Marketing,
                                  arquivo.id, arquivo.extensao);
}

QList<ArquivoMidia> ListaMidias(const JsonObjectView& documento) {
    QList<ArquivoMidia> lista;
    // Without a readable `marketing` object this view stays as constructed, and the tests of its
    // span below skip the marketing pictures and videos while the other four arrays are still
    // read.
    JsonObjectView marketing;
    try {
        marketing = documento.getJSONObject(QLatin1String("marketing"));
    } catch (const AppError&) {
    }
    // Makes a reader for arrays whose elements need only an id. The inner lambda captures by value
    // because it is used after this call has returned; the member name must therefore be a literal
    // or otherwise outlive it.
    const auto comId = [](TipoMidia tipo, const char* membroId) {
        return [tipo, membroId](const JsonObjectView& e) -> std::optional<ArquivoMidia> {
            if (removido(e)) return std::nullopt;
            ArquivoMidia a;
            a.tipo = tipo;
            a.id = e.getString(QLatin1String(membroId));
            return a;
        };
    };
    const auto video = [](TipoMidia tipo, const char* membroId, const char* membroExtensao) {
        return [=](const JsonObjectView& e) -> std::optional<ArquivoMidia> {
            if (removido(e)) return std::nullopt;
            ArquivoMidia a;
            a.tipo = tipo;
            a.id = e.getString(QLatin1String(membroId));
            // The extension is optional: a video without one is still listed, with an empty
            // extension.
            a.extensao =
                e.has(QLatin1String(membroExtensao)) ? e.getString(QLatin1String(membroExtensao)) : QString();
            return a;
        };
    };
    if (marketing.span().inicio) juntar(lista, marketing, "imagens", comId(TipoMidia::Marketing, "ID"));
    juntar(lista, documento, "padronizacoes", [](const JsonObjectView& e) -> std::optional<ArquivoMidia> {
        ArquivoMidia a;
        a.tipo = TipoMidia::Padronizacao;
        a.id = e.getString(QLatin1String("ID"));
        a.produto = e.getString(QLatin1String("PROD_PA"));
        a.padroniz = e.getString(QLatin1String("COD_PA"));
        // A blocked variant stays in the list with `buscar` false, so the progress counter still
        // reaches its total. For example, BLOQUEIO_PA "E" with APENAS_INFO "0" is fetched, while
        // "E" with "1" is only counted.
        a.buscar = varianteComFoto(e);
        return a;
    });
    juntar(lista, documento, "detalhes", [](const JsonObjectView& e) -> std::optional<ArquivoMidia> {
        // Videos and 360-degree sets have no picture of their own.
        const QByteArrayView tipo = e.texto(QLatin1String("TIPO_DT"));
        if (removido(e) || tipo == QByteArrayView("V") || tipo == QByteArrayView("3")) return std::nullopt;
        ArquivoMidia a;
        a.tipo = TipoMidia::Detalhe;
        a.id = e.getString(QLatin1String("COD_DT"));
        return a;
    });
    juntar(lista, documento, "detalhes360", [](const JsonObjectView& e) -> std::optional<ArquivoMidia> {
        if (removido(e)) return std::nullopt;
        ArquivoMidia a;
        a.tipo = TipoMidia::Detalhe360;
        // The frame is requested by ID_DT but stored by COD_DT, line and column, so both sets of
        // values are needed.
        a.id = e.getString(QLatin1String("ID_DT"));
        a.detalhe = e.getInt(QLatin1String("COD_DT"));
        a.linha = e.getInt(QLatin1String("LINHA_DT"));
        a.coluna = e.getInt(QLatin1String("COLUNA_DT"));
        return a;
    });
    juntar(lista, documento, "videos", video(TipoMidia::Video, "COD_DT", "EXTENSAO_DT"));
    if (marketing.span().inicio)
        juntar(lista, marketing, "videos", video(TipoMidia::VideoMarketing, "ID", "EXTENSAO"));
    return lista;
}

QList<ArquivoMidia> VideosDoBanco(const QSqlDatabase& db) {
    QList<ArquivoMidia> lista;
    // Both statements return the id and the extension in the same order, since the loop reads
    // columns by position; the kind comes from the pair, not from the row.
    for (const auto& [tipo, sql] :
         {std::pair{TipoMidia::Video, "select codigo, extensao from padronizacaodetalhe where tipo = 'V'"},
          std::pair{TipoMidia::VideoMarketing, "select codigo, extensao from marketing where tipo = 'V'"}}) {
        SqlQuery q(db, QLatin1String(sql));
        q.exec();
        while (q.next()) {
            ArquivoMidia a;
            a.tipo = tipo;
            a.id = q.value(0).toString();
            a.extensao = q.value(1).toString();
            lista.append(a);
        }
    }
    return lista;
}

QList<ArquivoMidia> MidiasPendentes(const QSqlDatabase& db) {
    QList<ArquivoMidia> lista;
    // With nothing saved, or with text that is not a JSON array, the parse gives an empty array
    // and so an empty list, not an error.
    const QJsonArray itens =
        QJsonDocument::fromJson(getCache(db, kChavePendentes, QString()).toUtf8()).array();
    for (const QJsonValue& v : itens) {
        const ArquivoMidia a = deJson(v.toObject());
        // One query per entry. An entry left out here remains in the saved text until
        // GravarMidiasPendentes next writes or removes it.
        if (linhaExiste(db, a)) lista.append(a);
    }
    return lista;
}

void GravarMidiasPendentes(const QSqlDatabase& db, const QList<ArquivoMidia>& arquivos) {
    // An empty list removes the key instead of storing "[]", so nothing is left to parse in the
    // next run.
    if (arquivos.isEmpty()) {
        removeCache(db, kChavePendentes);
        return;
    }
    // The saved value is built from `arquivos` alone; files still waiting from earlier runs must
    // be in that list or they are lost.
    QJsonArray itens;
    for (const ArquivoMidia& a : arquivos)
        itens.append(paraJson(a));
    updateCache(db, kChavePendentes, QString::fromUtf8(QJsonDocument(itens).toJson(QJsonDocument::Compact)));
}
