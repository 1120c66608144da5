#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The template screen: named layouts that dialogs and screens copy into themselves. Each template is
// code that builds one root control (named after the template) with its named parts; callers find the
// parts with BuscarControle.
class TfrmLayout {
public:
    using TConstrutor = std::function<QWidget*(QWidget* pai)>;

    // Adds (or replaces) a template; screens of other areas register theirs the same way.
    void Registrar(const QString& nome, TConstrutor construtor);
    // Builds a copy of the template inside `pai`; an unknown name raises AppError.
    QWidget* Criar(const QString& nome, QWidget* pai) const;
    bool Existe(const QString& nome) const;
    QStringList Nomes() const { return FModelos.keys(); }

private:
    QMap<QString, TConstrutor> FModelos;
};

// The one template screen, with the toolkit's own templates registered.
TfrmLayout& frmLayout();
