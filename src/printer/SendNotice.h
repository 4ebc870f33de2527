#pragma once

#include <QObject>

#include <memory>

class QLocalServer;

// Tells the windows that show a printer's memory that a graphic was sent to a printer.
class SendNotice : public QObject {
    Q_OBJECT

public:
    static SendNotice& Instance();
    void Tell() { emit Sent(); }

signals:
    void Sent();
};

// While it lives, a send from the command line of another run of the program is told here too.
class SendListener {
public:
    SendListener();
    ~SendListener();
    SendListener(const SendListener&) = delete;
    SendListener& operator=(const SendListener&) = delete;

private:
    std::unique_ptr<QLocalServer> m_server;
};

// Tells the other runs of the program that listen, each within a bounded wait.
void TellOtherPrograms();
