#include "MainThread.h"

#include <QCoreApplication>
#include <QThread>

void RunOnMainThread(std::function<void()> tarefa) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread())
        tarefa();
    else
        QMetaObject::invokeMethod(app, std::move(tarefa), Qt::QueuedConnection);
}

void RunOnMainThreadAndWait(const std::function<void()>& tarefa) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        tarefa();
    else
        QMetaObject::invokeMethod(app, tarefa, Qt::BlockingQueuedConnection);
}
