#pragma once

#include <QString>

#include <optional>

// A graphic stored in a printer's memory, as the command line names it and the printer lists it:
// a device R:, E:, B: or A:, a name of 1 to 8 letters, digits or "_", and the extension .GRF.
// Nothing else passes, so that no command can be carried into a request through a name.
struct StoredGraphicName {
    QString Device;  // "R:"
    QString Name;    // "LOGO", in the case given

    static std::optional<StoredGraphicName> Parse(const QString& text);
    // Whether name is 1 to 8 letters, digits or "_".
    static bool IsName(const QString& name);
    QString Text() const;  // "R:LOGO.GRF"
    // The printer's names are the same in either case.
    bool operator==(const StoredGraphicName& other) const;
    bool operator<(const StoredGraphicName& other) const;  // by device, then name
};
