/*
 * Stores the geometry and visibility of a screen's named controls as text and puts them back
 * later. Save walks an arrangement's controls and properties and writes what ler returns; Load
 * parses that text line by line and hands each value to definir. Both find controls by name below
 * the same screen widget, so a renamed control no longer matches its stored block. Selecting an
 * arrangement loads it but does not save the one being left.
 */
#include "TVXLayoutManager.h"

#include "FuncoesTela.h"
#include "app/Formatos.h"

#include <QMetaProperty>
#include <QWidget>

namespace {
// The few properties every control has are written and read directly; any other name is looked up among
// the control's own properties; names it does not have are skipped.
bool definir(QWidget* controle, const QString& caminho, const QString& tipo, const QString& valor) {
    double numero = 0;
    const bool ehNumero = TryStrToFloat(valor, numero);
    // Each axis is set on its own, keeping the other, so X and Y or width and height can arrive in
    // either order.
    if (caminho.compare(QLatin1String("Position->X"), Qt::CaseInsensitive) == 0 && ehNumero) {
        controle->move(qRound(numero), controle->y());
    } else if (caminho.compare(QLatin1String("Position->Y"), Qt::CaseInsensitive) == 0 && ehNumero) {
        controle->move(controle->x(), qRound(numero));
    } else if (caminho.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0 && ehNumero) {
        controle->resize(qRound(numero), controle->height());
    } else if (caminho.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0 && ehNumero) {
        controle->resize(controle->width(), qRound(numero));
    } else if (caminho.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) {
        controle->setVisible(valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    } else {
        // A Width or Height that is not a number also ends up here; QWidget's own width and height
        // are read-only, so the control stays unchanged.
        const QMetaObject* meta = controle->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            QMetaProperty prop = meta->property(i);
            if (caminho.compare(QLatin1String(prop.name()), Qt::CaseInsensitive) != 0 || !prop.isWritable())
                continue;
            // Enum and flag values are stored by key name, so they are translated to a number
            // before writing.
            if (prop.isEnumType())
                return prop.write(controle, prop.enumerator().keysToValue(valor.toLatin1().constData()));
            if (tipo.compare(QLatin1String("Single"), Qt::CaseInsensitive) == 0 ||
                tipo.compare(QLatin1String("Double"), Qt::CaseInsensitive) == 0)
                return ehNumero && prop.write(controle, numero);
            return prop.write(controle, valor);
        }
        return false;
    }
    return true;
}

QString ler(QWidget* controle, const QString& caminho, QString& tipo) {
    tipo = QStringLiteral("Single");
    if (caminho.compare(QLatin1String("Position->X"), Qt::CaseInsensitive) == 0)
        return FloatToStr(controle->x());
    if (caminho.compare(QLatin1String("Position->Y"), Qt::CaseInsensitive) == 0)
        return FloatToStr(controle->y());
    if (caminho.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0)
        return FloatToStr(controle->width());
    if (caminho.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0)
        return FloatToStr(controle->height());
    if (caminho.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) {
        tipo = QStringLiteral("Boolean");
        // Asks relative to the parent, so a control on a screen that is itself hidden is still
        // stored as True.
        return controle->isVisibleTo(controle->parentWidget()) ? QStringLiteral("True")
                                                               : QStringLiteral("False");
    }
    // An empty type tells Save that the property cannot be read here, and Save then leaves its
    // line out; Anchors is one such case.
    tipo.clear();
    return QString();
}
} // namespace

TVXLayoutManager::TVXLayoutManager(QWidget* tela)
    : QObject(tela)
    , FTela(tela) {}

void TVXLayoutManager::setSelectedLayout(int indice) {
    if (indice < 0 || indice >= Layouts.size()) {
        FSelected = -1;
        return;
    }
    FSelected = indice;
    Load(indice);
}

void TVXLayoutManager::Save(int indice) {
    // The index must already be valid: Load checks the range, this method does not.
    TVXLayoutStyleItem& item = Layouts[indice];
    QString dados;
    for (const QString& nome : item.Controls) {
        QWidget* controle = BuscarControle(FTela, nome);
        if (!controle) continue;
        dados += QLatin1Char('[') + nome + QLatin1Char('\n');
        for (const QString& caminho : item.Properties) {
            QString tipo;
            const QString valor = ler(controle, caminho, tipo);
            if (!tipo.isEmpty())
                dados +=
                    caminho + QLatin1Char(':') + tipo + QStringLiteral(" = ") + valor + QLatin1Char('\n');
        }
        dados += QStringLiteral("]\n\n");
    }
    item.StyleData = dados;
}

void TVXLayoutManager::Load(int indice) {
    if (!FTela || indice < 0 || indice >= Layouts.size()) return;
    QWidget* controle = nullptr;
    for (const QString& bruta : Layouts[indice].StyleData.split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            // When the name is not found the pointer is null, and the lines of that block are
            // passed over until the next "[".
            controle = BuscarControle(FTela, linha.mid(1));
        } else if (linha == QLatin1String("]")) {
            if (controle) controle->update();
            controle = nullptr;
        } else if (controle && linha.contains(QLatin1Char('='))) {
            // "Position->X:Single = 12" splits at the first "=" into key and value "12", then at
            // the last ":" into path "Position->X" and type "Single". Without a colon the index is
            // -1 and the whole key serves as the path.
            const int igual = linha.indexOf(QLatin1Char('='));
            const QString chave = linha.left(igual).trimmed();
            const QString valor = linha.mid(igual + 1).trimmed();
            const int doisPontos = chave.lastIndexOf(QLatin1Char(':'));
            definir(controle, chave.left(doisPontos), chave.mid(doisPontos + 1), valor);
        }
    }
}
