#include "document/DotsToMm.h"

#include <cmath>

namespace {

// Whole millimetres and hundredths, cut off; exact for whole numbers of dots.
std::pair<qint64, qint64> millimetres(double dots, qint16 dotsPerMm) {
    if (dots == std::floor(dots) && std::fabs(dots) < 1e15) {
        const qint64 whole = qint64(dots);
        return {whole / dotsPerMm, (whole % dotsPerMm) * 100 / dotsPerMm};
    }
    const double quotient = dots / dotsPerMm;
    const double integral = std::trunc(quotient);
    return {qint64(integral), qint64(std::trunc((quotient - integral) * 100))};
}

}  // namespace

namespace Functions {

QString DotsToMm(double dots, qint16 dotsPerMm) {
    const double quotient = dots / dotsPerMm;
    if (quotient == std::floor(quotient)) return QString::number(qint64(quotient)) + QStringLiteral(",00");
    const auto [whole, hundredths] = millimetres(dots, dotsPerMm);
    const QString integral = whole >= 1 ? QString::number(whole) : QString();
    return integral + u',' + QString::number(std::llabs(hundredths)).rightJustified(2, u'0');
}

}  // namespace Functions
