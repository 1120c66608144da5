#pragma once

#include <QPointF>

// The projection of the web's map tiles: the world is a square of 256 × 2^zoom pixels, longitude −180 at
// its left edge, latitude ±85.0511 at its top and bottom.
namespace WebMercator {

inline constexpr double LatitudeMaxima = 85.05112878;

// The point of (latitude, longitude) on the world square at `zoom`.
QPointF paraMundo(double latitude, double longitude, double zoom);
// The inverse: x() is the longitude, y() the latitude.
QPointF paraGeografico(const QPointF& mundo, double zoom);
// Metres covered by one pixel at `latitude` and `zoom`.
double metrosPorPixel(double latitude, double zoom);

} // namespace WebMercator
