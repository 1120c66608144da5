/*
 * Lists the factory databases and runs a check, a repair or a new download on the chosen one. Each
 * list row carries its file path as item data; Escolhido reads it back, and the three actions do
 * nothing when it is empty. The check and the repair run on the window's own thread, while the
 * download runs in the background and returns its result to the main thread. The repair and the
 * download both hold a pause of the background sender while they work on the file.
 */
#include "BancoDeDados.h"

#include "net/MainThread.h"
#include "net/uDmServices.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "store/DatabaseFiles.h"
#include "store/ReparoBanco.h"
#include "store/udmGlobal.h"
#include "sync/MaintenanceScript.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// With the Window flag the widget is a separate window even when it has a parent, which still owns
// it.
TfrmBancoDeDados::TfrmBancoDeDados(TdmGlobal& global, TdmServices& servicos, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , lstBancos(new QListWidget(this))
    , btnVerificar(new QPushButton(QStringLiteral("Verificar"), this))
    , btnReparar(new QPushButton(QStringLiteral("Reparar"), this))
    , btnBaixar(new QPushButton(QStringLiteral("Baixar novamente"), this))
    , txtResultado(new QPlainTextEdit(this))
    , FGlobal(global)
    , FServicos(servicos) {
    setObjectName(QStringLiteral("frmBancoDeDados"));
    setWindowTitle(QStringLiteral("Banco de dados"));
    lstBancos->setObjectName(QStringLiteral("lstBancos"));
    txtResultado->setObjectName(QStringLiteral("txtResultado"));
    txtResultado->setReadOnly(true);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnVerificar, btnReparar, btnBaixar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto* caixa = new QVBoxLayout(this);
    caixa->addWidget(new QLabel(QStringLiteral("Bancos de dados das fábricas:"), this));
    caixa->addWidget(lstBancos, 1);
    caixa->addLayout(botoes);
    caixa->addWidget(txtResultado, 1);
    resize(560, 480);

    connect(btnVerificar, &QPushButton::clicked, this, &TfrmBancoDeDados::verificar);
    connect(btnReparar, &QPushButton::clicked, this, &TfrmBancoDeDados::reparar);
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmBancoDeDados::baixarNovamente);
    Recarregar();
}

void TfrmBancoDeDados::Recarregar() {
    lstBancos->clear();
    try {
        // `distinct` reduces rows that repeat the same factory and file to one entry.
        SqlQuery q(FGlobal.sqlGerenciador(),
                   QStringLiteral(
                       "select distinct fabrica, caminhobanco from fabrica order by fabrica, caminhobanco"));
        q.exec();
        while (q.next()) {
            const QString arquivo = q.value(1).toString();
            // Only bare names inside banco/: a name from the server never points elsewhere.
            if (!DataRoot::NomeArquivoSeguro(arquivo)) continue;
            // Both values go into one arg() call, so a "%1" inside a factory name is not replaced
            // by the file name. Factory "A" with file "a.db" reads "A (a.db)".
            auto* item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(q.value(0).toString(), arquivo));
            // The full path is kept apart from the visible text, and the actions work on this
            // value.
            item->setData(Qt::UserRole, DataRoot::DBPath(arquivo));
            lstBancos->addItem(item);
        }
    } catch (const AppError& e) {
        // A failed query is reported in the result box instead of leaving the window; the list
        // keeps what was added before the error.
        txtResultado->setPlainText(e.mensagem());
    }
    // The list was rebuilt, so the earlier choice is gone and the first row becomes the current
    // one.
    if (lstBancos->count() > 0) lstBancos->setCurrentRow(0);
}

QString TfrmBancoDeDados::Escolhido() const {
    const QListWidgetItem* item = lstBancos->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Qt keeps override cursors on a stack: each call with true needs exactly one matching call with
// false, or the wait cursor stays.
void TfrmBancoDeDados::ocupado(bool sim) {
    for (QPushButton* b : {btnVerificar, btnReparar, btnBaixar})
        b->setEnabled(!sim);
    if (sim)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Runs synchronously, so the window does not react until VerificarBanco returns. The problems
// found are listed one per line under the verdict.
void TfrmBancoDeDados::verificar() {
    const QString arquivo = Escolhido();
    if (arquivo.isEmpty()) return;
    ocupado(true);
    const TVerificacaoBanco v = VerificarBanco(arquivo);
    ocupado(false);
    txtResultado->setPlainText(
        v.integro
            ? QStringLiteral("%1: íntegro.").arg(arquivo)
            : QStringLiteral("%1: danificado. Use \"Reparar\".\n%2").arg(arquivo, v.problemas.join('\n')));
}

// The pause object is a local variable, so it is held until the method returns, after the rebuilt
// file is in place and the summary is written.
void TfrmBancoDeDados::reparar() {
    const QString arquivo = Escolhido();
    if (arquivo.isEmpty()) return;
    ocupado(true);
    // The background sender keeps off the file while it is rebuilt and swapped.
    const std::shared_ptr<void> pausa = FGlobal.PausarSincronia();
    const TResultadoReparo r = RepararBanco(arquivo, &FGlobal);
    ocupado(false);
    txtResultado->setPlainText(r.Resumo());
}

// The maker's copy would take the place of the orders the factory never received: a database that still
// holds some is repaired instead.
void TfrmBancoDeDados::baixarNovamente() {
    const QString arquivo = Escolhido();
    if (arquivo.isEmpty()) return;
    // With 3 unsent orders the method stops here and names the 3 in its message; with 0 it goes on
    // to the download.
    if (const int pedidos = PedidosNaoEnviados(arquivo); pedidos > 0) {
        txtResultado->setPlainText(
            QStringLiteral("O banco de dados não foi baixado novamente: ele tem %1 pedido(s) não enviado(s). "
                           "Envie os pedidos antes, ou use \"Reparar\", que os mantém.")
                .arg(pedidos));
        return;
    }
    // Stays busy after this method returns; the buttons come back in the callback on the main
    // thread.
    ocupado(true);
    txtResultado->setPlainText(QStringLiteral("Efetuando o download…"));
    FServicos.Progress = nullptr;
    // The task takes its own copy of the configuration, so later changes do not reach a running
    // download. It also owns the pause, which therefore lasts as long as the task and not just
    // this method. `servicos` and `global` are plain pointers and must outlive it, whereas the
    // window is held in a QPointer because it may be destroyed meanwhile.
    RunInBackground([servicos = &FServicos, global = &FGlobal, janela = QPointer<TfrmBancoDeDados>(this),
                     arquivo, config = FServicos.Config, pausa = FGlobal.PausarSincronia()] {
        bool ok = false;
        try {
            ok = BaixarBancoManutencao(*servicos, config, global, arquivo);
        } catch (...) {
            // Nothing may escape the pool task: an unexpected error is a failed download.
        }
        // Widgets may only be touched on the main thread. The window is tested there too, on the
        // thread that would destroy it, so it cannot vanish between the test and its use.
        RunOnMainThread([janela, ok] {
            if (!janela) return;
            janela->ocupado(false);
            janela->txtResultado->setPlainText(ok ? QStringLiteral("O banco de dados foi baixado novamente.")
                                                  : QStringLiteral("Falha ao efetuar o download."));
            Q_EMIT janela->downloadTerminado(ok);
        });
    });
}
