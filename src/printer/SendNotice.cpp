/*
 * Passes word of a send between runs of the program through local sockets, where the connection
 * itself is the whole message and no data is written. A SendListener opens a socket named after
 * its process id in a shared folder; TellOtherPrograms connects to each socket it finds there, and
 * the listener turns that into the Sent signal of SendNotice.
 */
#include "printer/SendNotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kWaitMs = 500;

// In the session's own runtime folder, which no other user may enter; none without a session.
QString listenersFolder() {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return QString();
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/dotwright-sends");
}

}  // namespace

SendNotice& SendNotice::Instance() {
    static SendNotice notice;
    return notice;
}

SendListener::SendListener() : m_server(std::make_unique<QLocalServer>()) {
    if (listenersFolder().isEmpty() || !QDir().mkpath(listenersFolder())) return;
    QFile::setPermissions(listenersFolder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name =
        listenersFolder() + u'/' + QString::number(QCoreApplication::applicationPid());
    // A socket file left behind by an ended process with the same id would make listen fail.
    QLocalServer::removeServer(name);
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* told = server->nextPendingConnection()) {
            told->deleteLater();
            SendNotice::Instance().Tell();
        }
    });
    server->listen(name);
}

SendListener::~SendListener() {
    // Read before close, after which the server no longer gives it. It is empty when the server
    // never listened, and then there is no file to remove.
    const QString name = m_server->fullServerName();
    m_server->close();
    if (!name.isEmpty()) QFile::remove(name);
}

void TellOtherPrograms() {
    if (listenersFolder().isEmpty()) return;
    const QDir folder(listenersFolder());
    // Qt lists Unix sockets as system entries, not as files.
    for (const QString& name : folder.entryList(QDir::System)) {
        QLocalSocket listener;
        listener.connectToServer(folder.filePath(name));
        if (listener.waitForConnected(kWaitMs)) listener.disconnectFromServer();
    }
}
