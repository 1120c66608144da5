/*
 * Loads and tints resource pictures, and adds small helpers over Qt's object tree, event loop and
 * input method. Nothing is kept between calls; BuscarControle walks down through children, while
 * FormularioDe walks up through parents.
 */
#include "FuncoesTela.h"

#include "app/uFuncoes.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

QImage BitmapRecurso(const QString& nome, bool recolorir, QColor cor) {
    QImage imagem;
    const QString svg = QStringLiteral(":/recursos/%1.svg").arg(nome);
    if (QFile::exists(svg)) {
        QSvgRenderer renderer(svg);
        const qreal escala = 2;
        // An SVG of 24x24 becomes 48x48 pixels here, and the pixel ratio set after painting makes
        // it count as 24x24 again.
        imagem = QImage(renderer.defaultSize() * escala, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        p.end();
        imagem.setDevicePixelRatio(escala);
    } else {
        imagem.load(QStringLiteral(":/recursos/%1.png").arg(nome));
    }
    if (recolorir && !imagem.isNull()) {
        // SVG pictures are premultiplied up to here and a PNG keeps its loaded format, so both are
        // brought to straight ARGB32 before tinting.
        imagem = imagem.convertToFormat(QImage::Format_ARGB32);
        RecolorirBitmap(imagem, cor.rgba());
    }
    return imagem;
}

QWidget* BuscarControle(QObject* pai, const QString& nome) {
    if (!pai) return nullptr;
    for (QObject* filho : pai->children()) {
        auto* controle = qobject_cast<QWidget*>(filho);
        if (controle && controle->objectName().compare(nome, Qt::CaseInsensitive) == 0) return controle;
        if (QWidget* achado = BuscarControle(filho, nome)) return achado;
    }
    return nullptr;
}

void Aguardar(int milissegundos) {
    QEventLoop loop;
    QTimer::singleShot(milissegundos, &loop, &QEventLoop::quit);
    loop.exec();
}

void EsconderTeclado() {
    if (QInputMethod* im = QGuiApplication::inputMethod()) im->hide();
}

// The walk starts at the control itself, so a form passed in is its own answer.
QWidget* FormularioDe(QWidget* controle) {
    for (QWidget* w = controle; w; w = w->parentWidget())
        if (w->inherits("TfrmPadrao")) return w;
    return controle ? controle->window() : nullptr;
}
