#pragma once

#include "dotwright.h"

#include <QDialog>
#include <QListWidget>
#include <QStringList>

// What the tests of a label job's graphics read off the windows.

// The dots the main window shows, a row a line, 1 for black.
inline QStringList ShownRows() {
    const PictureBox& area = *frm_Dotwright::Instance()->GraphArea();
    QStringList rows;
    for (int y = 0; y < area.height(); ++y) {
        QString row;
        for (int x = 0; x < area.width(); ++x) row += area.Point(x, y) == kBlack ? u'1' : u'0';
        rows << row;
    }
    return rows;
}

// The shown dots as the renderer's check reads them: "width height left 0", where a label places
// them, then the rows.
inline QString ShownDotsText(int left) {
    const QStringList rows = ShownRows();
    const qsizetype width = rows.isEmpty() ? 0 : rows.constFirst().size();
    return QStringLiteral("%1 %2 %3 0\n").arg(width).arg(rows.size()).arg(left) + rows.join(u'\n') +
           (rows.isEmpty() ? QString() : QStringLiteral("\n"));
}

// The lines of the picker's list.
inline QStringList PickerLines(const QDialog& picker) {
    QStringList lines;
    const auto* list = picker.findChild<QListWidget*>(QStringLiteral("lst_Graphics"));
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}
