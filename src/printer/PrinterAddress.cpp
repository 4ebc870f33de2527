/*
 * Splits typed text into a host and a port and writes them back as text. Parse() picks one of
 * three forms by the brackets and colons, checks the host for that form, then checks the port if
 * there is one; a text that fails a check gives no address. Nothing is looked up, so a host name
 * that passes may still not exist.
 */
#include "printer/PrinterAddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

std::optional<quint16> portOf(const QString& digits) {
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most cannot overflow toInt(); the range check then refuses 0 and 65536.
    if (!number.match(digits).hasMatch()) return std::nullopt;
    const int port = digits.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return quint16(port);
}

bool isHostName(const QString& host) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9._-]*[A-Za-z0-9_])?$"));
    return name.match(host).hasMatch();
}

bool isIpv6(const QString& host) {
    const QHostAddress address(host);
    return !address.isNull() && address.protocol() == QAbstractSocket::IPv6Protocol;
}

}  // namespace

std::optional<PrinterAddress> PrinterAddress::Parse(const QString& text) {
    const QString address = text.trimmed();
    PrinterAddress parsed;
    QString port;
    if (address.startsWith(u'[')) {
        const qsizetype close = address.indexOf(u']');
        if (close < 0) return std::nullopt;
        parsed.Host = address.mid(1, close - 1);
        const QString rest = address.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':')) return std::nullopt;
        if (!isIpv6(parsed.Host) || rest == QStringLiteral(":")) return std::nullopt;
        // For "[::1]:6101" this is "6101"; for "[::1]" it is empty and the default port stays.
        port = rest.mid(1);
    } else if (address.count(u':') > 1) {
        // With several colons none can be told apart as the port's, so the whole text must be an
        // IPv6 address.
        if (!isIpv6(address)) return std::nullopt;
        parsed.Host = address;
    } else {
        const qsizetype colon = address.indexOf(u':');
        parsed.Host = colon < 0 ? address : address.left(colon);
        if (colon >= 0 && colon == address.size() - 1) return std::nullopt;
        if (colon >= 0) port = address.mid(colon + 1);
        if (!isHostName(parsed.Host)) return std::nullopt;
    }
    if (!port.isEmpty()) {
        const std::optional<quint16> number = portOf(port);
        if (!number) return std::nullopt;
        parsed.Port = *number;
    }
    return parsed;
}

bool PrinterAddress::IsNumeric() const {
    static const QRegularExpression fourNumbers(
        QStringLiteral("^[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}$"));
    return isIpv6(Host) || (fourNumbers.match(Host).hasMatch() && !QHostAddress(Host).isNull());
}

QString PrinterAddress::Text() const {
    const QString host = Host.contains(u':') ? u'[' + Host + u']' : Host;
    return host + u':' + QString::number(Port);
}
