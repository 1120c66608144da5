#pragma once

#include "TVXPagedControl.h"
#include "TVXTableView.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <optional>

class TVXHeader;
class SwipeTracker;

// A page placed before the data pages of a grid, holding any control.
struct TVXPageGridFixedPage {
    QPointer<QWidget> Control;
};

// JSON rows in columns, a page at a time: fixed pages first, then the rows split into pages of as many
// rows as fit. The grid owns its rows; one table view draws whichever data page is shown.
class TVXPageGrid : public TVXPagedControl {
    Q_OBJECT
public:
    using TCellClickEvent = std::function<void(TVXPageGrid* Sender, int Col, const QString& Value, int Row)>;

    explicit TVXPageGrid(QWidget* parent = nullptr);

    // Takes the rows, shows page 0 and resets the dots; an empty array is enough to show the fixed pages.
    void SetData(const QJsonArray& dados);
    // Frees the rows, empties the renderer and the dots; the grid then has no page.
    void Clear();
    // Back to page 0 without sliding.
    void First();
    const QJsonArray& Data() const { return FDados; }

    TVXTableViewColumnList& Columns() { return FRenderer->Columns(); }
    TVXTableViewConfig& Config() { return FRenderer->Config(); }
    const TVXTableViewConfig& Config() const { return FRenderer->Config(); }
    QFont Font() const { return FRenderer->Font(); }
    void setFont(const QFont& fonte) { FRenderer->setFont(fonte); }
    // Rebuilds the header from the columns.
    void Refresh();

    QList<TVXPageGridFixedPage>& FixedPages() { return FFixedPages; }
    void AddFixedPage(QWidget* controle);

    int RowsPerPage() const;
    int PageCount() const override;
    // The row object selected on the current page.
    std::optional<QJsonObject> GetSelectedItem() const;
    TVXTableView* Renderer() const { return FRenderer; }
    TVXHeader* Header() const { return FHeader; }

    // Keep or drop the renderer's drawing buffer (screens drop it while the grid is not shown).
    void UpdateCache() { FRenderer->UpdateBuffer(true); }
    void ClearCache() { FRenderer->ClearBuffer(); }
    void setOnCellDraw(TVXTableView::TCellDrawEvent evento) { FRenderer->OnCellDraw = std::move(evento); }

    std::function<void(TVXPageGrid* Sender)> OnPageBack;
    std::function<void(TVXPageGrid* Sender)> OnPageNext;
    TCellClickEvent OnCellClick;
    TVXTableView::TGetValueEvent OnGetValue;
    std::function<void(TVXPageGrid* Sender)> OnSelectionChange;

    static constexpr int DistanciaMinimaPan = 100;

protected:
    void LayoutPage(int pagina) override;
    QWidget* Front() const override { return FFront; }
    bool PageChangeAllowed() const override { return FTemDados; }
    void BeforePageChange() override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void dispor(int pagina);
    void aoPan(QPoint inicio, QPoint fim);
    int primeiraLinha(int pagina) const;

    QJsonArray FDados;
    bool FTemDados = false;
    QList<TVXPageGridFixedPage> FFixedPages;
    QWidget* FFront;
    TVXHeader* FHeader;
    QWidget* FClient;
    TVXTableView* FRenderer;
    SwipeTracker* FSwipe;
    bool FPressionado = false;
};
