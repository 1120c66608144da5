/*
 * Lists the records waiting to be sent, each ticked at first, and queues the ones still ticked.
 * The constructor loads nothing: btPesquisarClick() fills the paged list and FSincronizacaoItens,
 * and the tick actions and Sincronizar() then work on those same rows. acSincronizar() asks first,
 * then queues, searches again and calls AoEnfileirar. An AppError from the search or the queueing
 * is shown as a message and goes no further.
 */
#include "uSincronizacao.h"

#include "SincronizacaoItem.h"
#include "TListaPaginada.h"
#include "app/AppError.h"
#include "app/Clock.h"
#include "sync/UploadQueue.h"
#include "toolkit/Aguarde.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXPageItems.h"

#include <QKeyEvent>

namespace {
// Any type other than "C" or "P" is titled as a visit, an unknown one included.
QString tituloDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("C")) return QStringLiteral("CLIENTE");
    if (tipo == QLatin1String("P")) return QStringLiteral("PEDIDO");
    return QStringLiteral("VISITA");
}
} // namespace

TfrmSincronizacao::TfrmSincronizacao(const QSqlDatabase& db, Clock& relogio, QWidget* parent)
    : TfrmPadrao(parent)
    , Lista(new TListaPaginada(QStringLiteral("Sincronizacoes"), MainLayout))
    , FDb(db)
    , FRelogio(relogio) {
    setObjectName(QStringLiteral("frmSincronizacao"));
    setWindowTitle(QStringLiteral("Sincronização"));
    const auto acao = [this](const QString& nome, const QString& texto,
                             void (TfrmSincronizacao::*executar)()) {
        // The form is the parent of the action, so Qt destroys both together.
        auto* a = new QAction(texto, this);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, [this, executar] { (this->*executar)(); });
        AdicionarBotaoMenu(a);
        return a;
    };
    // The title bar fills from the right: back, all, none and send read from left to right.
    acaoSincronizar =
        acao(QStringLiteral("acSincronizar"), QStringLiteral("Enviar"), &TfrmSincronizacao::acSincronizar);
    acaoNenhum = acao(QStringLiteral("acNenhum"), QStringLiteral("Nenhum"), &TfrmSincronizacao::acNenhum);
    acaoTodos = acao(QStringLiteral("acTodos"), QStringLiteral("Todos"), &TfrmSincronizacao::acTodos);
    acaoVoltar = acao(QStringLiteral("acVoltar"), QStringLiteral("Voltar"), &TfrmSincronizacao::acVoltar);
}

TfrmSincronizacao::~TfrmSincronizacao() = default;

void TfrmSincronizacao::btPesquisarClick() {
    ExibirAguarde(MainLayout, QStringLiteral("Pesquisando itens a sincronizar."));
    // The row pointers and the shown list are emptied together, so ticking and queueing cannot act
    // on rows of an earlier search.
    FSincronizacaoItens.clear();
    Lista->Limpar();
    try {
        // The records are fetched once, before the first row is built; when that call throws, the
        // list stays empty.
        for (const TRegistroEnvio& registro : RegistrosParaSincronizar(FDb)) {
            auto* item = new TSincronizacaoItem(this);
            Lista->Paginas->AddItem(item);
            item->setTitulo(tituloDoTipo(registro.Tipo));
            item->setSincronizar(true);
            item->Nome = registro.Nome;
            item->Chave = registro.Chave;
            item->Tipo = registro.Tipo;
            item->setMensagem(registro.Mensagem);
            FSincronizacaoItens.append(item);
        }
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
    }
    // Runs after a failure too, so the list is completed and the busy indicator closed on both
    // paths.
    Lista->Concluir();
    FecharAguarde();
}

void TfrmSincronizacao::Sincronizar() {
    for (TSincronizacaoItem* item : FSincronizacaoItens) {
        if (!item->Sincronizar()) continue;
        const TRegistroEnvio registro{item->Chave, item->Nome, item->Tipo, QString()};
        try {
            // The clock is read again for each record, so rows queued in one run can carry
            // different times.
            EnfileirarRegistro(FDb, registro, FRelogio.now());
        } catch (const AppError& e) {
            Mensagem(QStringLiteral("%1 não foi colocado na fila de sincronização.\n%2")
                         .arg(TituloNotificacao(item->Tipo, item->Chave), e.mensagem()),
                     TMsgDlgType::mtError);
            // Leaving here also skips the closing message. With three ticked rows and a failure on
            // the second, the first is queued, the second is reported and the third is not tried.
            return;
        }
    }
    Mensagem(QStringLiteral("Registros selecionados em fila de sincronização."), TMsgDlgType::mtInformation);
}

void TfrmSincronizacao::acSincronizar() {
    Mensagem(QStringLiteral("Enviar pedidos e atualizações cadastrais selecionados?"),
             TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, [this](TMsgDlgBtn botao) {
                 // Any answer but Yes leaves the ticks and the queue untouched.
                 if (botao != TMsgDlgBtn::mbYes) return;
                 // Whatever was queued before a failure stays queued: the list and the opener catch up.
                 Sincronizar();
                 // The search rebuilds the rows with every one ticked, so earlier unticking is not
                 // kept.
                 btPesquisarClick();
                 if (AoEnfileirar) AoEnfileirar();
             });
}

void TfrmSincronizacao::marcarTodos(bool valor) {
    for (TSincronizacaoItem* item : FSincronizacaoItens)
        item->setSincronizar(valor);
}

void TfrmSincronizacao::acTodos() {
    marcarTodos(true);
}

void TfrmSincronizacao::acNenhum() {
    marcarTodos(false);
}

void TfrmSincronizacao::acVoltar() {
    Close();
}

void TfrmSincronizacao::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    Lista->setGeometry(AreaCliente());
}

void TfrmSincronizacao::AfterOrientation() {
    Lista->setGeometry(AreaCliente());
}

void TfrmSincronizacao::keyPressEvent(QKeyEvent* e) {
    // Key_Back is the Android back button and Escape its desktop counterpart. The return keeps the
    // base class from handling the same key again.
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape) {
        acVoltar();
        return;
    }
    TfrmPadrao::keyPressEvent(e);
}
