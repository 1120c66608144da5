#pragma once

#include <QImage>
#include <QString>
#include <memory>

// Hands a picture and its text to other applications: the device's share sheet. The desktop has none, so
// there the picture is saved where the user chooses and put on the clipboard with the text.
class Compartilhar {
public:
    virtual ~Compartilhar() = default;
    virtual void Imagem(const QImage& imagem, const QString& texto) = 0;
};

// The sharing in use: the desktop's unless another was set (tests record what would be shared).
Compartilhar& Compartilhamento();
void DefinirCompartilhamento(std::shared_ptr<Compartilhar> compartilhar);
