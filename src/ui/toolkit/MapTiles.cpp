/*
 * Serves map tiles from memory, then from disk, and otherwise starts a download and answers with a
 * null image. All the stores share one key of type, zoom, x and y, which also forms the path of
 * the disk copy. FPedidos and FFalhas keep repeated calls from asking for the same tile twice.
 */
#include "MapTiles.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {
constexpr int kMaximoNaMemoria = 256;
}

MapTiles::MapTiles(QString modelo, QString pastaCache, QObject* parent)
    : QObject(parent)
    , FModelo(std::move(modelo))
    , FPasta(std::move(pastaCache)) {}

QString MapTiles::chave(const QString& tipo, int z, int x, int y) const {
    return QStringLiteral("%1/%2/%3/%4").arg(tipo).arg(z).arg(x).arg(y);
}

QString MapTiles::arquivo(const QString& tipo, int z, int x, int y) const {
    return FPasta + QLatin1Char('/') + chave(tipo, z, x, y) + QStringLiteral(".tile");
}

QImage MapTiles::tile(const QString& tipo, int z, int x, int y) {
    if (!ativo()) return {};
    const QString k = chave(tipo, z, x, y);
    if (const auto it = FMemoria.constFind(k); it != FMemoria.constEnd()) return *it;
    QImage guardada(arquivo(tipo, z, x, y));
    if (!guardada.isNull()) {
        // At 256 images the whole memory cache is emptied; tiles kept on disk are simply read
        // again.
        if (FMemoria.size() >= kMaximoNaMemoria) FMemoria.clear();
        FMemoria.insert(k, guardada);
        return guardada;
    }
    if (!FPedidos.contains(k) && !FFalhas.contains(k)) buscar(tipo, z, x, y);
    return {};
}

void MapTiles::buscar(const QString& tipo, int z, int x, int y) {
    if (!FRede) FRede = new QNetworkAccessManager(this);
    QString url = FModelo;
    url.replace(QStringLiteral("{z}"), QString::number(z))
        .replace(QStringLiteral("{x}"), QString::number(x))
        .replace(QStringLiteral("{y}"), QString::number(y))
        .replace(QStringLiteral("{tipo}"), tipo);
    QNetworkRequest pedido{QUrl(url)};
    pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Trelvanomist"));
    pedido.setTransferTimeout(15000);
    // Key and path are computed now and captured by value, because the reference `tipo` may be
    // gone when the reply finishes.
    const QString k = chave(tipo, z, x, y), destino = arquivo(tipo, z, x, y);
    FPedidos.insert(k);
    QNetworkReply* resposta = FRede->get(pedido);
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, k, destino] {
        resposta->deleteLater();
        FPedidos.remove(k);
        const QByteArray dados = resposta->readAll();
        const QImage imagem = QImage::fromData(dados);
        if (resposta->error() != QNetworkReply::NoError || imagem.isNull()) {
            FFalhas.insert(k); // not asked again while this map lives
            return;
        }
        // The disk copy is a convenience: a tile that cannot be kept is still drawn from memory.
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // QSaveFile puts the file in place only on commit, so a partial write never becomes a
        // tile.
        QSaveFile copia(destino);
        if (copia.open(QIODevice::WriteOnly) && copia.write(dados) == dados.size()) copia.commit();
        // The image is stored before OnChegou runs, so a repaint started there finds it.
        FMemoria.insert(k, imagem);
        if (OnChegou) OnChegou();
    });
}
