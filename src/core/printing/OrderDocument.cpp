/*
 * Prints orders into one PDF on a character grid: a cell is text padded with blanks up to its
 * column and drawn in Courier from the left margin, while FY carries the position down the page.
 * Adicionar prints one order; it fills the fields for the order, customer, representative and
 * running totals that the header, item and total methods read. Whenever room runs out, cabecalho
 * opens a page and repeats the header. Concluir must come last, because the footers need the final
 * number of pages.
 */
#include "OrderDocument.h"

#include "app/AppError.h"
#include "app/Formatos.h"
#include "app/uFuncoes.h"
#include "orders/OrderModule.h"
#include "orders/uPedido.h"

namespace {

constexpr double kLarguraPagina = 595; // A4 portrait, in points
constexpr double kAlturaPagina = 842;
constexpr double kMargem = 10;
constexpr double kLinha = 10;
constexpr int kItensPorPagina = 13;
// Where the items of a page must end: the header takes 200 points and each item 48, so exactly
// 13 items fit above the footer.
constexpr double kFimDosItens = 200 + kItensPorPagina * 48;
// Sizes that fit on a grid row before the price column.
constexpr int kMaxTamanhosPorLinha = 20;
const QString kCredito = QStringLiteral("Trelvanomist - Forca de Vendas");
const QString kMoeda = QStringLiteral("###,##0.00");

QString data(const QDate& d) {
    return d.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) : QString();
}

QString moeda(double valor) {
    return FormatFloat(kMoeda, valor);
}

bool ligado(const OrderModule& dm, const char* parametro) {
    return SimNao(
        dm.getConfiguracao(QStringLiteral("PEDVENDA"), QLatin1String(parametro), QStringLiteral("N")));
}

// Mult repeats the whole grid: quantities 1, 2 and 1 with a Mult of 3 make 12 pairs.
int paresDo(const TListaCompraItem& item) {
    int pares = 0;
    for (const TNumero& n : item.Grade)
        pares += n.Quantidade * item.Mult;
    return pares;
}

// The personalisation's slot, then its chosen material and that material's chosen colour.
QString descricaoPersonalizacao(const TPersonalizacao& p) {
    QString linha = p.Identif_Desc;
    // Colours are searched only within the chosen material. A material or colour code that is not
    // found simply adds nothing, so the slot's own text may stand alone.
    for (const TMaterial& m : p.Materiais) {
        if (m.Codigo != p.Material) continue;
        linha += QLatin1Char(' ') + m.Descricao;
        for (const TCor& c : m.Cores) {
            if (c.Codigo != p.Cor) continue;
            linha += QLatin1Char(' ') + c.Descricao;
            break;
        }
        break;
    }
    return linha;
}

} // namespace

OrderDocumentSettings OrderDocumentSettings::Ler(const OrderModule& dm) {
    OrderDocumentSettings s;
    s.PrecoBruto = ligado(dm, "IMPRIMIR_PRECO_BRUTO");
    s.DataFaturamento = ligado(dm, "USAR_DTFATURAMENTO_DTENTREGA");
    s.Marca = ligado(dm, "IMPRIMIR_MARCA");
    s.DescricaoProduto = ligado(dm, "IMPRIMIR_DESCR_PRODUTO");
    s.Personalizacoes = ligado(dm, "VISUALIZAR_PERSONALIZACOES");
    bool ok = false;
    const int tamanhos = dm.getConfiguracao(QStringLiteral("PEDVENDA"), QStringLiteral("QTDE_NUM_GRADE_IMPR"),
                                            QStringLiteral("16"))
                             .toInt(&ok);
    // Text that is not a number, or a number below 1, leaves the default of the settings. The cap
    // of 20 keeps the last size within column 15 + 4 × 20 = 95, short of the price labels at 97.
    if (ok && tamanhos > 0) s.TamanhosPorLinha = qMin(tamanhos, kMaxTamanhosPorLinha);
    return s;
}

// The settings are read once here, so a later change does not reach this document. The logo is
// stored once too, and the page headers draw it by its index.
OrderDocument::OrderDocument(OrderModule& dm, const QByteArray& logo)
    : FDm(dm)
    , FConfig(OrderDocumentSettings::Ler(dm))
    , FFonte(dm)
    , FPDF(TSizeF{kLarguraPagina, kAlturaPagina}) {
    FLogo = adicionarImagem(DecodificarImagem(logo));
}

// Returns the picture's index in the PDF, or -1 for none, which callers test before drawing.
int OrderDocument::adicionarImagem(const QImage& imagem) {
    if (imagem.isNull()) return -1;
    try {
        return FPDF.AddImage(imagem);
    } catch (const AppError&) {
        return -1; // a picture that cannot be stored leaves its frame empty
    }
}

// Each variant's photo is stored in the PDF once, however many items or orders show it. A failure
// is remembered as -1 as well, so an unusable photo is not tried again.
int OrderDocument::imagemDaVariante(const TVarianteImpressa& variante) {
    auto achada = FImagens.constFind(variante.Codigo);
    if (achada != FImagens.constEnd()) return *achada;
    const int indice = adicionarImagem(variante.Foto);
    FImagens.insert(variante.Codigo, indice);
    return indice;
}

// ---- the character grid ----

void OrderDocument::celula(QString texto, int coluna, int largura, double avanco, Alinhamento alinhamento,
                           bool negrito) {
    // Positions count characters, so alignment relies on the fixed-width font: "ABC" centred in a
    // width of 8 at column 10 gets (8 − 3) / 2 = 2 more blanks, 12 in all. Text longer than the
    // width is cut first, which keeps the padding from going negative.
    if (texto.size() > largura) texto.truncate(largura);
    qsizetype antes = 0;
    if (alinhamento == Alinhamento::Centro) antes = (largura - texto.size()) / 2;
    if (alinhamento == Alinhamento::Direita) antes = largura - texto.size();
    texto = RemoverAcentos(QString(coluna + antes, QLatin1Char(' ')) + texto);
    // A cell of blanks draws nothing; leaving it out keeps the file smaller.
    if (!texto.trimmed().isEmpty())
        FPagina->Canvas().TextOut(QPointF(kMargem, FY), texto, negrito ? TFontStyles(fsBold) : TFontStyles());
    // The position moves even when the cell was blank, so the layout does not depend on the data.
    // An advance of 0 stays on the line for the next cell.
    FY += avanco == NovaLinha ? kLinha : avanco;
}

void OrderDocument::fonte(int tamanho) {
    FPagina->Canvas().FontSize = tamanho;
}

// Takes 8 points, 6 above the line and 2 below; at the very top of a page the 6 are left out.
// alturaDoItem counts on these 8.
void OrderDocument::regua() {
    if (FY > kMargem) FY += 6;
    FPagina->Canvas().Line(kMargem, FY, kLarguraPagina - kMargem, FY);
    FY += 2;
}

// Measures against the bottom edge of the page, not against kFimDosItens: from 790, five lines
// still fit (840) and six do not (850).
bool OrderDocument::semEspaco(int linhas) const {
    return FY + linhas * kLinha > kAlturaPagina;
}

// ---- header ----

void OrderDocument::cabecalho() {
    FPDF.Pages.push_back(std::make_unique<TPDFPage>(FPDF));
    FPagina = FPDF.Pages.back().get();
    FPagina->Canvas().Font = QStringLiteral("Courier");
    FY = kMargem;
    fonte(10);
    if (FLogo >= 0) FPagina->Canvas().DrawImage(FLogo, 5, 10, 180, 48);
    cabecalhoFabrica();
    fonte(9);
    cabecalhoPedido();
    cabecalhoCliente();
    cabecalhoCondicoes();
    titulosDosItens();
}

void OrderDocument::cabecalhoFabrica() {
    const TFilialImpressa& f = FFonte.Filial();
    // The factory's lines begin at column 30 to leave the left side to the logo.
    celula(f.Nome, 30, 114, NovaLinha, Alinhamento::Esquerda, true);
    celula(f.Endereco + QStringLiteral(", ") + f.Numero + QStringLiteral(", ") + f.Bairro, 30, 114,
           NovaLinha);
    celula(QStringLiteral("CEP: ") + f.Cep + QStringLiteral(", ") + f.Cidade + QStringLiteral(" - ") + f.Uf,
           30, 114, NovaLinha);
    celula(QStringLiteral("CNPJ: ") + f.Cnpj + QStringLiteral(" Insc. Estadual: ") + f.Inscricao, 30, 114,
           NovaLinha);
    celula(QStringLiteral("Fone: ") + f.Fone, 30, 114, NovaLinha);
    regua();
}

// Widths below stop each cell before the next cell of its line, so a long value is cut instead of
// printing over its neighbour.
void OrderDocument::cabecalhoPedido() {
    const TPedido& p = *FPedido;
    rotulo(QStringLiteral("Pedido: "), 0, 10);
    // An order without a number yet shows its local code instead, such as "57 - Aguardando envio".
    celula(p.Numero.isEmpty() ? QString::number(p.Codigo) + QStringLiteral(" - Aguardando envio") : p.Numero,
           8, 26);
    rotulo(QStringLiteral("Ped. Cliente: "), 35, 14);
    celula(p.NumeroCliente, 50, 20);
    rotulo(QStringLiteral("Emissao: "), 80, 9);
    celula(data(p.Emissao), 90, 10, NovaLinha);
    rotulo(QStringLiteral("Representante: "), 0, 15);
    celula(FRepresentante, 15, 92, NovaLinha);
    regua();
}

void OrderDocument::cabecalhoCliente() {
    const TClienteImpresso& c = FCliente;
    // Without an address the separators and the "CEP:" label would print alone, so the whole text
    // becomes blank. The lines still advance, which keeps the header's height constant.
    const auto endereco = [&c](const QString& texto) { return c.TemEndereco ? texto : QString(); };
    rotulo(QStringLiteral("Cliente: "), 0, 14);
    celula(c.Nome.trimmed() + QStringLiteral(" - ") + c.Cnpj, 9, 70);
    rotulo(QStringLiteral("Fone: "), 80, 9);
    celula(c.Fone, 90, 15, NovaLinha);
    celula(endereco(c.Rua + QStringLiteral(",") + c.Numero), 9, 92, NovaLinha);
    celula(endereco(c.Bairro + QStringLiteral(" CEP:") + c.Cep), 9, 92, NovaLinha);
    celula(endereco(c.Cidade + QStringLiteral(" - ") + c.Uf), 9, 70);
    rotulo(QStringLiteral("Grupo: "), 80, 9);
    celula(c.Grupo.isEmpty() ? QStringLiteral("-") : c.Grupo, 90, 15, kLinha);
    celula(c.Email.isEmpty() ? QStringLiteral("-") : c.Email, 9, 92, NovaLinha);
    regua();
}

void OrderDocument::cabecalhoCondicoes() {
    const TPedido& p = *FPedido;
    QString prazo = p.PrazoPagamento.Descricao;
    // Typed installments are spelled out after the term's description: 30 and 60 days add "
    // (030/060 dias)".
    if (FValidacaoParcelas == QLatin1String("M")) {
        QStringList dias;
        for (const TParcela& parcela : p.Parcelas())
            dias << FormatFloat(QStringLiteral("000"), parcela.Dias);
        prazo += QStringLiteral(" (") + dias.join(QLatin1Char('/')) + QStringLiteral(" dias)");
    }
    rotulo(QStringLiteral("Cond. Pagto: "), 0, 15);
    celula(prazo, 13, 66);
    // The setting changes only the label; the date printed is the expected delivery date in both
    // cases.
    rotulo(FConfig.DataFaturamento ? QStringLiteral("Prev. Faturam: ") : QStringLiteral("Prev. Entrega: "),
           80, 15);
    celula(data(p.PrevisaoEntrega()), 95, 14, NovaLinha);
    rotulo(QStringLiteral("Desconto: "), 0, 15);
    celula(FormatFloat(QStringLiteral("0.00 %"), p.Desconto()), 13, 21);
    rotulo(QStringLiteral("Frete: "), 35, 14);
    // Anything other than "1" prints as FOB, an empty freight type included.
    celula(p.TipoFrete == QLatin1String("1") ? QStringLiteral("CIF") : QStringLiteral("FOB"), 45, 14);
    rotulo(QStringLiteral("Prioridade:"), 80, 14);
    celula(QStringLiteral("-"), 95, 14, NovaLinha);
    regua();
}

// The colour starts at column 38, so 41 characters end at 79, before the brand at 80, and 61 end
// at 99, before the situation at 100.
int OrderDocument::larguraCor() const {
    return FConfig.Marca ? 41 : 61;
}

// These columns and widths mirror those item() uses for the values, under the same two settings,
// and must change together with them.
void OrderDocument::titulosDosItens() {
    rotulo(QStringLiteral("Item"), 15, 5);
    rotulo(QStringLiteral("Prod."), 20, 10);
    if (FConfig.DescricaoProduto) {
        rotulo(QStringLiteral("Descrição"), 30, 40);
        rotulo(QStringLiteral("Pad."), 70, 8);
    } else {
        rotulo(QStringLiteral("Pad."), 30, 8);
        rotulo(QStringLiteral("Cor"), 38, larguraCor());
    }
    if (FConfig.Marca) rotulo(QStringLiteral("Marca"), 80, 20);
    celula(QStringLiteral("Sit."), 100, 4, NovaLinha, Alinhamento::Esquerda, true);
    regua();
}

// ---- items ----

double OrderDocument::alturaDoItem(const TListaCompraItem& item) const {
    // Rounds the number of grid rows up, and an empty grid still counts as one row because grade()
    // prints one. Up to one full row gives (2 + 2) × 10 + 8 = 48 points, the share kFimDosItens
    // reserves; 20 sizes at 16 per row need two rows and 68 points.
    const int linhasDeGrade =
        qMax(1, int((item.Grade.size() + FConfig.TamanhosPorLinha - 1) / FConfig.TamanhosPorLinha));
    return (2 + 2 * linhasDeGrade) * kLinha + 8;
}

// FItensNaPagina is the place on the page, from 1, of the item about to be printed. The first item
// of a page is never moved to another one, since a fresh page would offer no more room.
void OrderDocument::item(int indice, const TListaCompraItem& item) {
    // Only a grid wrapped over several rows can make an item taller than its share of the page.
    if (FItensNaPagina > 1 && FY + alturaDoItem(item) > kFimDosItens) {
        cabecalho();
        FItensNaPagina = 1;
    }
    fonte(9);
    const TVarianteImpressa& variante = FFonte.Variante(item.Referencia, item.Padronizacao);
    const int imagem = imagemDaVariante(variante);
    if (imagem >= 0) FPagina->Canvas().DrawImage(imagem, 10, FY, 60, 45);
    celula(FormatFloat(QStringLiteral("000"), indice + 1), 15, 5);
    celula(item.Referencia, 20, 10);
    if (FConfig.DescricaoProduto) {
        celula(variante.NomeProduto, 30, 40);
        celula(item.Padronizacao, 70, 8);
    } else {
        celula(item.Padronizacao, 30, 8);
        celula(variante.Descricao, 38, larguraCor());
    }
    if (FConfig.Marca) celula(item.Marca, 80, 20);
    celula(item.Situacao, 100, 4, NovaLinha);

    fonte(8);
    // The pair count and unit price are worked out once and handed to both grade() and somar(), so
    // the printed item total and the order's subtotal use the same figures.
    const int pares = paresDo(item);
    const double unitario = FConfig.PrecoBruto ? item.UnitarioBruto() : item.UnitarioDesconto;
    rotulo(QStringLiteral("Pares:"), 97, 7);
    celula(QString::number(pares), 107, 13, NovaLinha, Alinhamento::Direita);
    grade(item, pares, unitario);
    fonte(9);
    regua();
    somar(item, pares, unitario);

    // The page closes as soon as its thirteenth item is printed, even when no item follows; the
    // totals then come under the new header.
    if (FItensNaPagina == kItensPorPagina) {
        cabecalho();
        FItensNaPagina = 1;
    } else {
        ++FItensNaPagina;
    }
}

// Sizes over quantities, in rows of at most `TamanhosPorLinha` sizes; the unit price and the item's total
// stand beside the first row.
void OrderDocument::grade(const TListaCompraItem& item, int pares, double unitario) {
    const int porLinha = FConfig.TamanhosPorLinha;
    const int total = int(item.Grade.size());
    // The test for 0 gives an empty grid one pass, so its unit price and total are still printed.
    // With 20 sizes at 16 per row, the passes cover sizes 0 to 15 and 16 to 19.
    for (int inicio = 0; inicio == 0 || inicio < total; inicio += porLinha) {
        const int fim = qMin(inicio + porLinha, total);
        // Prints only beside the first row and never advances, so the explicit steps of FY below
        // move sizes, quantities and prices down together.
        const auto precoAoLado = [&](const QString& rotuloPreco, double valor) {
            if (inicio > 0) return;
            rotulo(rotuloPreco, 97, 7);
            celula(QStringLiteral("R$"), 104, 3);
            celula(moeda(valor), 107, 13, 0, Alinhamento::Direita);
        };
        // Each size takes four columns, and j − inicio makes every wrapped row start again at
        // column 15.
        for (int j = inicio; j < fim; ++j)
            celula(item.Grade[j].Numero, 15 + 4 * (j - inicio), 4, 0, Alinhamento::Centro, true);
        precoAoLado(QStringLiteral("Unit.:"), unitario);
        FY += kLinha;
        for (int j = inicio; j < fim; ++j)
            celula(QString::number(item.Grade[j].Quantidade * item.Mult), 15 + 4 * (j - inicio), 4, 0,
                   Alinhamento::Centro);
        precoAoLado(QStringLiteral("Total:"), pares * unitario);
        FY += kLinha;
    }
}

// The item's own discounts come off first, an amount and a percentage of the unit price, and the
// result is rounded to cents; then the combined table and order discount applies, unrounded. A
// unit price of 100 with a 10% item discount gives 90, a combined 5% leaves 85.50, and 12 pairs
// add 1200 to the gross sum and 1026 to the net one.
void OrderDocument::somar(const TListaCompraItem& item, int pares, double unitario) {
    const TPedido& p = *FPedido;
    FTotalBruto += pares * unitario;
    const double u = Arredondar(2, unitario - item.VrDesconto() - item.PDesconto() * unitario / 100);
    const double descontoPedido = ComporDesconto(p.DescontoTabela(), p.Desconto());
    FTotalLiquido += (u - descontoPedido * u / 100) * pares;
}

// ---- totals and personalisations ----

void OrderDocument::totais() {
    const auto linha = [this](const QString& titulo, double valor) {
        rotulo(titulo, 80, 10);
        celula(QStringLiteral("R$"), 91, 3);
        celula(moeda(valor), 94, 13, NovaLinha, Alinhamento::Direita);
    };
    FY += kLinha;
    linha(QStringLiteral("Sub Total:"), FTotalBruto);
    linha(QStringLiteral("Descontos:"), FTotalBruto - FTotalLiquido);
    linha(QStringLiteral("Totais:"), FTotalLiquido);
    FY += kLinha;
}

void OrderDocument::personalizacoes() {
    FY += kLinha;
    celula(QStringLiteral("Personalizações: "), 0, 15, NovaLinha, Alinhamento::Esquerda, true);
    FY += kLinha;
    const TListaCompra& itens = FPedido->ListaCompra();
    for (int i = 0; i < itens.Count(); ++i) {
        const TListaCompraItem& item = itens.getItem(i);
        // Items that cannot be personalised are skipped, but the number printed is still the
        // position in the order, matching the item list above.
        if (!item.Personalizavel) continue;
        celula(QStringLiteral("Item ") + FormatFloat(QStringLiteral("##0"), i + 1) + QLatin1Char(':'), 0, 15,
               NovaLinha, Alinhamento::Esquerda, true);
        for (const TPersonalizacao& p : item.Personalizacoes) {
            // Asking for four lines to print one makes this line start at 802 at the latest, clear
            // of the footer at 822.
            if (semEspaco(4)) cabecalho();
            celula(descricaoPersonalizacao(p), 0, 500, NovaLinha);
        }
        FY += kLinha;
    }
}

// ---- the document ----

void OrderDocument::Adicionar(const TPedido& pedido) {
    FPedido = &pedido;
    FCliente = FFonte.Cliente(pedido.Cliente.Codigo);
    // Opening the term changes the module's current payment term, and must come before its
    // installment rule is read.
    FDm.AbrirPrazoPagamento(pedido.PrazoPagamento.Codigo());
    FValidacaoParcelas = FDm.PrazoPagamento().ValidacaoParcelas;
    FRepresentante = FFonte.NomeRepresentante(pedido);
    // One document can hold several orders, so the sums start again for each.
    FTotalBruto = 0;
    FTotalLiquido = 0;

    cabecalho();
    FItensNaPagina = 1;
    const TListaCompra& itens = pedido.ListaCompra();
    for (int i = 0; i < itens.Count(); ++i)
        item(i, itens.getItem(i));
    // The totals take five lines with their blank ones; if six do not fit, the whole block moves
    // to a new page instead of being split.
    if (semEspaco(6)) cabecalho();
    totais();
    // Only personalisations need the room below the totals: without them a new page would hold nothing
    // but the header.
    if (FConfig.Personalizacoes) {
        if (semEspaco(6)) cabecalho();
        personalizacoes();
    }
    FPedido = nullptr;
}

// Pages are numbered across the whole document, not per order. Each call draws the footers on all
// pages, so a second one would print over the first.
TPDF& OrderDocument::Concluir() {
    const int paginas = int(FPDF.Pages.size());
    for (int i = 0; i < paginas; ++i) {
        FPagina = FPDF.Pages[i].get();
        // Both footer cells share this line because neither advances FY.
        FY = kAlturaPagina - 2 * kLinha;
        fonte(8);
        celula(kCredito, 0, 120, 0, Alinhamento::Centro);
        celula(QStringLiteral("Pagina %1/%2").arg(i + 1).arg(paginas), 0, 120, 0, Alinhamento::Direita);
    }
    return FPDF;
}
