/*
 * Keeps one current position, filled at construction from the remembered or the fixed setting and
 * replaced by each report. Reports reach Informar, which marks the position as live, saves it and
 * then notifies through OnMudou. Positions read from text are marked as not live, and Situacao
 * builds its message from that mark.
 */
#include "PosicaoDispositivo.h"

#include "net/ServiceSettings.h"
#include "store/DataRoot.h"

#include <QSettings>
#include <QStringList>

#ifdef TRELVANOMIST_POSITIONING
#include <QGeoPositionInfoSource>
#endif

namespace {
QString arquivo() {
    return DataRoot::caminho() + QStringLiteral("/posicao.ini");
}

// Expects "latitude,longitude" with decimal points, such as "-23.5, -46.6"; spaces around the
// numbers are allowed. "95,10" gives nothing because latitude must stay within 90.
std::optional<PosicaoDispositivo::TPosicao> lida(const QString& texto) {
    const QStringList partes = texto.split(',');
    bool okLat = false, okLon = false;
    if (partes.size() != 2) return std::nullopt;
    const double lat = partes[0].trimmed().toDouble(&okLat), lon = partes[1].trimmed().toDouble(&okLon);
    if (!okLat || !okLon || lat == 0 || lon == 0 || std::abs(lat) > 90 || std::abs(lon) > 180)
        return std::nullopt;
    return PosicaoDispositivo::TPosicao{lat, lon, false};
}
} // namespace

PosicaoDispositivo::PosicaoDispositivo(QObject* parent)
    : QObject(parent) {
    FAtual =
        lida(QSettings(arquivo(), QSettings::IniFormat).value(QStringLiteral("posicao/ultima")).toString());
    // The fixed setting is consulted only when no usable remembered position was read.
    if (!FAtual) FAtual = lida(ServiceSettings::PosicaoFixa());
}

bool PosicaoDispositivo::Ligar() {
#ifdef TRELVANOMIST_POSITIONING
    if (!FFonte) FFonte = QGeoPositionInfoSource::createDefaultSource(this);
    if (!FFonte) return true; // no source on this machine: the remembered position serves
    connect(FFonte, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (info.isValid()) Informar(info.coordinate().latitude(), info.coordinate().longitude());
    });
    FFonte->startUpdates();
    return FFonte->error() == QGeoPositionInfoSource::NoError;
#else
    return true;
#endif
}

void PosicaoDispositivo::Informar(double latitude, double longitude) {
    FAtual = TPosicao{latitude, longitude, true};
    // Seven decimals are written with a point whatever the locale, so the comma remains a plain
    // separator for lida.
    QSettings(arquivo(), QSettings::IniFormat)
        .setValue(QStringLiteral("posicao/ultima"),
                  QStringLiteral("%1,%2").arg(latitude, 0, 'f', 7).arg(longitude, 0, 'f', 7));
    if (OnMudou) OnMudou();
}

QString PosicaoDispositivo::Situacao() const {
    if (!FAtual) return QStringLiteral("Posição atual desconhecida.");
    return FAtual->AoVivo ? QString() : QStringLiteral("Mostrando a última posição conhecida.");
}
