/*
 * Joins two formatted sides with an x; dots are rounded to whole numbers, while millimetres are
 * left to DotsToMm.
 */
#include "document/SizeTexts.h"

#include "document/DotsToMm.h"

namespace Functions {

QString SizeInDots(double width, double height) {
    return QString::number(width, 'f', 0) + u'x' + QString::number(height, 'f', 0);
}

QString SizeInMm(double width, double height, qint16 dotsPerMm) {
    return DotsToMm(width, dotsPerMm) + u'x' + DotsToMm(height, dotsPerMm) + QStringLiteral(" mm");
}

}  // namespace Functions
