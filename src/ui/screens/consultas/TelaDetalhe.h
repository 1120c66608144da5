#pragma once

#include "toolkit/uPadrao.h"

#include <QList>

class TFichaDetalhe;
class TVXLabel;
class TVXScrollBox;

// A read-only detail screen: cards of captioned values one below the other, scrolling; "Voltar" hides it.
class TTelaDetalhe : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TTelaDetalhe(const QString& titulo, QWidget* parent = nullptr);
    void acVoltarExecute();
    QAction* acVoltar;
    const QList<QWidget*>& Blocos() const { return FBlocos; }

protected:
    // Starts the screen over with no card.
    void Limpar();
    TFichaDetalhe* AdicionarFicha(const QString& titulo, const QList<QPair<QString, QString>>& campos);
    TFichaDetalhe* AdicionarLinha(int indice, const QString& titulo,
                                  const QList<QPair<QString, QString>>& campos);
    void AdicionarSecao(const QString& titulo);
    // After the cards were placed, with each card's width (pictures inside follow it).
    virtual void AposDispor() {}
    void Dispor();
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void AfterOrientation() override { Dispor(); }

private:
    TVXScrollBox* FRolagem;
    QWidget* FConteudo;
    QList<QWidget*> FBlocos;
};
