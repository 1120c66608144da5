#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

enum class TTextAlign { Leading, Center, Trailing };

// One column of a table: what it shows and how.
struct TVXTableViewColumn {
    QString Name;      // header text
    QString FieldName; // key in the row object
    qreal Width = 100;
    QString DisplayFormat; // number pattern ("#,##0.00"); empty: the text as it is
    TTextAlign HorzAlign = TTextAlign::Leading;
    TTextAlign VertAlign = TTextAlign::Center;
    bool AutoSize = false;
    QWidget* Control = nullptr; // the header item that shows it
};

class TVXTableViewColumnList {
public:
    // Appends a column named "Col" + its index.
    TVXTableViewColumn& Add();
    TVXTableViewColumn& Add(const QString& Name, const QString& FieldName, qreal Width = 100);
    int Count() const { return int(FItems.size()); }
    TVXTableViewColumn& Items(int indice) { return *FItems.at(indice); }
    const TVXTableViewColumn& Items(int indice) const { return *FItems.at(indice); }
    void Delete(int indice);
    void Clear();

    // Raised after every change of the list.
    std::function<void()> OnChange;

private:
    void alterado();
    std::vector<std::unique_ptr<TVXTableViewColumn>> FItems;
};

// Sizes and switches shared by a table and, in a paged grid, by its page renderer.
class TVXTableViewConfig {
public:
    int RowSize() const { return FRowSize; }
    void setRowSize(int valor);
    int HeaderHeight() const { return FHeaderHeight; }
    void setHeaderHeight(int valor);
    bool HeaderVisible() const { return FHeaderVisible; }
    void setHeaderVisible(bool valor);
    int CellPadding = 3;
    bool GridLines = true;
    bool AlternateRowColor = true;
    int ExpandCol = -1; // index of the column that takes the remaining width; -1 none

    // Raised when RowSize, HeaderHeight or HeaderVisible change: the owner rebuilds its header.
    std::function<void()> OnChange;

private:
    void alterado();
    int FRowSize = 22;
    int FHeaderHeight = 28;
    bool FHeaderVisible = true;
};
