/*
 * Shortens a text to an estimated printed width, by adding up a weight per character and cutting
 * characters out after the third until the sum fits.
 */
#include "details/FitTextToWidth.h"

#include <array>

namespace {

struct WidthClass {
    const char16_t* characters;
    qint64 weight;
};

// A character takes the weight of the first class that holds it, so "f" weighs 159.
constexpr std::array<WidthClass, 7> kWidthClasses{{
    {u"abcdefghklnopqsuvxyz*_=+<>^~\u00E7", 159},
    {u"fijI `!-,.;:'", 100},
    {u"mMw&", 222},
    {u"rt()[]{}/\\|", 116},
    {u"ABCDEFGHJKLNOPQRSTUVXYZ#$?\u00C7", 197},
    {u"W@%", 295},
    {u"1234567890", 172},
}};
// A character in no class, such as "é", counts as much as an "M".
constexpr qint64 kOtherWeight = 222;
constexpr qsizetype kKeptStart = 3;

qint64 characterWeight(QChar character) {
    for (const WidthClass& widthClass : kWidthClasses)
        if (QStringView(widthClass.characters).contains(character)) return widthClass.weight;
    return kOtherWeight;
}

// n x 159 x 0.95, rounded down, in whole numbers so that no binary fraction tips it.
qint64 weightLimit(qint16 width) { return qint64(width) * 159 * 95 / 100; }

}  // namespace

namespace Functions {

qint64 TextWeight(const QString& text) {
    qint64 weight = 0;
    for (const QChar character : text) weight += characterWeight(character);
    return weight;
}

QString FitTextToWidth(const QString& text, qint16 width) {
    if (width < 1) return {};
    // The loop below keeps at least the last character, so four or fewer leave it nothing to
    // remove.
    if (text.size() <= 4) return text;
    const qint64 limit = weightLimit(width);
    const qint64 textWeight = TextWeight(text);
    if (textWeight <= limit) return text;
    const QString ellipsis = QStringLiteral("...");
    const QString start = text.left(kKeptStart);
    const qint64 startWeight = TextWeight(start) + TextWeight(ellipsis);
    // Holds the weight of what follows the first three characters and loses one character a turn.
    // "abcdefgh" weighs 1272; at width 7 the limit is 1057, and four removals give "abc...h",
    // which weighs 936.
    qint64 endWeight = textWeight - TextWeight(start);
    for (qsizetype removed = 1; removed <= text.size() - 4; ++removed) {
        endWeight -= characterWeight(text[kKeptStart + removed - 1]);
        if (startWeight + endWeight <= limit)
            return start + ellipsis + text.mid(kKeptStart + removed);
    }
    return text;
}

}  // namespace Functions
