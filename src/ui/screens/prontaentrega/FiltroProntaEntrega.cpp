/*
 * Fills a side drawer with the four stock filters and gives them out together as one
 * TFiltroEstoque. A tap on a field goes out through OnEscolher, and whoever handles it answers
 * with setCampo, which puts the text in the widget and the code in FCodigos. The clear buttons and
 * Limpar go through the same setter with empty strings, so text and code change together.
 */
#include "FiltroProntaEntrega.h"

#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Both lists follow the order of TCampo, because the constructor casts its loop index to that
// type.
const QStringList kRotulos{QStringLiteral("Referência"), QStringLiteral("Padronização"),
                           QStringLiteral("Marca"), QStringLiteral("Linha")};
const QStringList kNomes{QStringLiteral("edtReferencia"), QStringLiteral("edtPadronizacao"),
                         QStringLiteral("edtMarca"), QStringLiteral("edtLinha")};

} // namespace

TFiltroProntaEntrega::TFiltroProntaEntrega(QWidget* parent)
    : TGavetaLateral(parent, 280) {
    setObjectName(QStringLiteral("filtroProntaEntrega"));
    QVBoxLayout* coluna = Conteudo();
    for (int i = 0; i < 4; ++i) {
        auto* campo = new TouchLineEdit(this);
        campo->setObjectName(kNomes[i]);
        campo->setReadOnly(true);
        campo->setFont(Theme::font(15));
        campo->setMinimumHeight(40);
        campo->installEventFilter(this);
        auto* limpar = new TVXSpeedButton(QStringLiteral("✕"), TVXSpeedButton::TEstilo::Plano, this);
        // mid(3) drops "edt", so "edtMarca" gives "btLimparMarca".
        limpar->setObjectName(QStringLiteral("btLimpar") + kNomes[i].mid(3));
        limpar->setFont(Theme::font(15, true));
        limpar->setFixedSize(40, 40);
        limpar->OnMouseUp = [this, i](TVXSpeedButton*) { LimparCampo(TCampo(i)); };
        Campos[i] = campo;
        BotoesLimpar[i] = limpar;
        if (i > 0) coluna->addSpacing(8);
        AdicionarTitulo(kRotulos[i]);
        auto* linha = new QHBoxLayout;
        linha->setSpacing(6);
        linha->addWidget(campo, 1);
        linha->addWidget(limpar);
        coluna->addLayout(linha);
    }
    coluna->addStretch();
    OnLimpar = [this] { Limpar(); };
}

void TFiltroProntaEntrega::setCampo(TCampo campo, const QString& texto, const QString& codigo) {
    Campos[campo]->setText(texto);
    // The cursor returns to the start so that a text wider than the field shows its beginning.
    Campos[campo]->setCursorPosition(0);
    FCodigos[campo] = codigo;
}

QString TFiltroProntaEntrega::Texto(TCampo campo) const {
    return Campos[campo]->text();
}

QString TFiltroProntaEntrega::Codigo(TCampo campo) const {
    return FCodigos[campo];
}

void TFiltroProntaEntrega::LimparCampo(TCampo campo) {
    setCampo(campo, QString(), QString());
}

void TFiltroProntaEntrega::Limpar() {
    for (int i = 0; i < 4; ++i)
        LimparCampo(TCampo(i));
}

TFiltroEstoque TFiltroProntaEntrega::Filtro() const {
    // The reference is filtered by its text; the code kept for it is not read here.
    return {Texto(Referencia), Codigo(Padronizacao), Codigo(Marca), Codigo(Linha)};
}

bool TFiltroProntaEntrega::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 4; ++i)
            if (alvo == Campos[i]) {
                // The release ends here even without a handler, so the read-only field does not
                // process it as well.
                if (OnEscolher) OnEscolher(TCampo(i));
                return true;
            }
    return TGavetaLateral::eventFilter(alvo, evento);
}
