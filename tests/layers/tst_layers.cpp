// Every folder of src/ includes only itself and the folders below it, in either spelling, and
// the build refuses what reaches up: an include of a layer above does not compile, nor does one
// by a path out of the folder, and a call into one does not link.

#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each layer and the layers it stands on directly, as the build declares them; "" is the
// umbrella header and main(), which stand on every layer.
QMap<QString, QStringList> readStandsOn() {
    // Each line of the graph reads as a layer, a colon and the layers directly below it, parted by
    // semicolons.
    QMap<QString, QStringList> standsOn;
    QFile graph(QStringLiteral(DOTWRIGHT_LAYER_GRAPH));
    // This runs while the program's constants are being set up, before any test, so there is no
    // test to fail yet; qFatal ends the program with the path instead.
    if (!graph.open(QIODevice::ReadOnly)) qFatal("cannot read %s", DOTWRIGHT_LAYER_GRAPH);
    for (const QByteArray& line : graph.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Passes over lines without a colon, such as the empty piece that split leaves after a
        // final newline.
        if (colon < 0) continue;
        const QString layer = QString::fromUtf8(line.left(colon));
        // Skipping empty parts matters for a layer that stands on nothing: "x:" has to give an
        // empty list. A list holding one empty string would name the umbrella's key "", and
        // through it layersBelow would allow that layer everything.
        standsOn[layer] = QString::fromUtf8(line.mid(colon + 1)).split(u';', Qt::SkipEmptyParts);
    }
    // The right side of an assignment is evaluated first, so the keys are taken before "" becomes
    // one of them, and the umbrella does not stand on itself.
    standsOn[QString()] = standsOn.keys();
    return standsOn;
}

const QMap<QString, QStringList> kStandsOn = readStandsOn();

// Follows the direct layers down to the bottom: if a stands on b and b on c, the result for a is b
// and c. The layer itself is not put in at the start, so it turns up in its own result just when
// the graph has a cycle, which noLayerStandsOnItself relies on.
QSet<QString> layersBelow(const QString& layer) {
    QSet<QString> below;
    QStringList pending = kStandsOn.value(layer);
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        // Taking each layer up once keeps shared lower layers from being walked again and makes
        // the loop end even on a cyclic graph.
        if (!below.contains(next)) {
            below.insert(next);
            pending << kStandsOn.value(next);
        }
    }
    return below;
}

// Gives the whole folder path, not its first part: "raster/codecs/Ascii.cpp" gives
// "raster/codecs", and "dotwright.h" gives the empty string, which is the umbrella's key.
QString folderOf(const QString& relativePath) {
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : relativePath.left(slash);
}

// One line for each include of a layer that is not the includer's own nor below it, and for
// each file in a folder that is not a layer.
QStringList WrongIncludes(const QString& sourceRoot) {
    // The multiline option lets ^ match at the start of every line and not just of the text. Group
    // 1 holds a name in quotes, group 2 one in angle brackets; spaces around the # are accepted,
    // as the preprocessor accepts them.
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*(?:\"([^\"]+)\"|<([^>]+)>)"),
        QRegularExpression::MultilineOption);
    QStringList wrong;
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(sourceRoot).relativeFilePath(path);
        const QString layer = folderOf(relative);
        // The folder has to be a layer by its full path, so a subfolder of a layer is refused too.
        // Its includes are then left unread, which keeps the file to one line in the result.
        if (!kStandsOn.contains(layer)) {
            wrong << relative + QStringLiteral(": in a folder that is no layer");
            continue;
        }
        const QSet<QString> allowed = layersBelow(layer) + QSet<QString>{layer};
        QFile file(path);
        // A file that cannot be opened is reported, since skipping it would let its includes pass
        // unchecked.
        if (!file.open(QIODevice::ReadOnly)) {
            wrong << relative + QStringLiteral(": cannot be read");
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const bool quoted = found.hasCaptured(1);
            const QString included = found.captured(quoted ? 1 : 2);
            // An include without a folder counts as the includer's own layer and so is allowed;
            // this covers "Low.h" as well as <QImage>.
            const QString target = included.contains(u'/') ? folderOf(included) : layer;
            // A library's own header in angle brackets (<QtCore/QFile>) is no layer's.
            const bool ofALayer = quoted || kStandsOn.contains(target.section(u'/', 0, 0));
            // A quoted include with a folder must name an allowed layer exactly, so
            // "../high/High.h" is refused. One in angle brackets is judged only when its first
            // folder is a layer: <app/AfterChange.h> is, <QtCore/QFile> is not.
            if (ofALayer && !allowed.contains(target))
                wrong << relative + QStringLiteral(": includes ") + included;
        }
    }
    return wrong;
}

// A failed QVERIFY in here marks the running test as failed but returns from this function alone.
void plant(const QString& root, const QString& relativePath, const QString& text) {
    // For a file at the root folderOf gives an empty string, which mkpath refuses; the "./" in
    // front keeps the path from being empty.
    QVERIFY(QDir(root).mkpath(u"./"_qs + folderOf(relativePath)));
    QFile file(root + u'/' + relativePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Runs a program to its end; false when it fails or takes longer than any sane build.
bool run(const QString& program, const QStringList& arguments, QString& output) {
    QProcess process;
    // Compilers and linkers complain on standard error, so both channels are merged for
    // plantedBuilds to find the refusal in one text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(600 * 1000);
    // Read before the kill, so that a run cut off after ten minutes still shows how far it got.
    output = QString::fromLocal8Bit(process.readAll());
    if (!finished) process.kill();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// QFile::copy does not overwrite, so the target folder must not hold these files yet. Stops at the
// first file that cannot be copied.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target)) return false;
    }
    return true;
}

}  // namespace

// Checks the layers in two ways: by reading the include lines of the real sources, and by building
// a small project in which a forbidden line is planted. The build folder is configured once in
// initTestCase and used again by each row of plantedBuilds.
class tst_layers : public QObject {
    Q_OBJECT

    // Two layers, low without widgets and high above it with them, built by the program's layer
    // rules; low/Planted.cpp holds what a test plants.
    QTemporaryDir m_planted;
    QString plantedBuild() const { return m_planted.filePath(QStringLiteral("build")); }

private slots:
    void initTestCase() {
        QVERIFY(m_planted.isValid());
        const QString source = m_planted.filePath(QStringLiteral("source"));
        QVERIFY(copyFolder(QStringLiteral(PLANTED_LAYERS_DIR), source));
        QString output;
        // Configures without building. The compiler and Qt are handed over by path, so that the
        // small project does not pick up others found on the machine. If this fails, Qt Test runs
        // none of the test functions.
        QVERIFY2(run(QStringLiteral(CMAKE_COMMAND),
                     {u"-S"_s, source, u"-B"_s, plantedBuild(),
                      u"-DDOTWRIGHT_LAYERS_CMAKE="_s + QStringLiteral(DOTWRIGHT_LAYERS_CMAKE),
                      u"-DCMAKE_CXX_COMPILER="_s + QStringLiteral(CXX_COMPILER),
                      u"-DQt6_DIR="_s + QStringLiteral(QT6_DIR)},
                     output),
                 qPrintable(output));
    }

    void noLayerStandsOnItself() {
        for (const QString& layer : kStandsOn.keys())
            QVERIFY2(!layersBelow(layer).contains(layer), qPrintable(layer));
    }

    // The document, the readers and writers, the encoders, the raster operations, the tone
    // methods, the job scan, the file layer and the printer protocol.
    void coreLinksNoWidgets() {
        // The preprocessor joins the two string literals, so this is the graph's path with ".qt"
        // at its end; its lines pair a layer with the Qt modules it links.
        QFile modules(QStringLiteral(DOTWRIGHT_LAYER_GRAPH ".qt"));
        QVERIFY(modules.open(QIODevice::ReadOnly));
        QMap<QString, QStringList> linked;
        for (const QByteArray& line : modules.readAll().split('\n'))
            if (const qsizetype colon = line.indexOf(':'); colon > 0)
                linked[QString::fromUtf8(line.left(colon))] =
                    QString::fromUtf8(line.mid(colon + 1)).split(u';');
        for (const char* layer : {"files", "document", "raster", "tones", "printer"}) {
            // A layer missing from the list would yield an empty value and pass the next check
            // without proving anything.
            QVERIFY2(linked.contains(QLatin1String(layer)), layer);
            QVERIFY2(!linked.value(QLatin1String(layer)).contains(u"Widgets"_s), layer);
        }
        // The counterpart: forms does link Widgets, which shows that the module is listed under
        // this very name and that the loop above could have found it.
        QVERIFY(linked.value(u"forms"_s).contains(u"Widgets"_s));
    }

    void sourcesIncludeOnlyTheirLayerAndBelow() {
        const QStringList wrong = WrongIncludes(QStringLiteral(DOTWRIGHT_SOURCE_DIR));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The rows are judged by the real graph in kStandsOn, so moving a layer there can change which
    // of them are refused.
    void plantedIncludes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("document up to app")
            << "document/Reader.cpp" << "#include \"app/AfterChange.h\"\n" << true;
        QTest::newRow("document up to forms")
            << "document/Box.h" << "#pragma once\n#include \"forms/Forms.h\"\n" << true;
        QTest::newRow("files up to forms") << "files/Io.cpp" << "#include \"forms/Forms.h\"" << true;
        QTest::newRow("import across to resize")
            << "import/Pick.cpp" << "  #  include \"resize/DotsToMm.h\"\n" << true;
        QTest::newRow("raster up to app, in angle brackets")
            << "raster/Turn.cpp" << "#include <app/AfterChange.h>\n" << true;
        QTest::newRow("details across to import")
            << "details/Show.cpp" << "#include \"import/PictureToGrf.h\"\n" << true;
        QTest::newRow("printer across to raster")
            << "printer/Send.cpp" << "#include \"raster/Render.h\"\n" << true;
        // The include itself would be fine from raster; the one line expected is about the folder.
        QTest::newRow("a folder that is no layer")
            << "raster/codecs/Ascii.cpp" << "#include \"document/VarGlobais.h\"\n" << true;
        QTest::newRow("raster down to document and forms")
            << "raster/Walk.cpp"
            << "#include \"raster/Walk.h\"\n#include \"document/VarGlobais.h\"\n"
               "#include \"raster/Surface.h\"\n#include <QImage>\n#include <QtCore/QFile>\n"
            << false;
        QTest::newRow("app down to every layer")
            << "app/Shell.cpp" << "#include \"details/frm_Details.h\"\n#include \"import/X.h\"\n"
            << false;
        QTest::newRow("umbrella header") << "dotwright.h" << "#include \"app/frm_Dotwright.h\"\n"
                                         << false;
    }

    void plantedIncludes() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // A new root for each row, so that a file planted by an earlier row cannot add a line to
        // the count.
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        plant(root.path(), file, text);
        const QStringList wrong = WrongIncludes(root.path());
        QCOMPARE(wrong.size(), refused ? 1 : 0);
        if (refused) QVERIFY2(wrong.first().startsWith(file + u':'), qPrintable(wrong.first()));
    }

    // The refusals are matched as GCC and the GNU linker word them. A refusal may come from the
    // missing include path, from the link, or from a check that names the include.
    void plantedBuilds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");  // what the compiler or linker says; "" builds
        QTest::newRow("include of the layer above in quotes")
            << "#include \"high/High.h\"\nint Planted() { return HighValue(); }\n"
            << "high/High.h: No such file";
        QTest::newRow("include of the layer above in angle brackets")
            << "#include <high/High.h>\nint Planted() { return HighValue(); }\n"
            << "high/High.h: No such file";
        QTest::newRow("include of the layer above through the folder above")
            << "#include \"../high/High.h\"\nint Planted() { return 1; }\n"
            << "includes ../high/High.h";
        // SOURCE stands for the temporary source folder, whose path is known only at run time;
        // plantedBuilds puts it into both the text and the refusal.
        QTest::newRow("include of the layer above by a path from the root")
            << "#include \"SOURCE/high/High.h\"\nint Planted() { return 1; }\n"
            << "includes SOURCE/high/High.h";
        // Declared by hand, the function compiles without any header, so it takes the linker to
        // refuse it.
        QTest::newRow("call into the layer above, declared by hand")
            << "int HighValue();\nint Planted() { return HighValue(); }\n"
            << "undefined reference to `HighValue()'";
        QTest::newRow("widget include in a layer built without widgets")
            << "#include <QWidget>\nint Planted() { return 1; }\n" << "QWidget: No such file";
        // With the module's folder in the name the header is found, unlike in the row before, and
        // the refusal comes from the link.
        QTest::newRow("widget call in a layer built without widgets")
            << "#include <QtWidgets/QWidget>\nint Planted() { QWidget window; return window.width(); }\n"
            << "undefined reference to `QWidget::QWidget(";
        QTest::newRow("include of and call into its own layer")
            << "#include \"low/Low.h\"\nint Planted() { return LowValue(); }\n" << "";
    }

    void plantedBuilds() {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const QString source = m_planted.filePath(QStringLiteral("source"));
        text.replace(u"SOURCE"_s, source);
        refusal.replace(u"SOURCE"_s, source);
        QFile planted(m_planted.filePath(QStringLiteral("source/low/Planted.cpp")));
        QVERIFY(planted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        planted.write(text.toUtf8());
        // Closing writes the buffered text to disk before the build reads the file.
        planted.close();
        QString output;
        const bool built =
            run(QStringLiteral(CMAKE_COMMAND), {u"--build"_s, plantedBuild()}, output);
        QVERIFY2(built == refusal.isEmpty(), qPrintable(output));
        // A failed build is not enough, it has to fail for the expected reason. simplified() turns
        // line breaks and runs of spaces into single spaces, so a wrapped message still matches;
        // the empty refusal is contained in any output.
        QVERIFY2(output.simplified().contains(refusal), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(tst_layers)
#include "tst_layers.moc"
