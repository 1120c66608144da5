#pragma once

#include "net/ServiceProgress.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class CheckListView;
class QProgressBar;
class QSqlQuery;
class RectangleWidget;
class TVXImage;
class TVXLabel;
class TVXSpeedButton;

enum class TButtonSide { bsLeft, bsRight };

// A dialog drawn inside an area of the current screen: a shade over the area and a centred window with a
// title bar (Cancel on the left, OK on the right) and a content area.
class TPopDialog : public QWidget {
    Q_OBJECT
public:
    explicit TPopDialog(QWidget* AOwner);
    ~TPopDialog() override;

    // The area the dialog covers.
    QWidget* Layout() const { return FArea; }
    void SetLayout(QWidget* area);

    QWidget* PopUp;
    QWidget* RectJanela;
    RectangleWidget* RectTitle;
    TVXLabel* Title;
    TVXSpeedButton* ButtonOK;
    TVXSpeedButton* ButtonCancel;
    RectangleWidget* RectContents;
    RectangleWidget* RectButtons;
    RectangleWidget* RectShadow;
    TVXImage* Background;

    void setTitle(const QString& titulo);
    // The window width that shows the whole title between the title bar's buttons.
    int LarguraParaTitulo() const;
    void setShadow(bool visivel);
    void setCacheBitmap(bool visivel);
    // The window's size; it stays centred in the area and never passes its edges.
    void setWindowSize(int largura, int altura);

    // Opens the dialog over its area; nothing happens when it is already open.
    virtual void Popup();
    bool isOpen() const { return FOpen; }
    // false closes the dialog.
    virtual void setIsOpen(bool aberto);

    int ModalResult = 2;
    bool MultSelect = false;
    // OK sets ModalResult 1, Cancel 2: what the buttons do until a screen gives them its own handlers.
    void ButtonClick(QObject* Sender);
    void setOnOKClick(std::function<void()> evento);
    void setOnCancelClick(std::function<void()> evento);

    // A further title-bar button, 100 wide: on the right just left of OK, on the left just right of Cancel.
    TVXSpeedButton* AddButton(const QString& Text, TButtonSide Side);
    // Builds a template of the template screen inside the content area, filling it.
    QWidget* CarregarModelo(const QString& nome);

    std::function<void(TPopDialog* Sender)> OnPopup;
    std::function<void(TPopDialog* Sender)> OnPopupClose;
    std::function<void(TPopDialog* Sender)> AfterClose;

    // Every open dialog, in the order they were opened.
    static QList<TPopDialog*> PopupList();

protected:
    // Runs as the dialog opens, before OnPopup.
    virtual void AoAbrir() {}
    // Runs after the window has been placed in the area.
    virtual void AoDisporJanela() {}
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void ajustar();
    void disporJanela();

    QPointer<QWidget> FArea;
    bool FOpen = false;
    QSize FTamanhoJanela{420, 300};
    QList<TVXSpeedButton*> FBotoesDireita;
    QList<TVXSpeedButton*> FBotoesEsquerda;
    QWidget* FConteudo = nullptr;
};

// Progress of a long task: a description, a bar from 0 to 100, the percentage and a progress text. Server
// operations drive it through the progress view; the bar shows the value's share of the maximum.
class TProgressDialog : public TPopDialog, public ProgressView {
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget* AOwner);
    TVXLabel* Description;
    QProgressBar* Bar;
    TVXLabel* Percent;
    TVXLabel* Progress;
    // Bar back to 0 of 100, "0%", no progress text; runs at every opening.
    void Clear();

    void setDescricao(const QString& texto) override;
    void setContador(const QString& texto) override;
    void setPercentual(const QString& texto) override;
    double Maximo() const override { return FMaximo; }
    void setMaximo(double valor) override;
    double Valor() const override { return FValor; }
    void setValor(double valor) override;
    // Closes the dialog and frees it once control is back in the event loop.
    void Fechar() override;

protected:
    void AoAbrir() override { Clear(); }

private:
    void mostrarBarra();
    double FMaximo = 100;
    double FValor = 0;
};

// A single-choice list of text items, 90 high each.
class TItemListDialog : public TPopDialog {
    Q_OBJECT
public:
    explicit TItemListDialog(QWidget* AOwner);
    CheckListView* List;
    int CheckedIndex() const;
    void AddItem(const QString& Desc, const QString& Valor);
    // One item per remaining row of the query, then the first item checked.
    void AddItems(QSqlQuery& Query, const QString& DescField, const QString& IdField);
    void RemoveItems();
    // The checked item's value; empty when none is checked.
    QString ValorMarcado() const;

    static constexpr int AlturaItem = 90;

protected:
    void AoAbrir() override;
};

// A single-choice list whose items show a picture instead of text.
class TImageItemListDialog : public TItemListDialog {
    Q_OBJECT
public:
    explicit TImageItemListDialog(QWidget* AOwner);
    // Each item's picture fills its row beside the check mark.
    void AddItem(const QImage& Imagem, const QString& Valor);
    // One item per row: the picture from the BLOB column "logo", the value from "codigo"; the item whose
    // code is `Selected` is checked, or the first one when none is.
    void AddItems(QSqlQuery& Query, const QString& Selected);

    // A picture over the window, as wide as it, `altura` high and `distancia` above it; lower when the area
    // leaves less room above the window.
    void setImagemTitulo(const QImage& imagem, int altura, int distancia);
    TVXImage* ImagemTitulo;

protected:
    void AoDisporJanela() override;

private:
    int FAlturaImagem = 0;
    int FDistanciaImagem = 0;
};
