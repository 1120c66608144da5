#pragma once

#include <QByteArray>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A picture as the gateway packs it: size code "2" (thumbnail + picture) or "3" (medium thumbnail + small
// thumbnail + picture), the lengths as little-endian doubles in front.
struct PacoteImagem {
    QByteArray thumbMed; // "3" only
    QByteArray thumb;
    QByteArray imagem;
};

// Splits a package. Nothing for a body of 16 bytes or less (such a body is ignored); AppError when a length
// is not a whole number that fits the body.
std::optional<PacoteImagem> AbrirPacote(const QByteArray& corpo, const QString& Tamanho);

// A JPEG (quality 80) of `imagem` scaled to fit `caixa`, keeping its proportions; made in memory.
QByteArray Miniatura(const QImage& imagem, const QSize& caixa);

// The storing routines of downloaded pictures, on any connection of the calling thread. A row that does not
// exist is left alone. `Tamanho`: "2"/"3" a package; "F" the picture, "M" the medium thumbnail, "S" the small
// thumbnail; empty: the picture, with its thumbnails made from it.
void ImportarMarketingImagem(const QSqlDatabase& db, const QString& ID, const QString& Tamanho,
                             const QByteArray& Stream);
void ImportarDetalheImagem(const QSqlDatabase& db, const QString& ID, const QString& Tamanho,
                           const QByteArray& Stream);
void ImportarPadronizacaoImagem(const QSqlDatabase& db, const QString& Prod, const QString& Pad,
                                const QString& Tamanho, const QByteArray& Stream);
void ImportarDetalhe360Imagem(const QSqlDatabase& db, int detalhe, int linha, int coluna,
                              const QByteArray& Stream);
