/*
 * Checks, splits and orders the names of stored graphics. Equality and order both go through
 * compared, so they agree on ignoring case.
 */
#include "printer/StoredGraphicName.h"

#include <QRegularExpression>

namespace {

int compared(const StoredGraphicName& one, const StoredGraphicName& other) {
    // The device decides first, so E:LOGO comes before R:ICON.
    const int devices = one.Device.compare(other.Device, Qt::CaseInsensitive);
    return devices != 0 ? devices : one.Name.compare(other.Name, Qt::CaseInsensitive);
}

}  // namespace

bool StoredGraphicName::IsName(const QString& name) {
    // Anchored, so the whole name must fit: LOGO_12 passes, while LOGO-1, nine letters or an empty
    // name do not.
    static const QRegularExpression rule(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,8}")));
    return rule.match(name).hasMatch();
}

std::optional<StoredGraphicName> StoredGraphicName::Parse(const QString& text) {
    // The device letter must be a capital, but the extension may be in either case: R:logo.grf
    // gives "R:" and "logo", and r:logo.grf gives nothing.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(
        QStringLiteral("([REBA]:)([A-Za-z0-9_]{1,8})\\.[Gg][Rr][Ff]")));
    const QRegularExpressionMatch match = rule.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return StoredGraphicName{match.captured(1), match.captured(2)};
}

QString StoredGraphicName::Text() const { return Device + Name + QStringLiteral(".GRF"); }

bool StoredGraphicName::operator==(const StoredGraphicName& other) const {
    return compared(*this, other) == 0;
}

bool StoredGraphicName::operator<(const StoredGraphicName& other) const {
    return compared(*this, other) < 0;
}
