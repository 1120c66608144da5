/*
 * Builds the notifications' filters drawer and converts between its controls and a
 * TFiltroNotificacoes value. The base drawer supplies the column that the constructor fills from
 * top to bottom. Filtro() and setFiltro() are mirror images: choices travel as combo box indexes
 * and dates as text in one shared format.
 */
#include "FiltroNotificacoes.h"

#include "toolkit/TVXLabel.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The input mask in campoData, the reading in lerData and the writing in setFiltro must all agree
// with this format.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QComboBox* lista(QWidget* pai, const QString& nome, const QStringList& opcoes) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(opcoes);
    c->setFont(Theme::font(15));
    c->setMinimumHeight(40);
    return c;
}

TouchLineEdit* campoData(QWidget* pai, const QString& nome) {
    auto* campo = new TouchLineEdit(pai);
    campo->setObjectName(nome);
    // Each 9 takes one digit and the slashes are fixed, so the field can still hold an impossible
    // date such as 31/02/2024; lerData sorts that out.
    campo->setInputMask(QStringLiteral("99/99/9999;_"));
    campo->setFont(Theme::font(15));
    campo->setMinimumHeight(40);
    return campo;
}

// Returns an invalid QDate for an empty, half-typed or impossible date, because fromString needs
// the entire pattern to match.
QDate lerData(const TouchLineEdit* campo) {
    return QDate::fromString(campo->text(), kFormatoData);
}
} // namespace

TFiltroNotificacoesGaveta::TFiltroNotificacoesGaveta(QWidget* parent)
    : TGavetaLateral(parent, 273)
    , cbSituacao(lista(this, QStringLiteral("cbSituacao"), OpcoesSituacao))
    , cbTipo(lista(this, QStringLiteral("cbTipo"), OpcoesTipo))
    , cbLido(lista(this, QStringLiteral("cbLido"), OpcoesLido))
    , edtDataInicial(campoData(this, QStringLiteral("edtDataInicial")))
    , edtDataFinal(campoData(this, QStringLiteral("edtDataFinal"))) {
    setObjectName(QStringLiteral("filtroNotificacoes"));
    QVBoxLayout* coluna = Conteudo();
    AdicionarTitulo(QStringLiteral("Situação"));
    coluna->addWidget(cbSituacao);
    coluna->addSpacing(8);
    AdicionarTitulo(QStringLiteral("Tipo"));
    coluna->addWidget(cbTipo);
    coluna->addSpacing(8);
    AdicionarTitulo(QStringLiteral("Lido"));
    coluna->addWidget(cbLido);
    coluna->addSpacing(8);
    AdicionarTitulo(QStringLiteral("Data"));
    auto* periodo = new QHBoxLayout;
    periodo->setSpacing(6);
    periodo->addWidget(edtDataInicial, 1);
    auto* ate = new TVXLabel(QStringLiteral("ate"), this);
    ate->setFont(Theme::font(14));
    periodo->addWidget(ate);
    periodo->addWidget(edtDataFinal, 1);
    coluna->addLayout(periodo);
    coluna->addStretch();
}

// The values are given by position, so their order must follow the members of TFiltroNotificacoes.
TFiltroNotificacoes TFiltroNotificacoesGaveta::Filtro() const {
    return {cbSituacao->currentIndex(), cbTipo->currentIndex(), cbLido->currentIndex(),
            lerData(edtDataInicial), lerData(edtDataFinal)};
}

// An invalid date turns into an empty string, which clears its field, so an unset date stays unset
// through Filtro().
void TFiltroNotificacoesGaveta::setFiltro(const TFiltroNotificacoes& filtro) {
    cbSituacao->setCurrentIndex(filtro.Situacao);
    cbTipo->setCurrentIndex(filtro.Tipo);
    cbLido->setCurrentIndex(filtro.Lido);
    edtDataInicial->setText(filtro.De.toString(kFormatoData));
    edtDataFinal->setText(filtro.Ate.toString(kFormatoData));
}
