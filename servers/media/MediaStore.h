#pragma once

#include "data/DemoData.h"

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <functional>
#include <mutex>
#include <optional>

namespace servers {

// A picture with the thumbnails the application would make of it: JPEG, medium fitted into 512 x 384,
// small into 256 x 192, quality 80.
struct PictureSet {
    QByteArray imagem;
    QByteArray thumbMed;
    QByteArray thumb;
};

// The generated pictures and videos of a factory's catalogue, made on first use and kept in a bounded cache.
class MediaStore {
public:
    MediaStore();
    std::optional<PictureSet> variante(const DemoFactory& fabrica, int id);
    std::optional<PictureSet> detalhe(const DemoFactory& fabrica, int codigo);
    std::optional<PictureSet> marketing(const DemoFactory& fabrica, int id);
    std::optional<QByteArray> frame360(const DemoFactory& fabrica, int id);
    // The picture shown for a detail that is a video or a 360-degree set, and an information mark.
    QByteArray marcador(quint32 cor);
    QByteArray substituto(const QString& texto);
    // A two-second video of a detail or marketing item ("V"); nothing for other kinds or unknown ids.
    std::optional<QByteArray> videoDetalhe(const DemoFactory& fabrica, int codigo);
    std::optional<QByteArray> videoMarketing(const DemoFactory& fabrica, int id);

private:
    PictureSet conjunto(const QString& chave, const std::function<QImage()>& desenhar);
    QByteArray video(const QString& chave, const QString& titulo, const QColor& cor);

    std::mutex FMutex;
    QCache<QString, PictureSet> FCache;
    QCache<QString, QByteArray> FVideos;
};

// Package "2": thumbnail length as a little-endian double, thumbnail, picture.
QByteArray PacoteImagem2(const PictureSet& fotos);
// Package "3": medium and small thumbnail lengths, both thumbnails, picture.
QByteArray PacoteImagem3(const PictureSet& fotos);

} // namespace servers
