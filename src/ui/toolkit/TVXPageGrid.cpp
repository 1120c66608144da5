/*
 * Splits JSON rows into pages that fit the height and feeds one table view with the rows of the
 * page on show. SetData stores the rows and shows page 0; the base class then calls LayoutPage for
 * each page change, which shows a fixed control or copies a slice of rows into the renderer. The
 * renderer counts rows from the top of the page, so events and selection go through primeiraLinha
 * to become indexes into FDados. Geometry comes from dispor, and the page arithmetic depends on
 * it.
 */
#include "TVXPageGrid.h"

#include "SwipeTracker.h"
#include "TVXHeader.h"
#include "TVXPageCover.h"

#include <QMouseEvent>

TVXPageGrid::TVXPageGrid(QWidget* parent)
    : TVXPagedControl(-1, parent)
    , FFront(new QWidget(this))
    , FHeader(new TVXHeader(FFront))
    , FClient(new QWidget(FFront))
    , FRenderer(new TVXTableView(FClient))
    , FSwipe(new SwipeTracker(FClient)) {
    // The base class created the cover before FFront, so it starts out beneath it.
    FCover->raise();
    FRenderer->setScrollBars(false);
    FRenderer->setOwnHeader(false);
    FRenderer->setHitTest(false);
    FClient->installEventFilter(this);
    FSwipe->onPan = [this](QPoint inicio, QPoint fim) { aoPan(inicio, fim); };

    // The renderer's own handler is kept and runs first, so the header is rebuilt after the
    // renderer has reacted. It is called without a null test and must be set by now.
    auto colunasAntes = FRenderer->Columns().OnChange;
    FRenderer->Columns().OnChange = [this, colunasAntes] {
        colunasAntes();
        Refresh();
    };
    auto configAntes = FRenderer->Config().OnChange;
    FRenderer->Config().OnChange = [this, configAntes] {
        configAntes();
        Refresh();
    };
    // With 1 fixed page and 10 rows per page, row 3 on page 2 is reported as row (2 - 1) * 10 + 3
    // = 13.
    FRenderer->OnGetValue = [this](TVXTableView*, int Col, QString& Value, int Row) {
        if (OnGetValue) OnGetValue(FRenderer, Col, Value, primeiraLinha(FPageIndex) + Row);
    };
    FRenderer->OnSelectionChange = [this](TVXTableView*) {
        if (OnSelectionChange) OnSelectionChange(this);
    };
    FRenderer->OnCellClick = [this](TVXTableView*, int Col, const QString& Value, int Row) {
        if (OnCellClick) OnCellClick(this, Col, Value, primeiraLinha(FPageIndex) + Row);
    };
    Refresh();
}

// The layout comes first, so the renderer has its current size when it is asked for the widths.
// There must be a width for every column.
void TVXPageGrid::Refresh() {
    dispor(FPageIndex);
    FHeader->Clear();
    const QList<qreal> larguras = FRenderer->CalculateCols();
    for (int i = 0; i < Columns().Count(); ++i)
        Columns().Items(i).Control = FHeader->Add(Columns().Items(i).Name, larguras[i], &Columns().Items(i));
}

void TVXPageGrid::AddFixedPage(QWidget* controle) {
    controle->hide();
    controle->setParent(FClient);
    FFixedPages.append({controle});
}

// Client height plus client y is the full grid height whether or not the header is showing, so
// fixed and data pages give the same count. A grid 480 high with a header of 30 and rows of 45
// holds (480 - 30) / 45 = 10 rows.
int TVXPageGrid::RowsPerPage() const {
    const int altura = FClient->height() + FClient->y() - Config().HeaderHeight();
    // Until the grid is sized it holds one row per page, never zero.
    return qMax(1, altura / Config().RowSize());
}

// Rounds up so a partly filled page counts: 2 fixed pages and 25 rows at 10 per page give 2 + 34 /
// 10 = 5. With no rows only the fixed pages remain.
int TVXPageGrid::PageCount() const {
    const int porPagina = RowsPerPage();
    return int(FFixedPages.size()) + (int(FDados.size()) + porPagina - 1) / porPagina;
}

// Fixed pages and the index -1 (no page) both give 0.
int TVXPageGrid::primeiraLinha(int pagina) const {
    return qMax(0, pagina - int(FFixedPages.size())) * RowsPerPage();
}

void TVXPageGrid::SetData(const QJsonArray& dados) {
    FDados = dados;
    FTemDados = true;
    FRenderer->setRowCount(0);
    ShowPage(0);
}

void TVXPageGrid::Clear() {
    FDados = QJsonArray();
    FTemDados = false;
    FRenderer->ClearData();
    // UpdateDots would not do here: it would still count the fixed pages and pass on the index -1.
    // The previous Locked value is put back afterwards.
    FPageIndex = -1;
    if (TVXDotz* dots = Dots()) {
        const bool travado = dots->Locked;
        dots->Locked = true;
        dots->setPages(0);
        dots->setPageIndex(0);
        dots->Locked = travado;
    }
}

void TVXPageGrid::First() {
    if (!FTemDados || Moving()) return;
    BeforePageChange();
    ShowPage(0);
}

// The selected index is relative to the page on show, so it would point at a different row on the
// next one.
void TVXPageGrid::BeforePageChange() {
    FRenderer->setSelectedIndex(-1);
}

std::optional<QJsonObject> TVXPageGrid::GetSelectedItem() const {
    const int selecionada = FRenderer->SelectedIndex();
    const int linha = primeiraLinha(FPageIndex) + selecionada;
    if (selecionada < 0 || FPageIndex < FFixedPages.size() || linha >= FDados.size()) return std::nullopt;
    return FDados.at(linha).toObject();
}

// A fixed page gets the full height without a header; the index -1 is laid out like a data page.
void TVXPageGrid::dispor(int pagina) {
    FFront->setGeometry(rect());
    const bool paginaFixa = pagina >= 0 && pagina < FFixedPages.size();
    const bool cabecalho = !paginaFixa && Config().HeaderVisible();
    const int altura = cabecalho ? Config().HeaderHeight() : 0;
    FHeader->setVisible(cabecalho);
    FHeader->setGeometry(0, 0, width(), altura);
    FClient->setGeometry(0, altura, width(), height() - altura);
    FRenderer->setGeometry(FClient->rect());
    for (const TVXPageGridFixedPage& fixa : FFixedPages)
        if (fixa.Control) fixa.Control->setGeometry(FClient->rect());
}

void TVXPageGrid::LayoutPage(int pagina) {
    dispor(pagina);
    const int fixas = FFixedPages.size();
    for (int i = 0; i < fixas; ++i)
        if (FFixedPages[i].Control) FFixedPages[i].Control->setVisible(i == pagina);
    FRenderer->setVisible(pagina >= fixas);
    if (pagina < fixas) return;
    const int primeira = primeiraLinha(pagina);
    // The last page may be short: 25 rows at 10 per page end with rows 20 to 24.
    const int ultima = qMin<int>(FDados.size(), primeira + RowsPerPage());
    QJsonArray linhas;
    for (int i = primeira; i < ultima; ++i)
        linhas.append(FDados.at(i));
    FRenderer->Data = pagina;
    FRenderer->LoadFromJson(linhas);
}

void TVXPageGrid::resizeEvent(QResizeEvent*) {
    if (Moving()) return;
    // Must come before PageCount, which reads the client geometry that dispor sets here. A taller
    // grid may have fewer pages, so the index is then clamped: page 4 becomes 2 when only 3 pages
    // are left.
    Refresh();
    if (FPageIndex < 0) return;
    ShowPage(qBound(0, FPageIndex, qMax(0, PageCount() - 1)));
}

void TVXPageGrid::aoPan(QPoint inicio, QPoint fim) {
    const int distancia = fim.x() - inicio.x();
    if (qAbs(distancia) <= DistanciaMinimaPan) return;
    // On a fixed page only a swipe to the left counts.
    if (FPageIndex < FFixedPages.size() && distancia >= 0) return;
    // The callbacks run only when there is a page to go to, and before the page changes.
    StepByPan(distancia, [this](bool voltar) {
        if (voltar && OnPageBack) OnPageBack(this);
        if (!voltar && OnPageNext) OnPageNext(this);
    });
}

bool TVXPageGrid::eventFilter(QObject* alvo, QEvent* evento) {
    // The renderer lets taps through; the grid turns a press and a release on the rows into a tap.
    if (alvo != FClient || FPageIndex < FFixedPages.size()) return false;
    if (evento->type() == QEvent::MouseButtonPress) {
        FPressionado = true;
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(evento);
        // The renderer fills the client from its origin, so the position needs no conversion. A
        // release outside the client is not a tap.
        if (FPressionado && FClient->rect().contains(me->position().toPoint()))
            FRenderer->Tap(me->position());
        FPressionado = false;
    }
    // The event is not consumed, so the client and its other filters still get it.
    return false;
}
