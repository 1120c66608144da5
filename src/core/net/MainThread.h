#pragma once

#include <functional>

// Runs `tarefa` on the main thread: at once when called there, otherwise queued behind what is pending.
// Screens and their callbacks live on the main thread; workers hand their results over through this.
void RunOnMainThread(std::function<void()> tarefa);

// Runs `tarefa` on the main thread and waits until it has run (at once when called there). For work that
// must touch the main thread's objects, such as its database connections, before a worker goes on.
void RunOnMainThreadAndWait(const std::function<void()>& tarefa);
