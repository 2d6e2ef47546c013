#pragma once
#include <QObject>
#include <QTimer>

// Timer1: every 100 ms the selection frames swap between their two inverting
// looks, so they stay visible on any background.
class FlickerClock : public QObject {
    Q_OBJECT
public:
    explicit FlickerClock(QObject* parent = nullptr) : QObject(parent) {
        timer_.setObjectName("Timer1");
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] {
            phase_ = !phase_;
            emit ticked(phase_);
        });
        timer_.start();
    }
    bool phase() const { return phase_; }
    QTimer& timer() { return timer_; }

signals:
    void ticked(bool phase);

private:
    QTimer timer_{this};
    bool phase_ = false;
};
