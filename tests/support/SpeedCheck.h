#pragma once

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <limits>

// Speed is checked in the plain build only: the address checker slows every memory access.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSpeedChecked = false;
#else
constexpr bool kSpeedChecked = true;
#endif

#define VERIFY_QUICK(elapsedMs, limitMs)                 \
    QVERIFY2(!kSpeedChecked || (elapsedMs) < (limitMs), \
             qPrintable(QStringLiteral("took %1 ms").arg(elapsedMs)))

// The fastest of a few runs of act, in milliseconds, each after prepare: other work on the machine
// slows some runs, a slow program slows them all.
template <typename Prepare, typename Act>
qint64 FastestMs(const Prepare& prepare, const Act& act, int runs = 5) {
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        act();
        fastest = std::min(fastest, timer.elapsed());
    }
    return fastest;
}
