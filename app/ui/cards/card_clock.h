// Time as the timed minimums of the UI see it (card progress, recommendation runs); tests
// inject a clock that never sleeps.
#pragma once

#include <QCoroTask>
#include <memory>

namespace kelbrin {

class CardClock
{
public:
    virtual ~CardClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual QCoro::Task<> sleep(int ms) = 0;
};

// The real clock: a monotonic timer and QTimer waits.
std::shared_ptr<CardClock> systemCardClock();

} // namespace kelbrin
