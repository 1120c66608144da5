#pragma once

#include "MainThread.h"

#include <QThreadPool>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// Runs tasks on up to `simultaneas` threads of its own and hands their results, in the order they finish,
// to the one thread that waits for them. Each thread keeps its own network manager (TVXNetHTTPRequest), so
// the requests of the tasks travel side by side. A task must not throw: its failures are part of its result.
template <typename Resultado> class ParallelTasks {
public:
    explicit ParallelTasks(int simultaneas) { FPool.setMaxThreadCount(qMax(1, simultaneas)); }
    ~ParallelTasks() {
        FPool.waitForDone();
        std::lock_guard lock(FMutex); // ThreadSanitizer does not see the pool's wait
    }
    ParallelTasks(const ParallelTasks&) = delete;
    ParallelTasks& operator=(const ParallelTasks&) = delete;

    int simultaneas() const { return FPool.maxThreadCount(); }
    // Tasks started and not yet taken with `proxima`.
    int emCurso() const { return FEmCurso; }
    bool livre() const { return FEmCurso < simultaneas(); }

    void iniciar(std::function<Resultado()> tarefa) {
        ++FEmCurso;
        RunOnPool(FPool, [this, tarefa = std::move(tarefa)] {
            Resultado resultado = tarefa();
            // Told under the lock: the destructor's lock then orders this last touch of the condition
            // before it goes.
            std::lock_guard lock(FMutex);
            FProntas.push_back(std::move(resultado));
            FPronta.notify_one();
        });
    }

    // The result of the next task to finish; waits for it. Only while a task is in flight.
    Resultado proxima() {
        std::unique_lock lock(FMutex);
        FPronta.wait(lock, [this] { return !FProntas.empty(); });
        Resultado resultado = std::move(FProntas.front());
        FProntas.pop_front();
        --FEmCurso;
        return resultado;
    }

private:
    QThreadPool FPool;
    std::mutex FMutex;
    std::condition_variable FPronta;
    std::deque<Resultado> FProntas;
    int FEmCurso = 0; // read and written by the waiting thread only
};
