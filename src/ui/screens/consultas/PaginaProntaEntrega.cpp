/*
 * Searches stock ready for delivery and shows each lot as a card in a paged list. Pesquisar sends
 * the four filters and passes the text to mostrarEstoque, which reads the whole answer before it
 * replaces the old cards. Thumbnails are loaded and released by the pager's callbacks as cards
 * come and go. The cards live in pgCartoes alone, and its count decides whether the list, the dots
 * or the no-result notice is shown.
 */
#include "PaginaProntaEntrega.h"

#include "CampoEscolha.h"
#include "TGavetaConsulta.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "prontaentrega/AceiteLote.h"
#include "prontaentrega/EstoquePronto.h"
#include "screens/orders/TFormularioPedido.h"
#include "screens/prontaentrega/ProntaEntregaItem.h"
#include "store/Configuracoes.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXDotz.h"
#include "toolkit/TVXPageItems.h"
#include "toolkit/pesquisa/PesquisaSimples.h"

TPaginaProntaEntrega::TPaginaProntaEntrega(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::ProntaEntrega, contexto, tela)
    , edtReferencia(new TouchLineEdit)
    , pgCartoes(new TVXPageItems(this))
    , dotsCartoes(new TVXDotz(this)) {
    setObjectName(QStringLiteral("TabProntaEntrega"));
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    pgCartoes->setObjectName(QStringLiteral("pgCartoes"));
    pgCartoes->setItemHeight(TProntaEntregaItem::AlturaNaLista);
    dotsCartoes->setObjectName(QStringLiteral("dotsCartoes"));
    dotsCartoes->setButtonSize(14);
    pgCartoes->setDots(dotsCartoes);
    // A card holds its picture only while its page is shown.
    pgCartoes->OnLoadItem = [this](TVXPageItems*, QWidget* card) {
        // The cast relies on mostrarEstoque adding nothing but TProntaEntregaItem; another widget
        // type in this pager would break this callback, the next one and Cartoes.
        auto* cartao = static_cast<TProntaEntregaItem*>(card);
        cartao->CarregarMiniatura(
            LoadThumbPad(FContexto.Db, cartao->Lote().Referencia, cartao->Lote().CodPad));
    };
    pgCartoes->OnUnloadItem = [](TVXPageItems*, QWidget* card) {
        static_cast<TProntaEntregaItem*>(card)->LiberarMiniatura();
    };
    const QString conexao = FContexto.Db.connectionName();
    edtPadronizacao = new TCampoEscolha(QStringLiteral("edtPadronizacao"), [this, conexao](auto escolher) {
        // A padronização is searched within one reference, so an empty or blank reference stops
        // here with a message instead of opening the window.
        if (edtReferencia->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("É necessário informa uma referência antes de escolher a padronização."));
            return;
        }
        // AbrirPesquisa returns a function, which is called at once with escolher. The reference
        // is read from the field while the search is being set up, so an edit made since the last
        // opening counts.
        AbrirPesquisa<TPesquisaPadronizacao>(
            FTela, conexao, QStringLiteral("É necessário selecionar uma padronização."),
            [this](TPesquisaPadronizacao* p) { p->Referencia = edtReferencia->text().trimmed(); })(escolher);
    });
    edtMarca = new TCampoEscolha(
        QStringLiteral("edtMarca"),
        AbrirPesquisa<TPesquisaMarca>(FTela, conexao, QStringLiteral("É necessário selecionar uma marca.")));
    edtLinha = new TCampoEscolha(
        QStringLiteral("edtLinha"),
        AbrirPesquisa<TPesquisaLinha>(FTela, conexao, QStringLiteral("É necessário selecionar uma linha.")));
    CriarGaveta();
    // Clearing the drawer runs the whole page reset, so the base part is reset along with the
    // filters.
    Gaveta->OnLimpar = [this] { Reiniciar(); };
    TFormularioPedido* f = Gaveta->Formulario();
    f->AdicionarLinha(QStringLiteral("Referência:"), edtReferencia);
    f->AdicionarLinha(QStringLiteral("Padronização:"), edtPadronizacao);
    f->AdicionarLinha(QStringLiteral("Marca:"), edtMarca);
    f->AdicionarLinha(QStringLiteral("Linha:"), edtLinha);
}

void TPaginaProntaEntrega::Reiniciar() {
    edtReferencia->clear();
    for (TCampoEscolha* c : {edtPadronizacao, edtMarca, edtLinha})
        c->Limpar();
    TPaginaConsulta::Reiniciar();
}

void TPaginaProntaEntrega::Pesquisar() {
    // The values are given by position, so their order has to match the fields of TFiltroEstoque.
    // The typed reference loses outer spaces: " 123 " is sent as "123".
    const TFiltroEstoque filtro{edtReferencia->text().trimmed(), edtPadronizacao->Codigo(),
                                edtMarca->Codigo(), edtLinha->Codigo()};
    Consultar(CamposConsultaEstoque(filtro), [this](const QByteArray& texto) { mostrarEstoque(texto); });
}

void TPaginaProntaEntrega::mostrarEstoque(const QByteArray& texto) {
    const bool descricaoProduto =
        getConfiguracao(FContexto.Db, QStringLiteral("PEDVENDA"), QStringLiteral("IMPRIMIR_DESCR_PRODUTO"),
                        QStringLiteral("N")) == QLatin1String("S");
    // The acceptance rule is built anew for each answer from the representative's products on the
    // current day, so a page left open past midnight uses the new date at its next search.
    const TAceiteLote aceite(FContexto.Db,
                             ProdutosDoRepresentante(FContexto.Db,
                                                     PessoaConsulta(FContexto.Config).RepresFinanceiro(),
                                                     FContexto.RelogioAtual().now().date()));
    TRespostaEstoque resposta;
    try {
        resposta = LerLotesEstoque(texto, descricaoProduto, aceite);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError); // the cards shown stay as they were
        return;
    }
    // The old cards go only after the whole answer has been read; without this call the new lots
    // would be added behind those of the previous search.
    limparCartoes();
    // The loop variable is not const because each lot is moved into its card. The lots in resposta
    // must not be read afterwards, which is why the count below comes from the pager.
    for (TLoteEstoque& lote : resposta.Lotes)
        pgCartoes->AddItem(new TProntaEntregaItem(std::move(lote), false));
    // The pages are worked out once, after the last card has been added.
    pgCartoes->CalculateItems();
    const bool temCartoes = pgCartoes->Count() > 0;
    pgCartoes->setVisible(temCartoes);
    dotsCartoes->setVisible(temCartoes);
    MostrarSemResultado(!temCartoes);
}

// Builds a new list at each call, in the pager's order, but the pointers are to the very cards
// that the pager holds, not to copies.
QList<TProntaEntregaItem*> TPaginaProntaEntrega::Cartoes() const {
    QList<TProntaEntregaItem*> cartoes;
    for (int i = 0; i < pgCartoes->Count(); ++i)
        cartoes << static_cast<TProntaEntregaItem*>(pgCartoes->Item(i));
    return cartoes;
}

void TPaginaProntaEntrega::limparCartoes() {
    // The list and its dots are hidden together with the clearing, so a caller that adds cards has
    // to show both again, as mostrarEstoque does.
    pgCartoes->Clear();
    pgCartoes->hide();
    dotsCartoes->hide();
}

void TPaginaProntaEntrega::Mostrar(const QJsonObject&) {
    // The stock answer is an array, shown by mostrarEstoque; an empty default leaves no card.
    limparCartoes();
    MostrarSemResultado(true);
}

void TPaginaProntaEntrega::Dispor(const QRect& area) {
    // Whole cards only: a page holds as many as fit above the dots.
    pgCartoes->setGeometry(area.adjusted(8, 8, -8, -AlturaPontos - 4));
    // The dots take the strip left free at the bottom. If AlturaPontos were 20 and the area ended
    // at 500, the cards would end at 476 and the dots start at 480, which leaves the gap of 4.
    dotsCartoes->setGeometry(area.left(), area.bottom() - AlturaPontos, area.width(), AlturaPontos);
}
