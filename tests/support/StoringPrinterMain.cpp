// The storing printer as a program of its own, for the desktop runs: prints its address, then a
// line for each graphic stored or deleted and for each connection that ended, until its
// standard input closes.
#include "support/StoringPrinter.h"

#include <cstdio>

#include <poll.h>
#include <unistd.h>

namespace {

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

bool inputClosed() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 50) <= 0) return false;
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) <= 0;
}

}  // namespace

int main() {
    StoringPrinter printer;
    say(printer.Address().toLatin1());
    QMap<QByteArray, QByteArray> stored;
    qsizetype connections = 0;
    while (!inputClosed()) {
        const QMap<QByteArray, QByteArray> now = printer.Stored();
        for (auto graphic = now.cbegin(); graphic != now.cend(); ++graphic)
            if (stored.value(graphic.key()) != graphic.value())
                say("stored " + graphic.key() + ' ' + graphic.value());
        for (auto graphic = stored.cbegin(); graphic != stored.cend(); ++graphic)
            if (!now.contains(graphic.key())) say("deleted " + graphic.key());
        stored = now;
        const QList<QByteArray> ended = printer.Connections();
        for (; connections < ended.size(); ++connections)
            say("connection " + ended.at(connections).left(80).toPercentEncoding("^~:,.*"));
    }
    return 0;
}
