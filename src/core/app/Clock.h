#pragma once

#include <QDateTime>
#include <atomic>
#include <memory>

// The time source and sleeper every wait and poll goes through, so tests can run them in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    virtual void sleep(int milliseconds);

    // The process-wide clock; tests install their own with `install` and restore with `install(nullptr)`.
    static Clock& instance();
    static void install(std::shared_ptr<Clock> clock);
};

// A clock for tests: time moves only when advanced or slept on.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime inicio = QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    QDateTime now() const override;
    void sleep(int milliseconds) override;
    void advance(qint64 milliseconds);
    qint64 sleptMilliseconds() const;

private:
    mutable std::atomic<qint64> FAgora;
    std::atomic<qint64> FDormido{0};
};
