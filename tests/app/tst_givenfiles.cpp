/*
 * Drives the main window, and the built program as a child process, with files given on the
 * command line or dropped, and checks titles, messages, saved bytes and exit codes. The tests run
 * in a fresh temporary folder that is also the current folder, with a new window, a recorder that
 * answers message boxes and a handler in place of the file dialog. The document lives in the
 * VarGlobais globals, which outlast a window. A dropped file opens after the drop has returned, so
 * a test must let the event loop run before it looks at the result.
 */
#include "dotwright.h"
#include "files/NativePath.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QMimeData>
#include <QProcess>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Four bytes at two a row make 16 x 2 dots: FF00 blackens the left half of the first row, 00FF the
// right half of the second. A quarter turn makes it 2 x 16, stored as 16 rows of one byte, so a
// turned document is easy to tell from this one.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";

// What the window showed at its first paint: its title and the size of its picture.
class FirstPaint : public QObject {
public:
    // Must be built before the window is shown, or the first paint is missed. The window is held
    // by reference and has to live as long as this object; Qt takes the filter off when the object
    // is destroyed.
    explicit FirstPaint(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    // Empty until the first paint. Later paints leave it alone, so it still tells what was on the
    // screen first after a file has opened and changed the title.
    std::optional<QPair<QString, QSize>> Seen;

protected:
    // A filter sees an event before its target does, so the values are taken just as the window is
    // about to be painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen)
            Seen = {m_window.windowTitle(),
                    m_window.findChild<QWidget*>(QStringLiteral("GraphArea"))->size()};
        // False lets the paint go on to the window; true would swallow it and leave the window
        // undrawn.
        return false;
    }

private:
    // Asked for its title and its picture at the moment of the paint, not when this object is
    // built.
    QWidget& m_window;
};

}  // namespace

// Files handed to the program from outside the Open dialog: on its command line, or dropped on
// its window. Each opens as the Open command opens a file chosen in its dialog.
class TestGivenFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageRecorder> m_recorder;
    // More than one entry means that the dialog came up more often than the test expected, so
    // comparing the whole list also checks the number of shows.
    QStringList m_dialogFileNames;             // the name the open dialog shows, at each show
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<frm_Dotwright> m_window;
    // The folder the process started in, to go back to before a test's folder is removed.
    QString m_startFolder;

    // Joins the names without looking at the disk, so it also serves for files that do not exist,
    // such as nothere.grf.
    QString path(const QString& name) const { return m_folder->filePath(name); }
    QString title() const { return m_window->windowTitle(); }
    // Gives one good GRF file, one with a wrong size, one that is read-only and one picture. A
    // test that needs them calls this before it opens anything.
    void writeFixtures() {
        WriteFixture(*m_folder, QStringLiteral("logo.grf"), kLogo);
        // The header announces 9 bytes but the data holds 4, which makes the open end in a
        // message.
        WriteFixture(*m_folder, QStringLiteral("short.grf"), "~DGR:SHORT.GRF,00009,002,FF0000FF\r\n");
        ::chmod(QFile::encodeName(WriteFixture(*m_folder, QStringLiteral("ro.grf"), kLogo)).constData(), 0444);
        QImage picture(10, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // Ends the whole run, since a missing picture would otherwise show up as a failure of the
        // program under test.
        if (!picture.save(path(QStringLiteral("pic.bmp")), "BMP")) qFatal("cannot write a fixture");
    }
    // The converter that opens next converts the picture as it is and transfers it; over a
    // shown main window, it comes centred on it.
    void transferInTheConverter() {
        // The converter is modal, so the call that opens it does not return until it closes. A
        // timer started beforehand still fires inside the dialog's own event loop and can press
        // its buttons from there. Call this before the step that opens the converter.
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this, watch] {
            // Ticks that come before the dialog is up find no modal widget and wait for the next
            // one.
            QWidget* converter = QApplication::activeModalWidget();
            if (!converter) return;
            // The timer is in the middle of emitting the signal that runs this lambda, so it
            // cannot be deleted on the spot.
            watch->deleteLater();
            // The sum of both distances may be 2 at most, which leaves room for rounding when a
            // centre falls between two dots: 1, -1 passes and 2, 1 fails. A window that is not
            // shown has no place on the screen to compare with, so the check is left out then.
            const QPoint offCentre = converter->geometry().center() - m_window->geometry().center();
            if (m_window->isVisible())
                QVERIFY2(offCentre.manhattanLength() <= 2,
                         qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
            converter->findChild<QAbstractButton*>(QStringLiteral("bt_Convert"))->click();
            converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->click();
        });
        watch->start(10);
    }
    // Drags the URLs over the window and drops them there; tells what the cursor showed and
    // what the drop did.
    QString drop(const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        // Lives until this method returns and no longer. A window that puts off the opening has to
        // take the URL out of it during the drop.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &enter);
        // Sent even when the drag was refused, so that the drop handler has to refuse by itself
        // and the result shows both answers.
        QDropEvent dropped(QPointF(100, 100), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &dropped);
        const QString cursor = enter.isAccepted() ? QStringLiteral("cursor takes") : QStringLiteral("cursor refuses");
        if (!dropped.isAccepted()) return cursor + QStringLiteral(", drop refused");
        // A drop taken as a move would let the source delete its file, so the action is reported
        // apart from the acceptance.
        return cursor + (dropped.dropAction() == Qt::CopyAction ? QStringLiteral(", copied") : QStringLiteral(", not copied"));
    }
    // Without a display, both display variables are gone and Qt is told to use xcb, which cannot
    // start without an X server: a program that still answers did not need one. With a display,
    // the offscreen platform takes its place, so no real screen is needed.
    static QProcessEnvironment environment(bool display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display ? QStringLiteral("offscreen")
                                                                      : QStringLiteral("xcb"));
        return environment;
    }

private slots:
    // Has to run before the first init, which moves the process into a temporary folder.
    void initTestCase() { m_startFolder = QDir::currentPath(); }
    void init() {
        m_dialogFileNames.clear();
        m_folder = std::make_unique<QTemporaryDir>();
        // Relative names now lead to the same files as path() does, which the rows with relative
        // arguments depend on.
        QDir::setCurrent(m_folder->path());
        // A global, so the path a previous test opened would still be there for the new window.
        VarGlobais::FilePath.clear();
        m_recorder = std::make_unique<MessageRecorder>();
        // False means that the dialog was cancelled: a click on the open button leaves the
        // document as it is and just records the name on offer. Tests that need an accepted dialog
        // set a handler of their own.
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool) {
            m_dialogFileNames << dialog.FileName;
            return false;
        });
        m_window = std::make_unique<frm_Dotwright>();
    }
    void cleanup() {
        // The window goes first, while the recorder and the dialog handler are still in place. The
        // process then leaves the folder before it is removed, and the path is read before
        // m_folder is reset.
        m_window.reset();
        m_recorder.reset();
        Forms::SetFileDialogHandler({});
        QDir::setCurrent(m_startFolder);
        RemoveFolderByItsBytes(m_folder->path());
        m_folder.reset();
    }

    void readsTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("asked");
        QTest::addColumn<QString>("file");     // below the current folder unless absolute
        QTest::addColumn<QString>("message");  // a part of it
        using Request = CommandLine::Request;
        QTest::newRow("nothing") << QStringList() << Request::Run << "" << "";
        QTest::newRow("absolute path") << QStringList{"/labels/logo.grf"} << Request::Run << "/labels/logo.grf" << "";
        QTest::newRow("relative path") << QStringList{"sub/logo.grf"} << Request::Run << "sub/logo.grf" << "";
        QTest::newRow("name after --") << QStringList{"--", "-logo.grf"} << Request::Run << "-logo.grf" << "";
        // The leading slash is a mark for the test, which cuts it off again: the expected name is
        // the two blanks as typed, not joined to the current folder.
        QTest::newRow("blank name kept") << QStringList{"  "} << Request::Run << "/  " << "";
        // A request for help wins over a file name that stands before it, and no file is reported.
        QTest::newRow("help among files") << QStringList{"a.grf", "--help"} << Request::Help << "" << "Usage: dotwright [FILE]\n";
        QTest::newRow("version") << QStringList{"--version"} << Request::Version << "" << "Dotwright 2 version 2.0\n";
        QTest::newRow("an option") << QStringList{"-x"} << Request::Refuse << "" << "dotwright: unknown option '-x'\n";
        QTest::newRow("two files") << QStringList{"a.grf", "b.grf"} << Request::Refuse << ""
                                   << "dotwright: only one file can be opened at a time\n";
    }
    // Calls the reader directly, without a window or a child process, and compares the request,
    // the file and the message it returns.
    void readsTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, asked);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // The program's own name comes first, as in argv, and must not be taken for a file.
        const CommandLine line = CommandLine::Read(QStringList{"dotwright"} + arguments);
        QCOMPARE(line.Asked, asked);
        // An absolute name is expected back unchanged, the blank one without its mark. Other names
        // are expected below the current folder: sub/logo.grf becomes the temporary folder's path
        // followed by sub/logo.grf.
        if (file.startsWith(u'/')) QCOMPARE(line.File, file.mid(file == QStringLiteral("/  ") ? 1 : 0));
        else QCOMPARE(line.File, file.isEmpty() ? QString() : path(file));
        QVERIFY2(line.Message.contains(message), qPrintable(line.Message));
    }

    void answersWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");  // false: no display, and a platform that needs one
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");  // a part of it
        QTest::newRow("--help with no display") << QStringList{"--help"} << false << 0
                                                << "Usage: dotwright [FILE]\n" << "";
        QTest::newRow("--version with no display") << QStringList{"--version"} << false << 0
                                                   << "Dotwright 2 version 2.0\n" << "";
        QTest::newRow("an option") << QStringList{"--bogus"} << true << 2 << ""
                                   << "dotwright: unknown option '--bogus'\n";
        QTest::newRow("an option with no display") << QStringList{"--bogus"} << false << 2 << ""
                                                   << "dotwright: unknown option '--bogus'\n";
        // Asking for help also wins over an export command that is not complete.
        QTest::newRow("--help with a command") << QStringList{"--export", "z64", "--help"} << false << 0
                                               << "Usage: dotwright [FILE]\n" << "";
        QTest::newRow("two files") << QStringList{"a.grf", "b.grf"} << true << 2 << ""
                                   << "dotwright: only one file can be opened at a time\n";
        // The toolkit's option and its value are taken out before the rest is read, so the
        // complaint is about -x and not about -platform. The option also overrides the xcb setting
        // in the environment, which could not start here.
        QTest::newRow("the toolkit's own option works") << QStringList{"-platform", "offscreen", "-x"} << false
                                                        << 2 << "" << "dotwright: unknown option '-x'\n";
        QTest::newRow("--help after the toolkit's option")
            << QStringList{"-platform", "offscreen", "--help"} << false << 0 << "Usage: dotwright [FILE]\n" << "";
    }
    // Starts the built program itself, since its exit status and the split between its two output
    // streams cannot be seen from inside this process.
    void answersWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // A private runtime folder, so that a toolkit that starts has nothing to warn about.
        const QTemporaryDir runtime;
        QProcessEnvironment settings = environment(display);
        settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess program;
        program.setProcessEnvironment(settings);
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        // A program that opened a window instead of answering would run on, and fails here after
        // ten seconds.
        QVERIFY(program.waitForFinished(10000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        // After a crash the exit code means nothing, so the kind of exit is checked first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        // An expected text has to open the output, which may go on after it. An empty column is
        // strict: nothing at all may be printed, so an answer on the wrong stream fails.
        QVERIFY2(output.isEmpty() ? printed.isEmpty() : printed.startsWith(output), qPrintable(printed));
        QVERIFY2(error.isEmpty() ? errors.isEmpty() : errors.contains(error), qPrintable(errors));
    }

    // A GRF file that opens without a word is read before the window is shown, so that its first
    // paint is the picture; any other file opens once the window is on the screen, where its
    // messages and the converter come over it.
    void fileArgumentOpensAsTheOpenCommand_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<bool>("readBefore");
        QTest::newRow("GRF") << "logo.grf" << true << QStringList() << "Dotwright 2 - [logo.grf]" << true;
        QTest::newRow("relative path") << "logo.grf" << false << QStringList() << "Dotwright 2 - [logo.grf]"
                                       << true;
        // The title takes the picture's name with the extension grf, and the star tells that this
        // document has not been saved yet.
        QTest::newRow("picture") << "pic.bmp" << false << QStringList() << "Dotwright 2 - [pic.grf]*" << false;
        // A refused file leaves the window untitled, with one message and no other trace in the
        // document.
        QTest::newRow("missing") << "nothere.grf" << false
                                 << QStringList{"The file nothere.grf does not exist.|16|Open File"}
                                 << "Dotwright 2 - [Untitled]" << false;
        QTest::newRow("protected") << "ro.grf" << true << QStringList{"The file ro.grf is protected.|16|Open File"}
                                   << "Dotwright 2 - [Untitled]" << false;
        QTest::newRow("GRF with a message") << "short.grf" << true
                                            << QStringList{"Invalid internal file size.|16|Open File"}
                                            << "Dotwright 2 - [Untitled]" << false;
    }
    // Checks three moments: right after the window is shown, after the event loop has run, and at
    // the first paint in between. A last click on the open button shows which name the program
    // remembers.
    void fileArgumentOpensAsTheOpenCommand() {
        QFETCH(QString, argument);
        QFETCH(bool, absolute);
        QFETCH(QStringList, messages);
        QFETCH(QString, shownTitle);
        QFETCH(bool, readBefore);
        writeFixtures();
        const CommandLine line = CommandLine::Read({QStringLiteral("dotwright"), absolute ? path(argument) : argument});
        m_window->move(300, 200);
        // Installed before the window is shown, and declared after m_window was made, so it goes
        // away before the window does.
        const FirstPaint firstPaint(*m_window);
        m_window->ShowWithFile(line.File);
        const QString untitled = QStringLiteral("Dotwright 2 - [Untitled]");
        // The event loop has not run yet. A file that opens without a message is already in the
        // title, any other has not been opened, and in neither case has a message appeared.
        QCOMPARE(title(), readBefore ? shownTitle : untitled);
        QCOMPARE(m_recorder->Lines(), QStringList());
        // Has to be set up before the next line runs the event loop, because the converter then
        // blocks until someone presses its buttons.
        if (argument.endsWith(QStringLiteral(".bmp"))) transferInTheConverter();
        QTRY_VERIFY(title() == shownTitle && m_recorder->Lines() == messages);
        QTRY_VERIFY(firstPaint.Seen.has_value());
        QCOMPARE(firstPaint.Seen->first, readBefore ? shownTitle : untitled);
        // The logo is 16 x 2 dots. An empty document has a picture of no size, so 0 x 0 shows that
        // nothing had been read at that paint.
        QCOMPARE(firstPaint.Seen->second, readBefore ? QSize(16, 2) : QSize(0, 0));
        m_window->findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
        // The dialog offers the full path of the given file, even one that was missing or refused,
        // and this is the first time it is shown.
        QCOMPARE(m_dialogFileNames, QStringList{path(argument)});
    }

    // A drop is taken when it holds one URL, the URL is a local file and the source allows a copy.
    // The three refused rows break one of these conditions each.
    void dropOfOneLocalFileOpensIt_data() {
        QTest::addColumn<QStringList>("dropped");  // local files by name, others by URL
        QTest::addColumn<int>("actions");
        QTest::addColumn<bool>("taken");
        const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
        QTest::newRow("one file URL") << QStringList{"logo.grf"} << copyOrMove << true;
        QTest::newRow("two URLs") << QStringList{"logo.grf", "ro.grf"} << copyOrMove << false;
        QTest::newRow("a non-local URL") << QStringList{"https://example.org/logo.grf"} << copyOrMove << false;
        QTest::newRow("only as a move") << QStringList{"logo.grf"} << int(Qt::MoveAction) << false;
    }
    void dropOfOneLocalFileOpensIt() {
        QFETCH(QStringList, dropped);
        QFETCH(int, actions);
        QFETCH(bool, taken);
        writeFixtures();
        QList<QUrl> urls;
        // A colon marks a full URL; other names become file URLs in the temporary folder.
        for (const QString& name : dropped)
            urls << (name.contains(u':') ? QUrl(name) : QUrl::fromLocalFile(path(name)));
        m_window->show();
        QCOMPARE(drop(urls, Qt::DropActions(actions)),
                 taken ? QStringLiteral("cursor takes, copied") : QStringLiteral("cursor refuses, drop refused"));
        // The drop has returned but the file is not open yet. Opening happens in the event loop,
        // so the program that started the drag does not wait for it.
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [Untitled]"));
        QCoreApplication::processEvents();
        QCOMPARE(title(), taken ? QStringLiteral("Dotwright 2 - [logo.grf]") : QStringLiteral("Dotwright 2 - [Untitled]"));
        QCOMPARE(m_recorder->Lines(), QStringList());
    }

    // The real dialog shows a bare file name in its last folder, or, before any, in the
    // working folder; accepting it hands back that full path.
    static void acceptAsTheDialogOffers(CommonDialog& dialog) {
        // A full path needs no folder. A bare a.grf with files as the last folder gives
        // files/a.grf; with no last folder it would land in the working folder.
        if (QFileInfo(dialog.FileName).isAbsolute()) return;
        const QString folder = dialog.LastFolder().isEmpty() ? QDir::currentPath() : dialog.LastFolder();
        dialog.FileName = QDir(folder).filePath(dialog.FileName);
    }

    void givenFileIsSavedInItsOwnFolder_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("drop") << "drop";
        // The dialog first opens other/b.grf, which makes other its last folder. The drop has to
        // replace that folder, or the save would go there.
        QTest::newRow("drop after a dialog elsewhere") << "dialog, then drop";
    }
    // Two files share the name a.grf: the given one in files and an unrelated one in the working
    // folder. Saving under the bare name on offer has to reach the first and leave the second
    // alone.
    void givenFileIsSavedInItsOwnFolder() {
        QFETCH(QString, way);
        QDir(m_folder->path()).mkpath(QStringLiteral("files"));
        QDir(m_folder->path()).mkpath(QStringLiteral("other"));
        const QString given = WriteFixture(*m_folder, QStringLiteral("files/a.grf"), kLogo);
        const QByteArray unrelated = "~DGU.GRF,00001,001,00\r\n";
        WriteFixture(*m_folder, QStringLiteral("a.grf"), unrelated);
        const QString elsewhere = WriteFixture(*m_folder, QStringLiteral("other/b.grf"), kLogo);
        Forms::SetFileDialogHandler([&](CommonDialog& dialog, bool forSave) {
            m_dialogFileNames << dialog.FileName;
            // Saving accepts the name on offer in the folder the dialog would use; opening always
            // picks the file in the other folder.
            if (forSave) acceptAsTheDialogOffers(dialog);
            else dialog.FileName = elsewhere;
            return true;
        });
        m_window->show();
        if (way == QStringLiteral("command line")) {
            m_window->OpenFileLater(CommandLine::Read({QStringLiteral("dotwright"), QStringLiteral("files/a.grf")}).File);
        } else {
            if (way.startsWith(QStringLiteral("dialog"))) m_window->findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
            QCOMPARE(drop({QUrl::fromLocalFile(given)}), QStringLiteral("cursor takes, copied"));
        }
        QTRY_COMPARE(title(), QStringLiteral("Dotwright 2 - [a.grf]"));
        // Without a change the saved bytes could equal the old ones, and the test could not tell
        // whether anything was written.
        Functions::RotateLeft();
        // Drops the name recorded when the dialog opened b.grf, so the list holds what the save
        // shows and nothing else.
        m_dialogFileNames.clear();
        // The given file exists already, so the save asks before it replaces it.
        m_recorder->Answer({Forms::ResultYes});
        m_window->findChild<QAbstractButton*>(QStringLiteral("bt_SaveGRF"))->click();
        QCOMPARE(m_dialogFileNames, QStringList{"a.grf"});
        QCOMPARE(m_recorder->Lines(), QStringList{"The file a.grf already exist.\nReplace the file ?|20|Save File As"});
        QCOMPARE(FileContents(path(QStringLiteral("a.grf"))), unrelated);
        QVERIFY(FileContents(given) != kLogo);
        QCOMPARE(VarGlobais::FilePath, given);
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [a.grf]"));
    }

    // Without a dialog after the save question, a save that fails or is cancelled ends the
    // open: the edited document, its history and its title stay.
    void failedSaveBeforeAGivenFileKeepsTheDocument_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("messages");
        const QString question = QStringLiteral("Save changes in logo.grf before open new file?|20|Dotwright 2");
        const QString error = QStringLiteral("An error occurred when saving file logo.grf|16|Save File");
        const QString changed = QStringLiteral("The file logo.grf was changed by another program. Replace it?|20|Save File");
        QTest::newRow("read-only, dropped") << "read-only" << true << QStringList{question, error};
        QTest::newRow("read-only, command line") << "read-only" << false << QStringList{question, error};
        QTest::newRow("disk full, dropped") << "disk full" << true << QStringList{question, error};
        QTest::newRow("changed on disk, No") << "changed" << true << QStringList{question, changed};
        QTest::newRow("import, dialog cancelled") << "cancelled" << true << QStringList{"Save changes in pic.grf before open new file?|20|Dotwright 2"};
    }
    // Opens a document, turns it, makes its save fail in the way the row names and then gives the
    // window another file. The document, the mark, the file on disk and the undo step must all be
    // as they were.
    void failedSaveBeforeAGivenFileKeepsTheDocument() {
        QFETCH(QString, failure);
        QFETCH(bool, dropped);
        QFETCH(QStringList, messages);
        writeFixtures();
        const QString other = WriteFixture(*m_folder, QStringLiteral("other.grf"), "~DGO.GRF,00001,001,00\r\n");
        const QString logo = path(QStringLiteral("logo.grf"));
        // The window is not shown yet, so the helper leaves out its check of the converter's
        // place. The import has no GRF file of its own, so saving it needs the dialog, which the
        // handler from init cancels.
        if (failure == QStringLiteral("cancelled")) transferInTheConverter();
        OpenGivenFile(*m_window, failure == QStringLiteral("cancelled") ? path(QStringLiteral("pic.bmp")) : logo);
        const QString original = VarGlobais::HexData;
        Functions::RotateLeft();
        const QString edited = VarGlobais::HexData;
        const QString shownTitle = title();
        QVERIFY(shownTitle.endsWith(u'*'));
        if (failure == QStringLiteral("read-only")) ::chmod(QFile::encodeName(logo).constData(), 0444);
        if (failure == QStringLiteral("changed")) WriteFixture(*m_folder, QStringLiteral("logo.grf"), "~DGR:LOGO.GRF,00004,002,AAAAAAAA\r\n");
        // Read after the file was replaced in the changed row, so the comparison at the end
        // catches a save that wrote over the other program's data.
        const QByteArray before = FileContents(logo);
        // Yes asks for the save. The second answer refuses to replace the changed file, or closes
        // the error message; the cancelled row never gets that far.
        m_recorder->Answer({Forms::ResultYes, failure == QStringLiteral("changed") ? Forms::ResultNo : Forms::ResultOK});
        m_window->show();
        {
            // Stays empty except in the disk full row. The block ends the limit before the checks,
            // so it covers the failing save and nothing after it.
            std::optional<FileSizeLimit> full;
            if (failure == QStringLiteral("disk full")) full.emplace(10);
            if (dropped) {
                QCOMPARE(drop({QUrl::fromLocalFile(other)}), QStringLiteral("cursor takes, copied"));
                QCoreApplication::processEvents();
            } else {
                OpenGivenFile(*m_window, other);
            }
        }
        QCOMPARE(m_recorder->Lines(), messages);
        QCOMPARE(title(), shownTitle);
        QCOMPARE(VarGlobais::HexData, edited);
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(FileContents(logo), before);
        QVERIFY(m_window->History().CanUndo());
        // The turn can still be taken back, which shows that the open neither cleared the history
        // nor added a step.
        m_window->History().Undo();
        QCOMPARE(VarGlobais::HexData, original);
    }

    // A name that is not UTF-8 opens under its own bytes and shows as text; another name that
    // shows the same is another file: the document is saved back over its own before the dropped
    // one opens.
    void nameThatIsNotTextKeepsItsBytes_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("drop") << "drop";
    }
    void nameThatIsNotTextKeepsItsBytes() {
        QFETCH(QString, way);
        // The byte E9 would begin a longer UTF-8 sequence, but a dot follows it, so the name
        // cannot be decoded and the byte shows as U+FFFD. The byte E8 in the second name fails in
        // the same way, and both titles look alike.
        const QByteArray name = "caf\xe9.grf";
        const QByteArray folder = QFile::encodeName(m_folder->path());
        // Uses the system calls, which take the bytes as they are, where QFile would first need
        // the name as a QString. O_EXCL makes the write fail if the name is already there.
        const auto write = [&folder](const QByteArray& file, const QByteArray& bytes) {
            const int fd = ::open((folder + '/' + file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::close(fd) == 0;
        };
        const auto contents = [&folder](const QByteArray& file) {
            QFile read;
            const int fd = ::open((folder + '/' + file).constData(), O_RDONLY);
            // The file object closes the descriptor it was given. The marker keeps a file that is
            // missing apart from one that is empty.
            return fd >= 0 && read.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? read.readAll()
                                                                                           : QByteArray("<missing>");
        };
        const QByteArray otherName = "caf\xe8.grf";
        const QByteArray other = "~DGR:OTHER.GRF,00001,001,0F\r\n";
        QVERIFY(write(name, kLogo) && write(otherName, other));
        const auto urlOf = [&folder](const QByteArray& file) {
            // Percent encoding carries the raw byte through the URL: E9 becomes %E9, while the
            // slashes stay as they are.
            return QUrl::fromEncoded("file://" + (folder + '/' + file).toPercentEncoding("/"));
        };
        m_window->show();
        if (way == QStringLiteral("drop")) {
            QCOMPARE(drop({urlOf(name)}), QStringLiteral("cursor takes, copied"));
        } else {
            m_window->OpenFileLater(CommandLine::Read({QStringLiteral("dotwright"), TextOfNativePath(name)}).File);
        }
        const QString shown = QStringLiteral("caf") + QChar(0xFFFD) + QStringLiteral(".grf");
        QTRY_COMPARE(title(), QStringLiteral("Dotwright 2 - [%1]").arg(shown));
        QCOMPARE(m_recorder->Lines(), QStringList());
        Functions::RotateLeft();
        m_recorder->Answer({Forms::ResultYes});
        QCOMPARE(drop({urlOf(otherName)}), QStringLiteral("cursor takes, copied"));
        // The title cannot tell when the second file is open, since both names show the same, so
        // the wait is for the name inside the file.
        QTRY_COMPARE(VarGlobais::InternalName, QStringLiteral("OTHER.GRF"));
        QCOMPARE(m_recorder->Lines(), QStringList{"Save changes in " + shown + " before open new file?|20|Dotwright 2"});
        // The turned logo is 2 dots wide and 16 high, hence 16 bytes at one a row: the edited
        // document went back to the file it came from.
        QVERIFY(contents(name).startsWith("~DGR:LOGO.GRF,00016,001,"));
        QCOMPARE(contents(otherName), other);
        QCOMPARE(NativePath(VarGlobais::FilePath), folder + '/' + otherName);
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [%1]").arg(shown));
        QStringList entries;
        DIR* listing = ::opendir(folder.constData());
        QVERIFY(listing);
        while (const dirent* entry = ::readdir(listing)) entries << QString::fromLatin1(entry->d_name);
        ::closedir(listing);
        entries.sort();
        // The two files and the folder's own entries are all there is: no copy under the
        // replacement character and no leftover from saving. E8 sorts before E9.
        QCOMPARE(entries, (QStringList{".", "..", QString::fromLatin1(otherName), QString::fromLatin1(name)}));
    }

    void dropAsksToSaveAfterItReturns() {
        writeFixtures();
        OpenGivenFile(*m_window, path(QStringLiteral("logo.grf")));
        // Marks the document as changed without an edit; the title does not follow by itself and
        // is updated by hand.
        VarGlobais::Modified = 1;
        Functions::UpdateTitle();
        m_window->show();
        m_recorder->Answer({Forms::ResultNo});
        QCOMPARE(drop({QUrl::fromLocalFile(path(QStringLiteral("pic.bmp")))}), QStringLiteral("cursor takes, copied"));
        // No question may appear while the drop is being handled, as it would hold up the source
        // of the drag. It comes once the event loop runs, and the No lets the picture replace the
        // document.
        QCOMPARE(m_recorder->Lines(), QStringList());
        transferInTheConverter();
        QTRY_COMPARE(title(), QStringLiteral("Dotwright 2 - [pic.grf]*"));
        QCOMPARE(m_recorder->Lines(), QStringList{"Save changes in logo.grf before open new file?|20|Dotwright 2"});
    }

    // The command line, which shows no window, writes the bitmap the window writes of the same
    // file: its size, its resolution, and the background where the data draws no dot.
    void commandLineWritesTheWindowsBitmap_data() {
        QTest::addColumn<QByteArray>("grf");
        QTest::newRow("whole rows") << QByteArray("~DGR:A.GRF,00004,002,F00F0FF0\r\n");
        // Three bytes at two a row leave the second row one byte short. Its last 8 dots have no
        // data and have to come out as background in both bitmaps.
        QTest::newRow("a short last row") << QByteArray("~DGR:S.GRF,00003,002,FFFFFF\r\n");
    }
    // The child process writes line.bmp, then this process reads the same file through the globals
    // and writes window.bmp. The two are compared byte by byte, so a difference in the header
    // counts as much as one in the dots.
    void commandLineWritesTheWindowsBitmap() {
        QFETCH(QByteArray, grf);
        const QString file = WriteFixture(*m_folder, QStringLiteral("doc.grf"), grf);
        QProcess program;
        program.setWorkingDirectory(m_folder->path());
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), {"--export", "bmp", "-o", "line.bmp", "doc.grf"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        VarGlobais::FilePath = file;
        // Takes the file to read from VarGlobais::FilePath, which therefore has to be set first.
        Functions::ReadGrfFile();
        QVERIFY(Functions::WriteDocumentInForm(GraphicForm::Bitmap, path(QStringLiteral("window.bmp"))));
        QCOMPARE(FileContents(path(QStringLiteral("line.bmp"))), FileContents(path(QStringLiteral("window.bmp"))));
    }
};

// Makes the application object and runs the private slots, with init and cleanup around each data
// row. The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGivenFiles)
#include "tst_givenfiles.moc"
