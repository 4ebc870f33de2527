/*
 * Reads and writes the send command's choices through QSettings. A stored form or job time that is
 * not a usable number is replaced by its default on reading.
 */
#include "printer/PrinterSettings.h"

#include "printer/SendBytes.h"

#include <QSettings>

namespace {

constexpr qsizetype kMostRecent = 10;

const QString kRecent = QStringLiteral("SendToPrinter/RecentPrinters");
const QString kTestLabel = QStringLiteral("SendToPrinter/TestLabel");
const QString kForm = QStringLiteral("SendToPrinter/Form");
const QString kCupsJobSeconds = QStringLiteral("SendToPrinter/CupsJobSeconds");

// QSettings cannot be copied; returning the temporary directly relies on C++17.
QSettings settings() { return QSettings(QStringLiteral("Dotwright"), QStringLiteral("Dotwright")); }

}  // namespace

namespace PrinterSettings {

QStringList RecentPrinters() {
    return settings().value(kRecent).toStringList().mid(0, kMostRecent);
}

void RememberPrinter(const QString& address) {
    QStringList recent = RecentPrinters();
    // Removing before adding keeps an address from standing twice: A, B, C becomes B, A, C once B
    // is used.
    recent.removeAll(address);
    recent.prepend(address);
    settings().setValue(kRecent, recent.mid(0, kMostRecent));
}

bool TestLabelChosen() { return settings().value(kTestLabel, false).toBool(); }

void ChooseTestLabel(bool chosen) { settings().setValue(kTestLabel, chosen); }

int FormChosen() {
    bool valid = false;
    const int index = settings().value(kForm, 0).toInt(&valid);
    return valid && index >= 0 && index < SendFormNames().size() ? index : 0;
}

void ChooseForm(int index) { settings().setValue(kForm, index); }

int CupsJobMs() {
    bool valid = false;
    const double seconds = settings().value(kCupsJobSeconds, 30).toDouble(&valid);
    // 2.5 gives 2500 ms; text, zero, a negative number or more than 3600 gives the default of
    // 30000.
    return valid && seconds > 0 && seconds <= 3600 ? int(seconds * 1000) : 30000;
}

}  // namespace PrinterSettings
