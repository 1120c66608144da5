#pragma once

#include <QWidget>

// Lays its children out in a grid whose cells are always width / Columns by height / Rows, in child order.
class TVXColumnLayout : public QWidget {
    Q_OBJECT
public:
    explicit TVXColumnLayout(QWidget* parent = nullptr);
    int Columns() const { return FColumns; }
    void setColumns(int valor);
    int Rows() const { return FRows; }
    void setRows(int valor);
    void Realign();

protected:
    void resizeEvent(QResizeEvent*) override;
    void childEvent(QChildEvent* e) override;

private:
    int FColumns = 2;
    int FRows = 1;
};
