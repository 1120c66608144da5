#include "PaginaProntaEntrega.h"

#include "CampoEscolha.h"
#include "TGavetaConsulta.h"
#include "app/AppError.h"
#include "prontaentrega/AceiteLote.h"
#include "prontaentrega/EstoquePronto.h"
#include "screens/orders/TFormularioPedido.h"
#include "screens/prontaentrega/uProntaEntregaItem.h"
#include "store/uConfiguracoes.h"
#include "toolkit/TVXScrollBox.h"
#include "toolkit/pesquisa/uPesquisaSimples.h"
#include "toolkit/uMensagem.h"

TPaginaProntaEntrega::TPaginaProntaEntrega(const TContextoConsulta& contexto, QWidget* tela)
    : TPaginaConsulta(TTipoPaginaConsulta::ProntaEntrega, contexto, tela)
    , edtReferencia(new TouchLineEdit)
    , FLista(new TVXScrollBox(this))
    , FConteudo(new QWidget) {
    setObjectName(QStringLiteral("TabProntaEntrega"));
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    FLista->setScrollBars(TVXScrollBox::bsVertical);
    FLista->setFrameShape(QFrame::NoFrame);
    FLista->setWidget(FConteudo);
    const QString conexao = FContexto.Db.connectionName();
    edtPadronizacao = new TCampoEscolha(QStringLiteral("edtPadronizacao"), [this, conexao](auto escolher) {
        if (edtReferencia->text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("É necessário informa uma referência antes de escolher a padronização."));
            return;
        }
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
    const TFiltroEstoque filtro{edtReferencia->text().trimmed(), edtPadronizacao->Codigo(),
                                edtMarca->Codigo(), edtLinha->Codigo()};
    Consultar(CamposConsultaEstoque(filtro), [this](const QByteArray& texto) { mostrarEstoque(texto); });
}

void TPaginaProntaEntrega::mostrarEstoque(const QByteArray& texto) {
    const bool descricaoProduto =
        getConfiguracao(FContexto.Db, QStringLiteral("PEDVENDA"), QStringLiteral("IMPRIMIR_DESCR_PRODUTO"),
                        QStringLiteral("N")) == QLatin1String("S");
    const TAceiteLote aceite(FContexto.Db,
                             ProdutosDoRepresentante(FContexto.Db,
                                                     PessoaConsulta(FContexto.Config).RepresFinanceiro(),
                                                     QDate::currentDate()));
    TRespostaEstoque resposta;
    try {
        resposta = LerLotesEstoque(texto, descricaoProduto, aceite);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError); // the cards shown stay as they were
        return;
    }
    limparCartoes();
    for (TLoteEstoque& lote : resposta.Lotes) {
        auto* cartao = new TProntaEntregaItem(std::move(lote), false, FConteudo);
        cartao->CarregarMiniatura(
            LoadThumbPad(FContexto.Db, cartao->Lote().Referencia, cartao->Lote().CodPad));
        cartao->show();
        FCartoes.append(cartao);
    }
    Dispor(rect());
    MostrarSemResultado(FCartoes.isEmpty());
}

void TPaginaProntaEntrega::limparCartoes() {
    qDeleteAll(FCartoes);
    FCartoes.clear();
}

void TPaginaProntaEntrega::Mostrar(const QJsonObject&) {
    // The stock answer is an array, shown by mostrarEstoque; an empty default leaves no card.
    limparCartoes();
    MostrarSemResultado(true);
}

void TPaginaProntaEntrega::Dispor(const QRect& area) {
    FLista->setGeometry(area.adjusted(8, 8, -8, 0));
    const int largura = area.width() - 16;
    for (int i = 0; i < FCartoes.size(); ++i)
        FCartoes[i]->setGeometry(0, i * TProntaEntregaItem::AlturaNaLista, largura,
                                 TProntaEntregaItem::Altura);
    FConteudo->resize(largura, int(FCartoes.size()) * TProntaEntregaItem::AlturaNaLista);
}
