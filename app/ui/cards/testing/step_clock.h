// A card clock for tests: time never passes by itself; each wait is recorded and done at once.
#pragma once

#include "ui/cards/card_clock.h"

#include <QList>

namespace kelbrin {

class StepClock final : public CardClock
{
public:
    qint64 nowMs() const override { return now; }
    QCoro::Task<> sleep(int ms) override
    {
        sleeps << ms;
        now += ms;
        co_return;
    }

    qint64 now = 0;
    QList<int> sleeps;
};

} // namespace kelbrin
