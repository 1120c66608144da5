/*
 * Builds the toolkit's ready-made widget trees and hands their builder functions to a TfrmLayout
 * under fixed names. Each builder takes a parent, creates a root widget under it and returns that
 * root, which owns the controls inside. The controls a screen has to reach carry object names, so
 * they can be found from the root by name, as BuscarControle does; renaming one breaks such
 * lookups. The search templates share the small helpers for fields, button and list, while the
 * busy indicator and the toast stand on a RectangleWidget.
 */
#include "LayoutTemplates.h"

#include "ActivityIndicator.h"
#include "CheckListView.h"
#include "RectangleWidget.h"
#include "TVXLabel.h"
#include "TVXSpeedButton.h"
#include "Theme.h"
#include "TouchLineEdit.h"
#include "uLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The root paints no background of its own, so the surface behind it shows through the gaps
// between controls.
QWidget* raiz(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setAutoFillBackground(false);
    return w;
}

// Stacks a small caption over an edit and puts the pair into the grid as one cell. Only the edit
// gets an object name and is returned, so a caller can go on to set a placeholder or make it
// read-only. With coluna 2 and colunas 2 the pair covers columns 2 and 3.
TouchLineEdit* campo(QGridLayout* grade, QWidget* dono, int linha, int coluna, const QString& rotulo,
                     const QString& nome, int colunas = 1) {
    auto* legenda = new TVXLabel(rotulo, dono);
    legenda->setFont(Theme::font(12, true));
    legenda->setStyleSheet(QStringLiteral("color: #696969;"));
    // The parent is given explicitly because the callers attach the grid to the root's layout only
    // after the fields are in it.
    auto* edit = new TouchLineEdit(dono);
    edit->setObjectName(nome);
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(3);
    caixa->addWidget(legenda);
    caixa->addWidget(edit);
    grade->addLayout(caixa, linha, coluna, 1, colunas);
    return edit;
}

TVXSpeedButton* botaoPesquisar(QWidget* dono) {
    auto* botao = new TVXSpeedButton(QStringLiteral("Pesquisar"), TVXSpeedButton::TEstilo::Primario, dono);
    botao->setObjectName(QStringLiteral("btnPesquisar"));
    botao->setMinimumSize(120, 40);
    // With the minimum height also 40, this fixes the height, while the width may still grow
    // beyond 120.
    botao->setMaximumHeight(40);
    return botao;
}

// The search templates all name their list "ListItens"; layItemList uses "List" instead, so the
// two are not interchangeable in a lookup.
CheckListView* lista(QWidget* dono) {
    auto* l = new CheckListView(dono);
    l->setObjectName(QStringLiteral("ListItens"));
    return l;
}

// The common search dialog: a filter field over the list.
QWidget* layPesquisa(QWidget* pai) {
    QWidget* w = raiz(pai);
    auto* caixa = new QVBoxLayout(w);
    caixa->setContentsMargins(12, 12, 12, 10);
    caixa->setSpacing(10);
    auto* filtro = new TouchLineEdit(w);
    filtro->setObjectName(QStringLiteral("edtPesquisa"));
    filtro->setPlaceholderText(QStringLiteral("Digite para filtrar"));
    caixa->addWidget(filtro);
    // The stretch of 1 gives the list the height left over by the filter field.
    caixa->addWidget(lista(w), 1);
    return w;
}

// The city search: the filter field and "Pesquisar" over the list.
QWidget* layPesquisaCidade(QWidget* pai) {
    QWidget* w = raiz(pai);
    auto* caixa = new QVBoxLayout(w);
    caixa->setContentsMargins(12, 12, 12, 10);
    caixa->setSpacing(10);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    auto* filtro = new TouchLineEdit(w);
    filtro->setObjectName(QStringLiteral("edtPesquisa"));
    filtro->setPlaceholderText(QStringLiteral("Nome da cidade"));
    // The field takes the spare width of the row, and the button keeps to its own size.
    linha->addWidget(filtro, 1);
    linha->addWidget(botaoPesquisar(w));
    caixa->addLayout(linha);
    caixa->addWidget(lista(w), 1);
    return w;
}

// The client search has four grid columns: the first row holds two fields of two columns each, the
// second holds three single fields and the button in the last column.
QWidget* layPesquisaCliente(QWidget* pai) {
    QWidget* w = raiz(pai);
    auto* caixa = new QVBoxLayout(w);
    caixa->setContentsMargins(12, 10, 12, 10);
    caixa->setSpacing(10);
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    campo(grade, w, 0, 0, QStringLiteral("Nome"), QStringLiteral("edtNome"), 2);
    campo(grade, w, 0, 2, QStringLiteral("CNPJ/CPF"), QStringLiteral("edtCNPJ"), 2);
    campo(grade, w, 1, 0, QStringLiteral("Código"), QStringLiteral("edtCodigo"));
    // Read-only stops typing but not setText, so the group and the city can be filled in by code
    // alone.
    campo(grade, w, 1, 1, QStringLiteral("Grupo"), QStringLiteral("edtGrupo"))->setReadOnly(true);
    campo(grade, w, 1, 2, QStringLiteral("Cidade"), QStringLiteral("edtCidade"))->setReadOnly(true);
    // The row is as tall as a caption plus an edit; aligning to the bottom puts the button level
    // with the edits, not the captions.
    grade->addWidget(botaoPesquisar(w), 1, 3, Qt::AlignBottom);
    caixa->addLayout(grade);
    caixa->addWidget(lista(w), 1);
    return w;
}

// The order search uses the same four columns: Cliente spans 0 and 1, then Código and Número take
// one each. "edtCodigo" is also a name in the client search, so a lookup should start at this
// template's root.
QWidget* layPesquisaPedido(QWidget* pai) {
    QWidget* w = raiz(pai);
    auto* caixa = new QVBoxLayout(w);
    caixa->setContentsMargins(12, 10, 12, 10);
    caixa->setSpacing(10);
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(8);
    campo(grade, w, 0, 0, QStringLiteral("Cliente"), QStringLiteral("edtCliente"), 2);
    campo(grade, w, 0, 2, QStringLiteral("Código"), QStringLiteral("edtCodigo"));
    campo(grade, w, 0, 3, QStringLiteral("Número"), QStringLiteral("edtNumero"));
    campo(grade, w, 1, 0, QStringLiteral("N. Ped. Cliente"), QStringLiteral("edtNumeroCliente"));
    // The placeholder only suggests the format; no mask or validator is set on the date fields
    // here.
    campo(grade, w, 1, 1, QStringLiteral("Emissão de"), QStringLiteral("edtDataDe"))
        ->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    campo(grade, w, 1, 2, QStringLiteral("Emissão até"), QStringLiteral("edtDataAte"))
        ->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    grade->addWidget(botaoPesquisar(w), 1, 3, Qt::AlignBottom);
    caixa->addLayout(grade);
    caixa->addWidget(lista(w), 1);
    return w;
}

// A list with check boxes, 10 from each side.
QWidget* layItemList(QWidget* pai) {
    QWidget* w = raiz(pai);
    auto* caixa = new QVBoxLayout(w);
    caixa->setContentsMargins(10, 0, 10, 10);
    auto* l = new CheckListView(w);
    l->setObjectName(QStringLiteral("List"));
    caixa->addWidget(l);
    return w;
}

// The busy indicator: the spinning ring and a dim grey text.
QWidget* layProgressDialog(QWidget* pai) {
    // The parts are placed by hand, without a layout: ring and text are both 36 high at y 12,
    // which leaves 12 below in a height of 60. The ring ends at x 52 and the text starts at 64.
    auto* w = new RectangleWidget(pai, Qt::white);
    w->Radius = 12;
    w->Stroke = QColor(0xFFDADFE3);
    auto* indicador = new ActivityIndicator(w);
    indicador->setObjectName(QStringLiteral("Indicador"));
    indicador->setGeometry(16, 12, 36, 36);
    auto* texto = new TVXLabel(w);
    texto->setObjectName(QStringLiteral("Texto"));
    texto->setFont(Theme::font(16));
    texto->setStyleSheet(QStringLiteral("color: #696969;"));
    texto->move(64, 12);
    texto->setFixedHeight(36);
    w->resize(200, 60);
    return w;
}

// The toast: a slate-grey rounded strip with white centred text.
QWidget* layToast(QWidget* pai) {
    auto* w = new RectangleWidget(pai, QColor(0xFF708090));
    // A radius of 17 gives fully round ends when the strip is 34 high.
    w->Radius = 17;
    auto* texto = new TVXLabel(w);
    texto->setObjectName(QStringLiteral("lblToast"));
    texto->setFont(Theme::font(16));
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(QStringLiteral("color: white;"));
    // The layout with no margins keeps the label as large as the strip, so the text stays centred
    // when the strip is resized.
    auto* caixa = new QHBoxLayout(w);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(texto);
    return w;
}
} // namespace

// Only the functions are handed over; no widget is built here. The builders are local to this
// file, so a new template can be reached by name only after it is added to this list.
void RegistrarModelosDoToolkit(TfrmLayout& layout) {
    layout.Registrar(QStringLiteral("layPesquisa"), layPesquisa);
    layout.Registrar(QStringLiteral("layPesquisaCidade"), layPesquisaCidade);
    layout.Registrar(QStringLiteral("layPesquisaCliente"), layPesquisaCliente);
    layout.Registrar(QStringLiteral("layPesquisaPedido"), layPesquisaPedido);
    layout.Registrar(QStringLiteral("layItemList"), layItemList);
    layout.Registrar(QStringLiteral("layProgressDialog"), layProgressDialog);
    layout.Registrar(QStringLiteral("layToast"), layToast);
}
