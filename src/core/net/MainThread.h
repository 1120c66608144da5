#pragma once

#include <functional>

// Runs `tarefa` on the main thread: at once when called there, otherwise queued behind what is pending.
// Screens and their callbacks live on the main thread; workers hand their results over through this.
void RunOnMainThread(std::function<void()> tarefa);
