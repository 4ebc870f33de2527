#pragma once

#include <QtTest>

// Time bounds on hostile input are checked in the plain build only: the address checker slows
// every memory access.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSpeedChecked = false;
#else
constexpr bool kSpeedChecked = true;
#endif

#define VERIFY_QUICK(elapsedMs, limitMs)                 \
    QVERIFY2(!kSpeedChecked || (elapsedMs) < (limitMs), \
             qPrintable(QStringLiteral("took %1 ms").arg(elapsedMs)))
