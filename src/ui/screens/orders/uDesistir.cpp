/*
 * Records a visit that ended without an order: a customer and a visit type are chosen, a reason is
 * typed, and one visit is written. Exibir must run before use, since it fills the date, the
 * customer and the type list. FCliente holds the customer's code, and definirCliente keeps the
 * displayed name in step with it, for a code passed in as well as one picked later. Confirming
 * checks the input, waits, writes, closes and then calls AoGravar; a refusal or a write error
 * leaves the screen open with what was typed.
 */
#include "uDesistir.h"

#include "TFormularioPedido.h"
#include "app/AppError.h"
#include "app/Formatos.h"
#include "customers/uVisita.h"
#include "orders/Desistencia.h"
#include "orders/OrderContext.h"
#include "toolkit/FuncoesTela.h"
#include "toolkit/Mensagem.h"
#include "toolkit/TVXLabel.h"
#include "toolkit/TVXSpeedButton.h"
#include "toolkit/Telas.h"
#include "toolkit/Theme.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/PesquisaCliente.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

TfrmDesistir::TfrmDesistir(OrderContext& contexto, int representante, QWidget* parent)
    : TfrmPadrao(parent)
    , Pausa(Aguardar)
    , lblData(new TVXLabel)
    , edtCliente(new TouchLineEdit)
    , btnCliente(new TVXSpeedButton(QStringLiteral("…"), TVXSpeedButton::TEstilo::Plano))
    , cbTipoVisita(new QComboBox)
    , memoMotivo(new QPlainTextEdit)
    , FContexto(contexto)
    , FRepresentante(representante)
    , FFormulario(new TFormularioPedido(MainLayout)) {
    setObjectName(QStringLiteral("frmDesistir"));
    setWindowTitle(QStringLiteral("Desistir"));
    acConfirmar = new QAction(QStringLiteral("Confirmar"), this);
    acVoltar = new QAction(QStringLiteral("Voltar"), this);
    AdicionarBotaoMenu(acConfirmar);
    AdicionarBotaoMenu(acVoltar);
    connect(acConfirmar, &QAction::triggered, this, &TfrmDesistir::acConfirmarExecute);
    connect(acVoltar, &QAction::triggered, this, &TfrmDesistir::acVoltarExecute);

    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setFont(Theme::font(15, true));
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setReadOnly(true);
    btnCliente->setObjectName(QStringLiteral("btnCliente"));
    cbTipoVisita->setObjectName(QStringLiteral("cbTipoVisita"));
    memoMotivo->setObjectName(QStringLiteral("memoMotivo"));
    memoMotivo->setFixedHeight(5 * TFormularioPedido::AlturaLinha);
    FFormulario->AdicionarLinha(QStringLiteral("Data:"), lblData);
    FFormulario->AdicionarLinha(QStringLiteral("Cliente:"), edtCliente, {btnCliente});
    FFormulario->AdicionarLinha(QStringLiteral("Tipo de Visita:"), cbTipoVisita);
    FFormulario->AdicionarLinha(QStringLiteral("Motivo:"), memoMotivo);
    FFormulario->Dispor(1);
    connect(btnCliente, &QAbstractButton::clicked, this, &TfrmDesistir::escolherCliente);
}

void TfrmDesistir::Exibir(int cliente) {
    lblData->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), Hoje(FContexto)));
    definirCliente(cliente);
    // The picker is offered only when no customer came in: with 0 the button shows, with 1234 it
    // is hidden and the customer stays fixed.
    btnCliente->setVisible(cliente <= 0);
    cbTipoVisita->clear();
    // The blank first entry carries "-1", so the check receives "-1" until a type is chosen.
    cbTipoVisita->addItem(QString(), QStringLiteral("-1"));
    for (const TTipoVisita& tipo : TiposVisita(FContexto.db))
        cbTipoVisita->addItem(tipo.Descricao, tipo.Value);
    memoMotivo->clear();
    ExibirTela(this);
}

void TfrmDesistir::definirCliente(int cliente) {
    FCliente = cliente;
    edtCliente->setText(cliente > 0 ? NomeCliente(FContexto.db, cliente) : QString());
}

void TfrmDesistir::escolherCliente() {
    auto* pesquisa = PesquisaCompartilhada<TPesquisaCliente>(MainLayout, FContexto.db.connectionName());
    // The picker is a shared one, so the person's filters and the OK handler are set again at each
    // opening.
    pesquisa->RepresLogado = FContexto.usuario.Codigo;
    pesquisa->SubAgenteLogado = FContexto.usuario.EhPreposto();
    pesquisa->onOKClick = [this, pesquisa](const QString& codigo) {
        pesquisa->setIsOpen(false);
        // toInt gives 0 for text that is not a number, which definirCliente shows as no customer.
        definirCliente(codigo.toInt());
    };
    pesquisa->Popup();
}

void TfrmDesistir::acConfirmarExecute() {
    // Copied before the pause, so typing meanwhile changes neither what was checked nor what is
    // written.
    const TDesistencia desistencia{FCliente, cbTipoVisita->currentData().toString(),
                                   memoMotivo->toPlainText()};
    const QString recusa = VerificarDesistencia(desistencia);
    if (!recusa.isEmpty()) {
        Mensagem(recusa);
        return;
    }
    // The pause processes events; while the action is disabled, a second tap cannot start a second
    // write.
    acConfirmar->setEnabled(false);
    // Those events may also destroy the screen, so no member is touched after the pause until this
    // pointer has been tested.
    const QPointer<TfrmDesistir> viva(this);
    Pausa(PausaGravacao);
    if (!viva) return;
    acConfirmar->setEnabled(true);
    TVisita visita = VisitaDesistencia(desistencia, Hoje(FContexto), FRepresentante);
    try {
        InserirVisita(FContexto.db, visita);
    } catch (const AppError& e) {
        Mensagem(e.mensagem(), TMsgDlgType::mtError);
        return;
    }
    // Copied before closing, so the last call reads no member of a screen that has already closed.
    const std::function<void()> gravou = AoGravar;
    Close(false);
    if (gravou) gravou();
}

void TfrmDesistir::acVoltarExecute() {
    Close(false);
}

void TfrmDesistir::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Back || e->key() == Qt::Key_Escape)
        acVoltarExecute();
    else
        TfrmPadrao::keyPressEvent(e);
}

void TfrmDesistir::resizeEvent(QResizeEvent* e) {
    TfrmPadrao::resizeEvent(e);
    FFormulario->setGeometry(AreaCliente());
}
