#pragma once

#include <QFuture>
#include <functional>

class QThread;
class QThreadPool;

// The one way work crosses between threads: workers hand their results to the main thread through the first
// two, screens and services start their workers through the last two. Each hand-over is marked for
// ThreadSanitizer (Qt's queue locks are invisible to it), so a race it reports is ours.

// Runs `tarefa` on the main thread: at once when called there, otherwise queued behind what is pending.
// Screens and their callbacks live on the main thread; workers hand their results over through this.
void RunOnMainThread(std::function<void()> tarefa);

// Runs `tarefa` on the main thread and waits until it has run (at once when called there). For work that
// must touch the main thread's objects, such as its database connections, before a worker goes on. An
// exception thrown by `tarefa` comes back to the waiting worker.
void RunOnMainThreadAndWait(const std::function<void()>& tarefa);

// Runs `tarefa` on `pool`. `tarefa` must catch what it throws.
void RunOnPool(QThreadPool& pool, std::function<void()> tarefa);

// Runs `tarefa` on the shared pool of worker threads; the future ends when it has run. `tarefa` must catch
// what it throws: nobody is there to take it.
QFuture<void> RunInBackground(std::function<void()> tarefa);

// QThread::wait() orders a thread's run() before what follows the wait in a way ThreadSanitizer cannot see: a
// run() of ours ends with `MarcarFimDaExecucao(this)`, and whoever waited calls `MarcarEsperaConcluida` once
// wait() returned true.
void MarcarFimDaExecucao(const QThread* thread);
void MarcarEsperaConcluida(const QThread* thread);
