/*
 * Keeps a registry of layout builders by name and runs one on request. Names are stored in lower
 * case, so lookups ignore case, while the new root control keeps the caller's spelling.
 */
#include "uLayout.h"

#include "LayoutTemplates.h"
#include "app/AppError.h"

#include <QWidget>

void TfrmLayout::Registrar(const QString& nome, TConstrutor construtor) {
    FModelos.insert(nome.toLower(), std::move(construtor));
}

bool TfrmLayout::Existe(const QString& nome) const {
    return FModelos.contains(nome.toLower());
}

QWidget* TfrmLayout::Criar(const QString& nome, QWidget* pai) const {
    const auto it = FModelos.constFind(nome.toLower());
    if (it == FModelos.constEnd())
        throw AppError(QStringLiteral("Modelo de layout não encontrado: %1").arg(nome));
    QWidget* raiz = (*it)(pai);
    raiz->setObjectName(nome);
    return raiz;
}

TfrmLayout& frmLayout() {
    // Created on first use, with the toolkit's templates registered before any caller sees it.
    static TfrmLayout* layout = [] {
        auto* l = new TfrmLayout;
        RegistrarModelosDoToolkit(*l);
        return l;
    }();
    return *layout;
}
