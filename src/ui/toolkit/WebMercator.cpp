/*
 * Converts between degrees and world pixels by way of fractions from 0 to 1 of the square's side,
 * with y growing downwards.
 */
#include "WebMercator.h"

#include <QtMath>
#include <algorithm>

namespace WebMercator {

namespace {
double lado(double zoom) {
    return 256.0 * std::pow(2.0, zoom);
}
} // namespace

QPointF paraMundo(double latitude, double longitude, double zoom) {
    // Clamping keeps the tangent and 1/cos finite at the poles.
    const double lat = qDegreesToRadians(std::clamp(latitude, -LatitudeMaxima, LatitudeMaxima));
    const double x = (longitude + 180.0) / 360.0;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0;
    // Latitude 0, longitude 0 at zoom 0 gives fractions of 0.5, so (128, 128).
    return {x * lado(zoom), y * lado(zoom)};
}

QPointF paraGeografico(const QPointF& mundo, double zoom) {
    const double x = mundo.x() / lado(zoom), y = mundo.y() / lado(zoom);
    const double longitude = x * 360.0 - 180.0;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1.0 - 2.0 * y))));
    return {longitude, latitude};
}

double metrosPorPixel(double latitude, double zoom) {
    // The constant is the result at the equator at zoom 0; each further zoom level halves it.
    return 156543.03392 * std::cos(qDegreesToRadians(latitude)) / std::pow(2.0, zoom);
}

} // namespace WebMercator
