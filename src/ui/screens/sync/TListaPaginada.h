#pragma once

#include <QWidget>

class TVXDotz;
class TVXLabel;
class TVXPageItems;

// The client area of a list screen: rows a page at a time, the page dots along the bottom and, when the
// list is empty, the text that says so.
class TListaPaginada : public QWidget {
    Q_OBJECT
public:
    explicit TListaPaginada(const QString& nome, QWidget* parent = nullptr);

    TVXPageItems* Paginas;
    TVXDotz* Pontos;
    TVXLabel* lblNenhumResultado;

    static constexpr int AlturaLinha = 62;

    // Empties the list (freeing the rows), hides the dots and shows the empty-list text.
    void Limpar();
    // After the rows were added: lays the pages out, counts them for the dots, shows the dots or the
    // empty-list text.
    void Concluir();

protected:
    void resizeEvent(QResizeEvent* e) override;
};
