#pragma once

#include <QString>
#include <QStringList>

// What the send command keeps between runs.
namespace PrinterSettings {

// The printer addresses sent to successfully, the most recent first.
QStringList RecentPrinters();
void RememberPrinter(const QString& address);

bool TestLabelChosen();
void ChooseTestLabel(bool chosen);

// The form the send window sends in, by its place in the window's list: plain hex unless chosen.
int FormChosen();
void ChooseForm(int index);

// How long a CUPS job may take to complete once the server accepted it.
int CupsJobMs();

}  // namespace PrinterSettings
