#pragma once

#include "OrderPrintSource.h"
#include "uPDFCanvas.h"

#include <QHash>

class OrderModule;
class TPedido;

// The settings of group "PEDVENDA" that change the printed order.
struct OrderDocumentSettings {
    bool PrecoBruto = false;       // "IMPRIMIR_PRECO_BRUTO": gross unit prices
    bool DataFaturamento = false;  // "USAR_DTFATURAMENTO_DTENTREGA": the forecast is the invoicing date
    bool Marca = false;            // "IMPRIMIR_MARCA"
    bool DescricaoProduto = false; // "IMPRIMIR_DESCR_PRODUTO": product name instead of variant description
    bool Personalizacoes = false;  // "VISUALIZAR_PERSONALIZACOES"
    int TamanhosPorLinha = 16;     // "QTDE_NUM_GRADE_IMPR": sizes per row of an item's grid

    static OrderDocumentSettings Ler(const OrderModule& dm);
};

// Lays out stored orders on A4 pages in Courier on a fixed character grid: a header with the factory's
// logo and data, the order, customer and terms; one block per item with its picture, size grid and
// prices; the totals and the personalisations. Each order starts on a new page; at most 13 items share a
// page. Pictures that are missing or cannot be decoded leave their frame empty.
class OrderDocument {
public:
    OrderDocument(OrderModule& dm, const QByteArray& logo);

    void Adicionar(const TPedido& pedido);
    // Numbers every page of the document ("Pagina n/N") and hands the document over.
    TPDF& Concluir();

private:
    enum class Alinhamento { Centro = 0, Esquerda = 1, Direita = 2 };
    static constexpr double NovaLinha = -1;

    void celula(QString texto, int coluna, int largura, double avanco = 0,
                Alinhamento alinhamento = Alinhamento::Esquerda, bool negrito = false);
    void rotulo(const QString& texto, int coluna, int largura) {
        celula(texto, coluna, largura, 0, Alinhamento::Esquerda, true);
    }
    void fonte(int tamanho);
    void regua();
    bool semEspaco(int linhas) const;
    void cabecalho();
    void cabecalhoFabrica();
    void cabecalhoPedido();
    void cabecalhoCliente();
    void cabecalhoCondicoes();
    void titulosDosItens();
    int larguraCor() const;
    double alturaDoItem(const TListaCompraItem& item) const;
    void item(int indice, const TListaCompraItem& item);
    void grade(const TListaCompraItem& item, int pares, double unitario);
    void somar(const TListaCompraItem& item, int pares, double unitario);
    void totais();
    void personalizacoes();
    int adicionarImagem(const QImage& imagem);
    int imagemDaVariante(const TVarianteImpressa& variante);

    OrderModule& FDm;
    OrderDocumentSettings FConfig;
    OrderPrintSource FFonte;
    TPDF FPDF;
    TPDFPage* FPagina = nullptr;
    double FY = 0;
    int FLogo = -1;
    int FItensNaPagina = 0;
    QHash<int, int> FImagens; // variant code → picture index, -1 without a picture

    // The order being laid out and what its header shows.
    const TPedido* FPedido = nullptr;
    TClienteImpresso FCliente;
    QString FValidacaoParcelas;
    QString FRepresentante;
    double FTotalBruto = 0;
    double FTotalLiquido = 0;
};
