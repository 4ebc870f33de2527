#pragma once

#include <QObject>
#include <QString>

// Tells the windows that show a printer's memory that a graphic was sent to a printer.
class SendNotice : public QObject {
    Q_OBJECT

public:
    static SendNotice& Instance();
    void Tell(const QString& printer) { emit Sent(printer); }

signals:
    void Sent(const QString& printer);
};
