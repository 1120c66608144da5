#include "MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <future>
#include <memory>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* endereco);
extern "C" void __tsan_release(void* endereco);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace {

// ThreadSanitizer cannot see the locks Qt's event queue and thread pool hand a task over with (the system's
// Qt is not built with it), so the hand-over is marked for it: what one thread wrote before handing the task
// over counts as seen by the thread that runs it.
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
        marcarRecebimento(e);
        if (e->type() != EventoTarefa::tipo()) return QObject::event(e);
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

// Makes the task's event the way Qt makes its own, unseen by ThreadSanitizer: the application's event filters
// read it on the main thread before the executor marks the hand-over.
EventoTarefa* novoEvento(std::function<void()> tarefa) {
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_begin();
#endif
    auto* evento = new EventoTarefa(std::move(tarefa));
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_end();
#endif
    return evento;
}

void postar(QCoreApplication* app, std::function<void()> tarefa) {
    auto* evento = novoEvento(std::move(tarefa));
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

void RunOnPool(QThreadPool& pool, std::function<void()> tarefa) {
    auto* entregue = new std::function<void()>(std::move(tarefa));
    marcarEntrega(entregue);
    pool.start([entregue] {
        marcarRecebimento(entregue);
        const std::unique_ptr<std::function<void()>> dono(entregue);
        (*dono)();
    });
}

QFuture<void> RunInBackground(std::function<void()> tarefa) {
    auto fim = std::make_shared<QPromise<void>>();
    fim->start();
    QFuture<void> futuro = fim->future();
    RunOnPool(*QThreadPool::globalInstance(), [fim, tarefa = std::move(tarefa)] {
        tarefa();
        fim->finish();
    });
    return futuro;
}

void MarcarFimDaExecucao(const QThread* thread) {
    marcarEntrega(const_cast<QThread*>(thread));
}

void MarcarEsperaConcluida(const QThread* thread) {
    marcarRecebimento(const_cast<QThread*>(thread));
}
