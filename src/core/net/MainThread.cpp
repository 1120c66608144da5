#include "MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <future>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* endereco);
extern "C" void __tsan_release(void* endereco);
#endif

namespace {

// ThreadSanitizer cannot see the lock Qt's event queue hands a posted task over with (the system's Qt is
// not built with it), so the hand-over is marked for it: what the worker wrote before posting counts as
// seen by the main thread that runs the task.
void marcarEntrega(void* tarefa) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(tarefa);
#else
    Q_UNUSED(tarefa);
#endif
}

void marcarRecebimento(void* tarefa) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(tarefa);
#else
    Q_UNUSED(tarefa);
#endif
}

class EventoTarefa : public QEvent {
public:
    explicit EventoTarefa(std::function<void()> tarefa)
        : QEvent(tipo())
        , Tarefa(std::move(tarefa)) {}
    static QEvent::Type tipo() {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    std::function<void()> Tarefa;
};

// Runs the posted tasks on the main thread.
class Executor : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() != EventoTarefa::tipo()) return QObject::event(e);
        marcarRecebimento(e);
        static_cast<EventoTarefa*>(e)->Tarefa();
        return true;
    }
};

QObject* executor(QCoreApplication* app) {
    static QObject* e = [app] {
        auto* novo = new Executor;
        novo->moveToThread(app->thread());
        return novo;
    }();
    return e;
}

void postar(QCoreApplication* app, std::function<void()> tarefa) {
    auto* evento = new EventoTarefa(std::move(tarefa));
    marcarEntrega(evento);
    QCoreApplication::postEvent(executor(app), evento);
}

} // namespace

void RunOnMainThread(std::function<void()> tarefa) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread())
        tarefa();
    else
        postar(app, std::move(tarefa));
}

void RunOnMainThreadAndWait(const std::function<void()>& tarefa) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        tarefa();
        return;
    }
    std::promise<void> feito;
    postar(app, [&] {
        try {
            tarefa();
            feito.set_value();
        } catch (...) {
            feito.set_exception(std::current_exception());
        }
    });
    feito.get_future().get();
}
