/*
 * Sets up the query grids and gives two columns a drawn mark and a tap action: notes in OBS and
 * order situations in SIT. AplicarGrade fills the columns from a definition, while
 * MarcarObservacoes and MarcarSituacoes install the handlers. Those look their column up by field
 * name on each call, so the columns can be rebuilt after the handlers are set. Both functions
 * assign OnCellClick, so a grid can use only one of them.
 */
#include "GradesConsulta.h"

#include "consultas/ConsultaSituacoes.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXPageGrid.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/Toast.h"
#include "toolkit/uDialogs.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Gives the first column bound to the field, or -1 when the grid has none.
int colunaDoCampo(TVXPageGrid* grade, const QString& campo) {
    for (int i = 0; i < grade->Columns().Count(); ++i)
        if (grade->Columns().Items(i).FieldName == campo) return i;
    return -1;
}

void desenharReticencias(QPainter& p, const QRectF& area) {
    // Subtracting half the size, 14 by 9, from the centre gives the top left corner of the 28 by
    // 18 pill; the dots sit 7 apart around the same centre.
    const QRectF marca(area.center() - QPointF(14, 9), QSizeF(28, 18));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::accent);
    p.drawRoundedRect(marca, 9, 9);
    p.setBrush(Qt::white);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(marca.center() + QPointF(i * 7, 0), 2.2, 2.2);
    p.restore();
}

} // namespace

void AplicarGrade(TVXPageGrid* grade, const TGradeConsulta& definicao) {
    // Clearing first makes a second definition replace the earlier columns instead of adding to
    // them.
    grade->Columns().Clear();
    for (const TColunaConsulta& c : definicao.Colunas) {
        TVXTableViewColumn& coluna = grade->Columns().Add(c.Titulo, c.Campo, c.Largura);
        coluna.DisplayFormat = c.Formato;
        coluna.HorzAlign = c.Direita ? TTextAlign::Trailing : TTextAlign::Leading;
    }
    grade->Config().ExpandCol = definicao.Expandir;
    grade->Config().setRowSize(definicao.AlturaLinha);
    // Refreshing comes last, when both the columns and the row settings are in place.
    grade->Refresh();
}

void AbrirObservacao(QWidget* area, const QString& texto) {
    auto* dialogo = new TPopDialog(area);
    dialogo->setObjectName(QStringLiteral("popObservacao"));
    dialogo->setTitle(QStringLiteral("Observação"));
    dialogo->ButtonCancel->hide();
    auto* rotulo = new TVXLabel(texto, dialogo->RectContents);
    rotulo->setObjectName(QStringLiteral("lblObservacao"));
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo->setFont(Theme::font(16));
    auto* coluna = new QVBoxLayout(dialogo->RectContents);
    coluna->setContentsMargins(20, 10, 20, 10);
    coluna->addWidget(rotulo);
    // An area 400 wide gives a dialog of 380 and a label of 340, which matches the side margins of
    // 20. The height is measured at that same label width, since wrapping depends on it, and is
    // capped at 20 less than the area.
    const int largura = std::min(600, area->width() - 20);
    rotulo->setFixedWidth(largura - 40);
    dialogo->setWindowSize(largura, std::min(area->height() - 20, rotulo->heightForWidth(largura - 40) + 90));
    // The pointer turns null once the dialog is destroyed, so the handler can tell whether it
    // still exists.
    QPointer<TPopDialog> vivo(dialogo);
    dialogo->setOnOKClick([vivo] {
        if (!vivo) return;
        vivo->setIsOpen(false);
        // Deletion is deferred because this handler is called from the dialog being deleted.
        vivo->deleteLater();
    });
    dialogo->Popup();
}

void MarcarObservacoes(TVXPageGrid* grade, QWidget* area) {
    grade->setOnCellDraw([grade](TVXTableView*, QPainter& p, bool& padrao, const QString& valor,
                                 const QRectF& celula, int, int coluna) {
        if (coluna != colunaDoCampo(grade, QStringLiteral("OBS"))) return;
        // Default drawing is turned off for blank notes too; they leave the cell without a mark.
        padrao = false;
        if (!valor.trimmed().isEmpty()) desenharReticencias(p, celula);
    });
    grade->OnCellClick = [grade, area](TVXPageGrid*, int coluna, const QString& valor, int) {
        // The same blank test as in the drawing, so only a cell with a mark opens the pop-up.
        if (coluna == colunaDoCampo(grade, QStringLiteral("OBS")) && !valor.trimmed().isEmpty())
            AbrirObservacao(area, valor);
    };
}

void DesenharSituacao(QPainter& p, const QRectF& area, const QString& letra) {
    // Leaves 3 free above and below, up to a radius of 11: a cell 24 high gives 9, and from 28 on
    // it stays at 11. The letter scales with it, to size 12 at the full radius.
    const qreal raio = std::min(area.height() / 2 - 3, 11.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(CorSituacaoPedido(letra)));
    p.drawEllipse(area.center(), raio, raio);
    p.setPen(Qt::white);
    p.setFont(Theme::font(int(raio * 1.1), true));
    p.drawText(QRectF(area.center() - QPointF(raio, raio), QSizeF(2 * raio, 2 * raio)), Qt::AlignCenter,
               letra.toUpper());
    p.restore();
}

void MarcarSituacoes(TVXPageGrid* grade, QWidget* area) {
    grade->setOnCellDraw([grade](TVXTableView*, QPainter& p, bool& padrao, const QString& valor,
                                 const QRectF& celula, int, int coluna) {
        if (coluna != colunaDoCampo(grade, QStringLiteral("SIT"))) return;
        // The letter is painted inside the mark, so the default text must not be drawn as well.
        padrao = false;
        DesenharSituacao(p, celula, valor);
    });
    grade->OnCellClick = [grade, area](TVXPageGrid*, int coluna, const QString& valor, int) {
        if (coluna == colunaDoCampo(grade, QStringLiteral("SIT")))
            ExibirToast(area, NomeSituacaoPedido(valor), 1500);
    };
}
