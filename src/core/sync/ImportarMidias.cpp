// Rows of the media: details (pictures, videos, 360-degree sets), their frames, and marketing items.
// The files themselves are fetched after the import.
#include "CatalogImporter.h"
#include "PlaceholderPictures.h"

// The two statements that write details, prepared once per import and shared by its elements. On a
// conflict the upsert keeps the stored padronizacao if the new one is null. It replaces extensao
// and thumb and clears imagem only for types "V" and "3"; for other types those three columns stay
// as they are, which is how a picture keeps its files.
struct CatalogImporter::ComandosDetalhe {
    explicit ComandosDetalhe(sqlite3* db, SqlLog* log)
        : remover(db, QStringLiteral("delete from padronizacaodetalhe where codigo = ?"), log)
        , gravar(
              db,
              QStringLiteral(
                  "insert into padronizacaodetalhe (codigo, descricao, tipo, todaspadronizacoes, "
                  "institucional, "
                  "referencia, padronizacao, extensao, thumb, imagem) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "null) "
                  "on conflict (codigo) do update set descricao=excluded.descricao, tipo=excluded.tipo, "
                  "todaspadronizacoes=excluded.todaspadronizacoes, institucional=excluded.institucional, "
                  "referencia=excluded.referencia, padronizacao=coalesce(excluded.padronizacao, "
                  "padronizacao), "
                  "extensao=case when excluded.tipo in ('V','3') then excluded.extensao else extensao end, "
                  "thumb=case when excluded.tipo in ('V','3') then excluded.thumb else thumb end, "
                  "imagem=case when excluded.tipo in ('V','3') then null else imagem end"),
              log) {}
    SqlStatement remover;
    SqlStatement gravar;
};

// A video or 360-degree detail gets a placeholder thumbnail and no picture; a picture detail keeps its
// stored files until they are fetched again.
void CatalogImporter::ImportarDetalhe(const JsonObjectView& e, ComandosDetalhe& c) {
    // A removal needs only the code, so the other members are not read.
    if (e.getBoolean(QLatin1String("REMOVIDO"))) {
        c.remover.bind(1, e.texto(QLatin1String("COD_DT"))).exec();
        return;
    }
    const QByteArrayView tipo = e.texto(QLatin1String("TIPO_DT"));
    c.gravar.bind(1, e.texto(QLatin1String("COD_DT")))
        .bind(2, e.texto(QLatin1String("DESCRICAO_DT")))
        .bind(3, tipo)
        .bind(4, e.getBoolean(QLatin1String("TODAS_PADRONIZACOES_DT")) ? 1 : 0)
        .bind(5, e.has(QLatin1String("INSTITUCIONAL_DT")) && e.getBoolean(QLatin1String("INSTITUCIONAL_DT"))
                     ? 1
                     : 0);
    const QByteArrayView referencia = e.texto(QLatin1String("PROD_DT"));
    c.gravar.bind(6, referencia);
    // The standard's code is looked up from the reference together with the name sent. A result of
    // 0 or less is bound as null, so a detail already stored keeps the standard it had.
    const int padronizacao = CodigoPadronizacao(referencia, e.texto(QLatin1String("PADRONIZ_DT")));
    if (padronizacao > 0)
        c.gravar.bind(7, padronizacao);
    else
        c.gravar.bindNull(7);
    // Parameters 8 and 9 are bound in each branch, so nothing from the previous element remains in
    // the reused statement. A video stores its extension, a 360-degree set an empty one. The nulls
    // of a picture reach the table only when the row is new, since the upsert ignores them on an
    // existing row.
    if (tipo == QByteArrayView("V"))
        c.gravar.bind(8, e.texto(QLatin1String("EXTENSAO_DT"))).bindBlob(9, ImagemVideo());
    else if (tipo == QByteArrayView("3"))
        c.gravar.bind(8, QByteArrayView("")).bindBlob(9, ImagemRotacao());
    else
        c.gravar.bindNull(8).bindNull(9);
    c.gravar.exec();
}

void CatalogImporter::ImportarDetalhes(const JsonArrayView& json, bool UpdateProgress) {
    // Prepared outside the loop, so a long list of details does not compile the SQL again for each
    // one.
    ComandosDetalhe comandos(FHandle, &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        ImportarDetalhe(e, comandos);
        progresso.avancar();
    });
}

// A frame whose 360-degree set is not on the device brings the set's fields along and creates it first.
// Only frames that stay do so: a removed frame never takes its whole set with it.
void CatalogImporter::ImportarDetalhes360(const JsonArrayView& json, bool UpdateProgress) {
    // Needed only for frames that arrive before their set, but prepared once for the whole list.
    ComandosDetalhe comandos(FHandle, &FLog);
    SqlStatement detalhe(FHandle, QStringLiteral("select 1 from padronizacaodetalhe where codigo = ?"),
                         &FLog);
    SqlStatement remover(FHandle, QStringLiteral("delete from detalhe360 where id = ?"), &FLog);
    SqlStatement gravar(
        FHandle,
        QStringLiteral("insert into detalhe360 (id, detalhe, linha, coluna) values (?, ?, ?, ?) "
                       "on conflict (id) do update set detalhe=excluded.detalhe, "
                       "linha=excluded.linha, coluna=excluded.coluna"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        const int codDetalhe = e.getInt(QLatin1String("COD_DT"));
        // Handled before the set is looked up, so a removal can neither create a set nor reach
        // ImportarDetalhe, which would read REMOVIDO as the removal of the whole detail.
        if (e.getBoolean(QLatin1String("REMOVIDO"))) {
            remover.bind(1, e.texto(QLatin1String("ID_DT"))).exec();
            return;
        }
        detalhe.bind(1, codDetalhe);
        const bool existe = detalhe.next();
        // Ends the lookup before the writes below, and leaves the statement ready to be bound for
        // the next frame.
        detalhe.reset();
        // The set is written before its frame. Further frames of the same set find it through the
        // lookup, so it is created from the first one only.
        if (!existe) ImportarDetalhe(e, comandos);
        // Keyed by the frame's own id: a frame sent again moves to its new set, row and column
        // instead of being added twice.
        gravar.bind(1, e.texto(QLatin1String("ID_DT")))
            .bind(2, codDetalhe)
            .bind(3, e.getInt(QLatin1String("LINHA_DT")))
            .bind(4, e.getInt(QLatin1String("COLUNA_DT")))
            .exec();
    });
}

void CatalogImporter::ImportarMarketing(const JsonArrayView& json, bool UpdateProgress) {
    // A conflict updates only the three columns named here, so other data stored in an existing
    // item's row survives the import.
    SqlStatement gravar(
        FHandle,
        QStringLiteral("insert into marketing (codigo, descricao, tipo, extensao) values (?, ?, ?, ?) "
                       "on conflict (codigo) do update set descricao=excluded.descricao, "
                       "tipo=excluded.tipo, extensao=excluded.extensao"),
        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        const QByteArrayView tipo = e.texto(QLatin1String("TIPO"));
        // Only type "V" keeps the extension sent. Other types store an empty text, which also
        // clears the old extension of an item that used to be a video.
        gravar.bind(1, e.texto(QLatin1String("ID")))
            .bind(2, e.texto(QLatin1String("DESCRICAO")))
            .bind(3, tipo)
            .bind(4, tipo == QByteArrayView("V") ? e.texto(QLatin1String("EXTENSAO")) : QByteArrayView(""))
            .exec();
        progresso.avancar();
    });
}
