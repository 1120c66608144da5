#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TMenuPreco;
class TPedido;
class TPesquisa;
class TPopParcelas;

// The price menu "Preços e prazos" of the summary and the gallery: price table, payment term, cheaper
// terms and installments, with their pickers and the installments dialog. A choice the pricing refuses is
// shown and leaves the order as it was.
class TPrecosPrazos : public QObject {
    Q_OBJECT
public:
    // `pedido` gives the screen's current order (the gallery takes a new one at each showing); the pickers
    // and the dialog open over `area`.
    TPrecosPrazos(std::function<TPedido&()> pedido, QWidget* area, QObject* parent);

    // Browsing the catalogue: the table and term only price what is shown, without installments.
    std::function<bool()> Catalogo;
    // After every change of the order's table, term, discount or installments.
    std::function<void()> AoAlterar;

    // The menu's entries; their texts show the current choices.
    QAction *acTabela, *acPrazoPagamento, *acOutrosPrazos, *acParcelas;
    TMenuPreco* Menu() const { return FMenu; }
    TPopParcelas* Parcelas() const { return FParcelas; }

    // Opens the menu below `alvo`.
    void Abrir(QWidget* alvo);
    // The entries' texts and the installments entry follow the order.
    void Atualizar();
    void EscolherTabelaPreco();
    void EscolherPrazoPagamento();
    void EscolherOutroPrazo();
    void AbrirParcelas();
    // The device's back key: closes an open price picker; false when none was open.
    bool FecharPesquisa();

private:
    bool catalogo() const { return Catalogo && Catalogo(); }
    void alterou();
    QAction* acao(const QString& nome, std::function<void()> executar);

    std::function<TPedido&()> FPedido;
    QWidget* FArea;
    TMenuPreco* FMenu;
    TPopParcelas* FParcelas = nullptr; // made on first use for the order it shows
    const TPedido* FPedidoParcelas = nullptr;
    QString FOutroPrazo; // the cheaper term last chosen, shown in the menu
};
