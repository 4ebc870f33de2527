#pragma once

#include "dotwright.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTimer>

#include <stdexcept>
#include <string>

// What the drivers of the interop checks share: they run outside Qt Test and end on the first
// fault with an exception.

inline void WriteDriverFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline QByteArray ReadDriverFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Opens a graphic of the job named through the Open command, picking row of the picker when
// the job holds several graphics.
inline void OpenJobGraphic(frm_Dotwright& window, const char* job, qsizetype graphics, int row) {
    if (graphics > 1)
        QTimer::singleShot(0, [row] {
            QWidget* picker = QApplication::activeModalWidget();
            if (!picker) return;
            picker->findChild<QListWidget*>(QStringLiteral("lst_Graphics"))->setCurrentRow(row);
            picker->findChild<QAbstractButton*>(QStringLiteral("btn_OK"))->click();
        });
    const QString before = window.windowTitle();
    window.findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
    if (window.windowTitle() == before) throw std::runtime_error(std::string("nothing opened from ") + job);
}
