#pragma once

#include <QString>

#include <optional>

// A printer reached over raw TCP: HOST, HOST:PORT, [IPV6] or [IPV6]:PORT, port 9100 when none.
struct PrinterAddress {
    QString Host;
    quint16 Port = 9100;

    static std::optional<PrinterAddress> Parse(const QString& text);
    // Whether the host is an IPv4 address in four numbers or an IPv6 address: no name to look up.
    bool IsNumeric() const;
    QString Text() const;  // as the user reads it, IPv6 in brackets
};
