/*
 * Keeps a list of named pictures and looks them up by name. Names may repeat: the search runs in
 * the order of adding, so the earliest entry wins.
 */
#include "TVXImageList.h"

#include "FuncoesTela.h"

#include <QCoreApplication>

TVXImageList::TVXImageList(QObject* parent)
    : QObject(parent) {}

void TVXImageList::Add(const QString& Name, const QImage& imagem) {
    FEntradas.append({Name, imagem});
}

QImage TVXImageList::SourceImage(const QString& Name) const {
    for (const Entrada& e : FEntradas)
        if (e.Nome.compare(Name, Qt::CaseInsensitive) == 0) return e.Imagem;
    return QImage();
}

TVXImageList* TVXImageList::Padrao() {
    // Built on the first call and parented to the application object, which therefore has to exist
    // by then.
    static TVXImageList* lista = [] {
        auto* l = new TVXImageList(QCoreApplication::instance());
        for (const char* nome : {"checked", "unchecked", "return", "search", "backspace", "voltar",
                                 "notificacao_falha", "notificacao_ok", "notificacao_wait"})
            l->Add(QLatin1String(nome), BitmapRecurso(QLatin1String(nome)));
        return l;
    }();
    return lista;
}
