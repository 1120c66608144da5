#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QNetworkAccessManager;

// Map tiles from a URL template ("https://…/{z}/{x}/{y}.png", optionally with {tipo}), fetched on demand
// and kept on disk, so a place seen once is drawn again offline. Without a template there are no tiles.
class MapTiles : public QObject {
public:
    MapTiles(QString modelo, QString pastaCache, QObject* parent = nullptr);

    bool ativo() const { return !FModelo.isEmpty(); }
    // The tile, from memory or disk; a null image while it is being fetched (OnChegou runs when it lands) or
    // when it cannot be had.
    QImage tile(const QString& tipo, int z, int x, int y);
    std::function<void()> OnChegou;

private:
    QString chave(const QString& tipo, int z, int x, int y) const;
    QString arquivo(const QString& tipo, int z, int x, int y) const;
    void buscar(const QString& tipo, int z, int x, int y);

    QString FModelo;
    QString FPasta;
    QNetworkAccessManager* FRede = nullptr;
    QHash<QString, QImage> FMemoria;
    QSet<QString> FPedidos;
    QSet<QString> FFalhas;
};
