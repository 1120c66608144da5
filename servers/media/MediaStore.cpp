/*
 * Draws a catalogue's pictures and videos on demand and keeps the encoded bytes in two caches
 * under one mutex. The public lookups find the item in the factory's data, then hand a key and
 * what to draw to conjunto() or video(), which do the work only on a miss. Catalogue keys hold the
 * factory code and a kind mark, so equal ids of different factories or kinds do not collide. The
 * package functions join a finished picture set into one block of bytes.
 */
#include "media/MediaStore.h"

#include "media/MjpegAvi.h"
#include "media/PictureFactory.h"

#include <QPainter>
#include <cstring>

namespace servers {

namespace {

constexpr int CacheBytes = 64 * 1024 * 1024;

// Shifts the bits out lowest byte first, so the result is the same whatever the machine's byte
// order: 1.0 gives six zero bytes, then F0 3F.
QByteArray duplaLittleEndian(double valor) {
    QByteArray bytes(8, '\0');
    quint64 bits = 0;
    std::memcpy(&bits, &valor, 8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

QColor corHex(const QString& hex) {
    return QColor(QLatin1Char('#') + hex);
}

} // namespace

MediaStore::MediaStore() {
    // Costs are byte counts: 64 MiB for pictures and a quarter of that, 16 MiB, for videos. Past
    // the limit QCache drops the least recently used entries.
    FCache.setMaxCost(CacheBytes);
    FVideos.setMaxCost(CacheBytes / 4);
}

PictureSet MediaStore::conjunto(const QString& chave, const std::function<QImage()>& desenhar) {
    {
        std::lock_guard lock(FMutex);
        // Returned as a copy made under the lock, since another thread's insert may delete the
        // cached object afterwards.
        if (const PictureSet* cached = FCache.object(chave)) return *cached;
    }
    // Drawn without the lock, so a slow picture does not block the others. Two threads that miss
    // the same key both draw it, and the later insert replaces the earlier one.
    const QImage imagem = desenhar();
    auto fotos = std::make_unique<PictureSet>();
    fotos->imagem = PictureFactory::jpeg(imagem, 85);
    fotos->thumbMed = PictureFactory::jpeg(PictureFactory::fitted(imagem, 512, 384), 80);
    fotos->thumb = PictureFactory::jpeg(PictureFactory::fitted(imagem, 256, 192), 80);
    // Copied before the insert: QCache takes ownership and deletes the object at once when its
    // cost exceeds the whole limit.
    const PictureSet copia = *fotos;
    const int custo = int(copia.imagem.size() + copia.thumbMed.size() + copia.thumb.size());
    std::lock_guard lock(FMutex);
    FCache.insert(chave, fotos.release(), custo);
    return copia;
}

std::optional<PictureSet> MediaStore::variante(const DemoFactory& f, int id) {
    const DemoPadronizacao* p = f.padronizacao(id);
    const DemoProduto* produto = p ? f.produto(p->produto) : nullptr;
    // Covers both an unknown id and one whose product is not in the factory; past this point `p`
    // is not null either.
    if (!produto) return std::nullopt;
    return conjunto(QStringLiteral("%1/v/%2").arg(f.codigo).arg(id),
                    [&] { return PictureFactory::variante(*produto, *p); });
}

std::optional<PictureSet> MediaStore::detalhe(const DemoFactory& f, int codigo) {
    for (const DemoDetalhe& d : f.detalhes)
        if (d.codigo == codigo && d.tipo != QLatin1String("V"))
            return conjunto(QStringLiteral("%1/d/%2").arg(f.codigo).arg(codigo), [&] {
                return PictureFactory::cartao(
                    d.descricao, d.produto + QStringLiteral(" · detalhe %1").arg(d.codigo), QColor(f.cor));
            });
    return std::nullopt;
}

std::optional<PictureSet> MediaStore::marketing(const DemoFactory& f, int id) {
    for (const DemoMarketing& m : f.marketing)
        if (m.id == id && m.tipo != QLatin1String("V"))
            return conjunto(QStringLiteral("%1/m/%2").arg(f.codigo).arg(id), [&] {
                // An icon colour of exactly "#FFFFFF" gives way to the factory's own colour.
                return PictureFactory::cartao(
                    m.descricao, f.nome + QStringLiteral(" · marketing %1").arg(id),
                    QColor(f.corIcone == QLatin1String("#FFFFFF") ? f.cor : f.corIcone));
            });
    return std::nullopt;
}

std::optional<QByteArray> MediaStore::frame360(const DemoFactory& f, int id) {
    for (const DemoFrame360& frame : f.frames360)
        if (frame.id == id)
            return conjunto(
                       QStringLiteral("%1/g/%2").arg(f.codigo).arg(id),
                       [&] {
                           // Columns count from 1 in steps of 45 degrees: column 3 is 90°, drawn
                           // with lighter(122), as 90 / 4 is 22.
                           const int graus = (frame.coluna - 1) * 45;
                           return PictureFactory::cartao(
                               QStringLiteral("%1°").arg(graus),
                               QStringLiteral("detalhe %1 · quadro %2").arg(frame.detalhe).arg(frame.coluna),
                               corHex(QStringLiteral("607D8B")).lighter(100 + graus / 4));
                       })
                .imagem;
    return std::nullopt;
}

QByteArray MediaStore::marcador(quint32 cor) {
    QImage imagem(64, 64, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // fromRgb ignores the alpha bits of `cor`, so the disc is opaque.
    p.setBrush(QColor::fromRgb(cor));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 48, 48));
    // The painter must finish before the image is encoded.
    p.end();
    return PictureFactory::png(imagem);
}

QByteArray MediaStore::substituto(const QString& texto) {
    return conjunto(QStringLiteral("substituto/") + texto,
                    [&] { return PictureFactory::cartao(texto, QString(), QColor(60, 60, 60)); })
        .thumb;
}

QByteArray MediaStore::video(const QString& chave, const QString& titulo, const QColor& cor) {
    {
        std::lock_guard lock(FMutex);
        if (const QByteArray* cached = FVideos.object(chave)) return *cached;
    }
    QList<QByteArray> quadros;
    // Ten frames at 5 per second make the two seconds. The background brightens from 100 to 172
    // percent, so the picture visibly changes.
    for (int i = 0; i < 10; ++i)
        quadros.append(PictureFactory::jpeg(
            PictureFactory::fitted(PictureFactory::cartao(titulo, QStringLiteral("%1 / 10").arg(i + 1),
                                                          cor.lighter(100 + 8 * i)),
                                   320, 240),
            70));
    const QByteArray avi = MjpegAvi(quadros, 320, 240, 5);
    std::lock_guard lock(FMutex);
    FVideos.insert(chave, new QByteArray(avi), int(avi.size()));
    return avi;
}

std::optional<QByteArray> MediaStore::videoDetalhe(const DemoFactory& f, int codigo) {
    for (const DemoDetalhe& d : f.detalhes)
        if (d.codigo == codigo && d.tipo == QLatin1String("V"))
            return video(QStringLiteral("%1/vd/%2").arg(f.codigo).arg(codigo), d.descricao + ' ' + d.produto,
                         QColor(f.cor));
    return std::nullopt;
}

std::optional<QByteArray> MediaStore::videoMarketing(const DemoFactory& f, int id) {
    for (const DemoMarketing& m : f.marketing)
        if (m.id == id && m.tipo == QLatin1String("V"))
            return video(QStringLiteral("%1/vm/%2").arg(f.codigo).arg(id), m.descricao, QColor(f.cor));
    return std::nullopt;
}

// The picture has no length of its own and runs to the end. With a 1000-byte thumbnail, the
// thumbnail starts at byte 8 and the picture at 1008.
QByteArray PacoteImagem2(const PictureSet& fotos) {
    return duplaLittleEndian(double(fotos.thumb.size())) + fotos.thumb + fotos.imagem;
}

// Two lengths take 16 bytes. With thumbnails of 3000 and 1000 bytes, the medium one starts at 16,
// the small one at 3016 and the picture at 4016.
QByteArray PacoteImagem3(const PictureSet& fotos) {
    return duplaLittleEndian(double(fotos.thumbMed.size())) + duplaLittleEndian(double(fotos.thumb.size())) +
           fotos.thumbMed + fotos.thumb + fotos.imagem;
}

} // namespace servers
