/*
 * Runs a throwaway cupsd and turns libcups towards it. The constructor writes the configuration,
 * starts the server, waits for its socket and only then redirects libcups; the destructor undoes
 * this in turn. Queue and job calls each open a connection to whatever server libcups currently
 * names, so check that WhyNot() is empty before using them: after a failed start they would not
 * reach this server.
 */
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

// A print server of our own: cupsd with its own folders and a Unix socket in a temporary folder,
// CUPS_SERVER pointing at it while the object lives. It never browses and listens on no port.
class PrivateCups {
public:
    PrivateCups() {
        m_folder.setAutoRemove(true);
        // The server's helpers run as another user, who must reach the spool inside.
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        // With folders given, findExecutable looks in these two alone and not in PATH.
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty()) {
            m_whyNot = QStringLiteral("cupsd is not installed");
            return;
        }
        // The folders come first because opening a file for writing does not create its parent
        // folder.
        const QString root = m_folder.path();
        for (const char* sub : {"etc", "spool", "cache", "state", "tmp", "log"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // Every path is set under root, which keeps the spool, cache, state and logs apart from
        // those of a system server.
        write(QStringLiteral("etc/cups-files.conf"),
              QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "SystemGroup root\n")
                  .arg(root));
        write(QStringLiteral("etc/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nBrowsing Off\nWebInterface No\n"
                             "DefaultAuthType None\nLogLevel debug\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(root));
        m_socket = root + QStringLiteral("/cups.sock");
        // Merged, so that what cupsd prints to stderr also shows up in the failure text below.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Otherwise it would fork and the process started here
        // would exit, ending the wait below and leaving terminate() nothing to stop.
        m_server.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + "/etc/cupsd.conf",
                               QStringLiteral("-s"), root + "/etc/cups-files.conf"});
        if (!m_server.waitForStarted(5000)) {
            m_whyNot = QStringLiteral("cupsd does not start: ") + m_server.errorString();
            return;
        }
        // A started process is not yet a listening one. The socket file is looked for every 20 ms,
        // for up to ten seconds, and the wait ends early if cupsd exits.
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(m_socket) && !deadline.hasExpired() &&
               m_server.state() == QProcess::Running)
            QThread::msleep(20);
        // The loop can end for three reasons, so the file itself decides whether the start
        // succeeded.
        if (!QFile::exists(m_socket)) {
            m_whyNot = QStringLiteral("cupsd did not open its socket: ") +
                       QString::fromLocal8Bit(m_server.readAll()) + log();
            return;
        }
        // Passing null makes libcups forget the server name it has cached and read CUPS_SERVER
        // again, so the variable must be set first.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        cupsSetServer(nullptr);
    }

    ~PrivateCups() {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        // Nothing is left to stop when cupsd was not found, did not start or has already exited.
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        // The last wait lets a killed server be reaped before the QProcess goes.
        if (!m_server.waitForFinished(5000)) m_server.kill();
        m_server.waitForFinished(2000);
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Why the server could not start; empty when it runs.
    QString WhyNot() const { return m_whyNot; }
    QString Log() const { return log(); }

    // A queue to device, raw or with the sample driver, enabled and accepting jobs.
    bool AddQueue(const QString& name, const QString& device, bool raw = true) const {
        return onQueue(name, [&](http_t* http, const char* uri) {
            // request() has already filled the operation group; the printer group follows it. For
            // a name that already exists, this operation changes the queue instead of adding
            // another.
            ipp_t* add = request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, uri);
            ippAddString(add, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                         device.toUtf8().constData());
            ippAddString(add, IPP_TAG_PRINTER, IPP_TAG_NAME, "ppd-name", nullptr,
                         raw ? "raw" : "drv:///sample.drv/generic.ppd");
            bool done = ask(http, add);
            // A new queue starts out stopped and rejecting jobs, so it takes both requests to make
            // it usable. The first failure skips the rest.
            done = done && ask(http, request(IPP_OP_RESUME_PRINTER, uri));
            return done && ask(http, request(IPP_OP_CUPS_ACCEPT_JOBS, uri));
        });
    }

    // "labels", a raw queue, and "office", one with a driver, both to device.
    bool AddLabelsAndOffice(const QString& device) const {
        return AddQueue(QStringLiteral("labels"), device) &&
               AddQueue(QStringLiteral("office"), device, false);
    }

    // The queue stops taking jobs, as `cupsreject` does.
    bool RefuseJobs(const QString& name) const {
        return onQueue(name, [](http_t* http, const char* uri) {
            return ask(http, request(IPP_OP_CUPS_REJECT_JOBS, uri));
        });
    }

    // The state of every job the server knows, by its id.
    QMap<int, int> JobStates() const {
        // The map is also empty when the connection or the request fails, so empty does not prove
        // that there are no jobs.
        QMap<int, int> states;
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        if (!http) return states;
        ipp_t* jobs = request(IPP_OP_GET_JOBS, "ipp://localhost/");
        // By default the server lists only jobs that are not completed; "all" keeps finished ones
        // in the answer.
        ippAddString(jobs, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        static const char* const wanted[] = {"job-id", "job-state"};
        ippAddStrings(jobs, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                      nullptr, wanted);
        ipp_t* response = cupsDoRequest(http, jobs, "/");
        int id = 0;
        // The answer is one flat run of attributes, so the last job-id seen owns the job-state
        // after it: job-id 3, then job-state 9 (completed), stores 9 under 3. A null response
        // gives no first attribute and skips the loop.
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            // Nameless attributes are separators between one job's group and the next.
            if (!ippGetName(a)) continue;
            const QByteArray name = ippGetName(a);
            if (name == "job-id") id = ippGetInteger(a, 0);
            else if (name == "job-state") states[id] = ippGetInteger(a, 0);
        }
        ippDelete(response);
        httpClose(http);
        return states;
    }

private:
    // Runs act on a connection of its own with the queue's URI; false when it cannot connect.
    template <typename Act>
    static bool onQueue(const QString& name, Act act) {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        if (!http) return false;
        char uri[1024];
        // The name is percent-encoded where needed; "labels" gives a URI ending in
        // /printers/labels.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", name.toUtf8().constData());
        const bool done = act(http, uri);
        httpClose(http);
        return done;
    }

    // The caller must hand the result to cupsDoRequest, which frees it. The target URI goes in
    // right after the charset and language that ippNewRequest adds, as IPP wants it.
    static ipp_t* request(ipp_op_t operation, const char* uri) {
        ipp_t* made = ippNewRequest(operation);
        ippAddString(made, IPP_TAG_OPERATION, IPP_TAG_URI,
                     "printer-uri", nullptr, uri);
        ippAddString(made, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        return made;
    }

    // Uses up made, so every call needs a fresh request. The response may be null, hence success
    // is read from cupsLastError(), where the successful statuses are the lowest values, up to the
    // one compared here.
    static bool ask(http_t* http, ipp_t* made) {
        ippDelete(cupsDoRequest(http, made, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    void write(const QString& relative, const QString& text) const {
        QFile file(m_folder.filePath(relative));
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }

    // Only the last 2000 bytes, where a failure is most likely to show; empty when there is no log
    // yet.
    QString log() const {
        QFile file(m_folder.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(2000))
                                              : QString();
    }

    // Declared before m_server, so it is destroyed after it and the folder outlasts the process.
    // The short path matters too: with /cups.sock it comes to 28 bytes, well within the roughly
    // 100 that a Unix socket address holds.
    QTemporaryDir m_folder{QStringLiteral("/tmp/dwcups-XXXXXX")};
    QProcess m_server;
    QString m_socket;
    QString m_whyNot;
};
