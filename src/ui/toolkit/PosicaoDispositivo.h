#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QGeoPositionInfoSource;

// The device's position for the maps: from the platform's position source when there is one; otherwise
// the last position known (the one reported before, kept in the data root, or the installation's fixed
// position setting); otherwise none. Screens say which one they show.
class PosicaoDispositivo : public QObject {
public:
    struct TPosicao {
        double Latitude = 0;
        double Longitude = 0;
        bool AoVivo = false; // from the position source now, not remembered
    };

    explicit PosicaoDispositivo(QObject* parent = nullptr);

    // Switches the source on. False when the platform has a source that refuses to start (no permission).
    bool Ligar();
    std::optional<TPosicao> Atual() const { return FAtual; }
    // A report of the source (and the tests' way in): becomes the current and the remembered position.
    void Informar(double latitude, double longitude);
    // Runs after every new report.
    std::function<void()> OnMudou;

    // What the screens show about the position.
    QString Situacao() const;

private:
    std::optional<TPosicao> FAtual;
    QGeoPositionInfoSource* FFonte = nullptr;
};
