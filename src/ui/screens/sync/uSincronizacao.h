#pragma once

#include "toolkit/uPadrao.h"

#include <QList>
#include <QSqlDatabase>
#include <functional>

class Clock;
class TListaPaginada;
class TSincronizacaoItem;

// "Sincronização": the customers, orders and visits finished on the device and not yet queued, each with
// a tick; sending queues the ticked ones for the background sender.
class TfrmSincronizacao : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmSincronizacao(const QSqlDatabase& db, Clock& relogio, QWidget* parent = nullptr);
    ~TfrmSincronizacao() override;

    // Lists the records waiting, every one ticked.
    void btPesquisarClick();
    // Queues the ticked rows, one record at a time. A record that cannot be queued is shown and stops the
    // queueing: the rows before it stay queued, the rows after it are left as they were.
    void Sincronizar();

    void acTodos();
    void acNenhum();
    void acSincronizar();
    void acVoltar();

    // After records were queued: the opener recounts what depends on them.
    std::function<void()> AoEnfileirar;

    QList<TSincronizacaoItem*> FSincronizacaoItens;
    TListaPaginada* Lista;
    QAction *acaoVoltar, *acaoTodos, *acaoNenhum, *acaoSincronizar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void marcarTodos(bool valor);

    QSqlDatabase FDb;
    Clock& FRelogio;
};
