#pragma once

#include "json/JsonView.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The six kinds of media file the gateway serves for catalogue rows.
enum class TipoMidia { Marketing, Padronizacao, Detalhe, Detalhe360, Video, VideoMarketing };

// One file to fetch: what it is for and where it goes.
struct ArquivoMidia {
    TipoMidia tipo = TipoMidia::Marketing;
    QString id;                             // the download id: ID, COD_DT or ID_DT
    QString produto, padroniz;              // colour variants
    int detalhe = 0, linha = 0, coluna = 0; // 360-degree frames
    QString extensao;                       // videos, with the dot
    bool buscar = true;                     // false: counted for progress, never fetched (a blocked variant)

    // The catalogue area whose date waits for this file.
    QString area() const;
    bool operator==(const ArquivoMidia& o) const;
};

// Where a video of the factory with key `chave` is kept; empty when its name can never be stored (an id or
// an extension that is not part of a bare file name). Pictures go into the database and always can.
QString CaminhoVideo(const QString& chave, const ArquivoMidia& arquivo);

// The files an update document brings, in the order they are fetched: marketing pictures, variant
// pictures, detail pictures, 360-degree frames, detail videos, marketing videos. Rows removed by the
// document bring no file.
QList<ArquivoMidia> ListaMidias(const JsonObjectView& documento);

// The files of detail and marketing videos of a downloaded database (rows of `tipo` 'V').
QList<ArquivoMidia> VideosDoBanco(const QSqlDatabase& db);

// Files that did not arrive, kept in the factory database until a later run fetches them; a file whose row
// has gone since is forgotten.
QList<ArquivoMidia> MidiasPendentes(const QSqlDatabase& db);
void GravarMidiasPendentes(const QSqlDatabase& db, const QList<ArquivoMidia>& arquivos);
