#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// One cell of a column header: a rectangle with a label.
class TVXHeaderItem : public QWidget {
    Q_OBJECT
public:
    explicit TVXHeaderItem(QWidget* parent = nullptr);
    QString Text;
    QColor Color = QColor(0xFFF4F6F7);
    QColor BorderColor = QColor(0xFFD5D5D5);
    const void* Data = nullptr; // the column it shows

protected:
    void paintEvent(QPaintEvent*) override;
};

// A row of header items laid out from left to right.
class TVXHeader : public QWidget {
    Q_OBJECT
public:
    explicit TVXHeader(QWidget* parent = nullptr);

    TVXHeaderItem* Add(const QString& Text, qreal Width = 100, const void* Data = nullptr);
    void Clear();
    int Count() const { return FItems.size(); }
    TVXHeaderItem* Item(int indice) const { return FItems.value(indice); }
    void Remove(int Index);
    // True when some item shows `Value` (its Data).
    bool Exist(const void* Value) const;
    QColor BorderColor = QColor(0xFFD5D5D5);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void dispor();
    QList<TVXHeaderItem*> FItems;
    QList<qreal> FLarguras;
};
