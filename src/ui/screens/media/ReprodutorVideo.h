#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// The platform's media player as the viewers use it. Machines without a media back-end get a player that
// refuses every file, so the screens stay usable and say why.
class ReprodutorVideo {
public:
    virtual ~ReprodutorVideo() = default;
    // The view the video is drawn in.
    virtual QWidget* Tela() = 0;
    // Opens a file; false when it cannot be played here (no back-end, no codec).
    virtual bool Abrir(const QString& arquivo) = 0;
    virtual QString Arquivo() const = 0;
    virtual void Tocar() = 0;
    virtual void Parar() = 0;
    virtual bool Tocando() const = 0;
    // Positions in milliseconds.
    virtual qint64 Duracao() const = 0;
    virtual qint64 Posicao() const = 0;
    virtual void Buscar(qint64 posicao) = 0;
    // Closes the medium.
    virtual void Liberar() = 0;

    // A file that turned out unplayable after it was opened (the back-end reads it in the background).
    std::function<void()> AoFalhar;
};

using FabricaReprodutor = std::function<std::unique_ptr<ReprodutorVideo>(QWidget* pai)>;
// The player of this build (the platform's when there is one); tests install their own.
std::unique_ptr<ReprodutorVideo> CriarReprodutor(QWidget* pai);
void DefinirFabricaReprodutor(FabricaReprodutor fabrica);
