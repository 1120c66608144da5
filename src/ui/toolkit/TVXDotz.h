#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>

// The page-dot indicator under a paged list: one dot per page, the current one highlighted; tapping a dot
// asks to go to that page.
class TVXDotz : public QWidget {
    Q_OBJECT
public:
    using TChangeEvent = std::function<void(TVXDotz* Sender, int OldIndex, bool& Allow, int NewIndex)>;

    explicit TVXDotz(QWidget* parent = nullptr);

    int Pages() const { return FPages; }
    void setPages(int valor);
    int PageIndex() const { return FPageIndex; }
    void setPageIndex(int valor);
    int ButtonSize() const { return FButtonSize; }
    void setButtonSize(int valor);
    QColor PageColor = QColor(0xFFBFBFBF);
    QColor SelectedColor = QColor(0xFF3399FF);
    // While locked, taps change nothing and OnChange is not asked.
    bool Locked = false;
    TChangeEvent OnChange;

    static constexpr int ButtonSpace = 3;
    static constexpr int ShrunkSize = 7;

    // The squares drawn, in page order; fewer than Pages when they do not fit even shrunk.
    QList<QRectF> Buttons() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int FPages = 1;
    int FPageIndex = 0;
    int FButtonSize = 10;
};
