/*
 * Offers a product's boxes as a row of buttons and reports the assortment chosen. A box with a
 * single assortment is applied at once; otherwise TPopupCaixas lists the assortments under a
 * header of sizes, and its OK button applies the marked row. Both ways end in TResumoCaixa's
 * OnAplicar, so the owner needs only one handler.
 */
#include "ResumoCaixa.h"

#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargem = 8;
constexpr int kAlturaBotao = 40;
} // namespace

TPopupCaixas::TPopupCaixas(QWidget* parent)
    : TVXPopup(parent)
    , FOK(new TVXSpeedButton(QStringLiteral("OK"), TVXSpeedButton::TEstilo::Primario, this)) {
    Placement = TPlacement::Top;
    FOK->OnMouseUp = [this](TVXSpeedButton*) {
        // With an empty list the selection is 0 and so is the size, so OK does nothing.
        if (FSelecionado < 0 || FSelecionado >= int(FOpcoes.Sortimentos.size())) return;
        // Copied before closing, so the handler works on its own value even if it causes FOpcoes
        // to be replaced.
        const TGradeItem escolhido = FOpcoes.Sortimentos[FSelecionado];
        ClosePopup();
        if (OnAplicar) OnAplicar(escolhido);
    };
}

int TPopupCaixas::larguraCelula() const {
    return 44;
}

// Index 0 is the first assortment; the + 1 skips the header. Painting and hit testing share this
// rectangle, so the row touched is the row drawn.
QRect TPopupCaixas::RetanguloLinha(int indice) const {
    return QRect(kMargem, kMargem + (indice + 1) * AlturaLinha, width() - 2 * kMargem, AlturaLinha);
}

// Starts with the first row marked. Five sizes need 5 * 44 + 16 = 236 in width, while two are
// widened to 160 + 16 = 176. The three margins in the height lie above the rows, between the rows
// and the button, and below it.
void TPopupCaixas::Exibir(const TGrade& opcoes, QWidget* botao) {
    FOpcoes = opcoes;
    FSelecionado = 0;
    const int colunas = int(opcoes.Cabecalho.FNumeros.size());
    const int linhas = int(opcoes.Sortimentos.size()) + 1;
    resize(std::max(colunas * larguraCelula(), 160) + 2 * kMargem,
           linhas * AlturaLinha + kAlturaBotao + 3 * kMargem);
    FOK->setGeometry(width() - kMargem - 100, height() - kMargem - kAlturaBotao, 100, kAlturaBotao);
    PlacementTarget = botao;
    Popup(false);
    update();
}

void TPopupCaixas::Selecionar(int indice) {
    FSelecionado = indice;
    update();
}

// A release on the header or outside the rows leaves the selection as it was.
void TPopupCaixas::mouseReleaseEvent(QMouseEvent* e) {
    for (int i = 0; i < int(FOpcoes.Sortimentos.size()); ++i)
        if (RetanguloLinha(i).contains(e->position().toPoint())) Selecionar(i);
}

void TPopupCaixas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Theme::line);
    p.setBrush(Theme::surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const int w = larguraCelula();
    // The marked colour is tested before the header's. Texts are placed by position, so each row
    // has to list its values in the order of the header's sizes.
    auto linha = [&](const QStringList& textos, QRect r, bool cabecalho, bool marcada) {
        if (marcada)
            p.fillRect(r, Theme::accent);
        else if (cabecalho)
            p.fillRect(r, Theme::titleFill);
        p.setFont(Theme::font(14, cabecalho));
        p.setPen(marcada ? QColor(Qt::white) : Theme::text);
        for (int c = 0; c < textos.size(); ++c)
            p.drawText(QRect(r.left() + c * w, r.top(), w, r.height()), Qt::AlignCenter, textos.at(c));
    };
    linha(FOpcoes.Cabecalho.FNumeros, QRect(kMargem, kMargem, width() - 2 * kMargem, AlturaLinha), true,
          false);
    for (int i = 0; i < int(FOpcoes.Sortimentos.size()); ++i)
        linha(FOpcoes.Sortimentos[i].FNumeros, RetanguloLinha(i), false, i == FSelecionado);
}

TResumoCaixa::TResumoCaixa(QWidget* parent)
    : QWidget(parent)
    , FPopup(new TPopupCaixas(this)) {
    auto* fluxo = new QHBoxLayout(this);
    fluxo->setContentsMargins(0, 0, 0, 0);
    fluxo->setSpacing(8);
    fluxo->addStretch();
    FPopup->OnAplicar = [this](const TGradeItem& sortimento) {
        if (OnAplicar) OnAplicar(sortimento);
    };
}

// The old buttons go first, because each one holds an index into the list about to be replaced.
// New ones are inserted before the stretch and so stay on the left.
void TResumoCaixa::Carregar(std::vector<TCaixa> caixas) {
    qDeleteAll(FBotoes);
    FBotoes.clear();
    FCaixas = std::move(caixas);
    auto* fluxo = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < int(FCaixas.size()); ++i) {
        auto* botao = new TVXSpeedButton(FCaixas[i].Descricao, TVXSpeedButton::TEstilo::Plano, this);
        botao->setMinimumHeight(kAlturaBotao);
        botao->OnMouseUp = [this, i](TVXSpeedButton*) { escolher(i); };
        fluxo->insertWidget(i, botao);
        FBotoes << botao;
    }
}

// Relies on FBotoes and FCaixas having the same order: the button at this index is where the popup
// is anchored.
void TResumoCaixa::escolher(int indice) {
    const TGrade& opcoes = FCaixas[indice].Opcoes;
    if (opcoes.Sortimentos.size() == 1) {
        if (OnAplicar) OnAplicar(opcoes.Sortimentos.front());
        return;
    }
    FPopup->Exibir(opcoes, FBotoes[indice]);
}
