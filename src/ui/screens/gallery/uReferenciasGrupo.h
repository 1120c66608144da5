#pragma once

#include "toolkit/uDialogs.h"

#include <QImage>
#include <QList>
#include <functional>

class TVXScrollBox;

// One product of the picker: its thumbnail with its code below, framed while selected.
class TReferenciaGrupo : public QWidget {
    Q_OBJECT
public:
    TReferenciaGrupo(const QString& referencia, const QImage& imagem, QWidget* parent = nullptr);
    QString Referencia() const { return FReferencia; }
    bool Selecionado = false;
    std::function<void(TReferenciaGrupo* Sender)> OnClick;
    std::function<void(TReferenciaGrupo* Sender)> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString FReferencia;
    QImage FImagem;
};

// "Referências": every product of the gallery's strip as a tile, to jump to one of them. A tap selects a
// tile; a double tap, or OK with a tile selected, chooses it.
class TReferenciasGrupo : public TPopDialog {
    Q_OBJECT
public:
    explicit TReferenciasGrupo(QWidget* area);

    struct TProduto {
        QString Referencia;
        QImage Imagem;
    };
    // Opens on the products with the one at `selecionado` preselected; `escolher` gets the chosen position.
    void Abrir(const QList<TProduto>& produtos, int selecionado, std::function<void(int posicao)> aoEscolher);
    QList<TReferenciaGrupo*> Itens() const { return FItens; }
    int Selecionado() const;
    void Selecionar(int posicao);
    void Confirmar();

    static inline const QString SemSelecao = QStringLiteral("Selecione uma referência.");

protected:
    void AoDisporJanela() override;

private:
    void escolher(int posicao);
    void dispor();

    TVXScrollBox* FLista;
    QList<TReferenciaGrupo*> FItens;
    std::function<void(int posicao)> FEscolher;
};
