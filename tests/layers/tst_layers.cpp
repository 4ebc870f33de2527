// Every folder of src/ includes only itself and the folders below it. The build shares one
// include root, so an upward include would still compile: this test is what keeps the layers.

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each layer and the layers it stands on directly; "" is the umbrella header and main().
const QMap<QString, QStringList> kStandsOn = {
    {QStringLiteral("files"), {}},
    {QStringLiteral("forms"), {QStringLiteral("files")}},
    {QStringLiteral("document"), {QStringLiteral("forms")}},
    {QStringLiteral("raster"), {QStringLiteral("document")}},
    {QStringLiteral("import"), {QStringLiteral("raster")}},
    {QStringLiteral("resize"), {QStringLiteral("raster")}},
    {QStringLiteral("details"), {QStringLiteral("resize")}},
    {QStringLiteral("printer"), {QStringLiteral("document")}},
    {QStringLiteral("app"),
     {QStringLiteral("details"), QStringLiteral("import"), QStringLiteral("printer")}},
    {QString(), {QStringLiteral("app")}},
};

QSet<QString> layersBelow(const QString& layer) {
    QSet<QString> below;
    QStringList pending = kStandsOn.value(layer);
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        if (!below.contains(next)) {
            below.insert(next);
            pending << kStandsOn.value(next);
        }
    }
    return below;
}

QString folderOf(const QString& relativePath) {
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : relativePath.left(slash);
}

// One line for each include of a layer that is not the includer's own nor below it, and for
// each file in a folder that is not a layer.
QStringList WrongIncludes(const QString& sourceRoot) {
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"),
                                            QRegularExpression::MultilineOption);
    QStringList wrong;
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(sourceRoot).relativeFilePath(path);
        const QString layer = folderOf(relative);
        if (!kStandsOn.contains(layer)) {
            wrong << relative + QStringLiteral(": in a folder that is no layer");
            continue;
        }
        const QSet<QString> allowed = layersBelow(layer) + QSet<QString>{layer};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            wrong << relative + QStringLiteral(": cannot be read");
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString included = match.next().captured(1);
            const QString target = included.contains(u'/') ? folderOf(included) : layer;
            if (!allowed.contains(target))
                wrong << relative + QStringLiteral(": includes ") + included;
        }
    }
    return wrong;
}

void plant(const QString& root, const QString& relativePath, const QString& text) {
    QVERIFY(QDir(root).mkpath(u"./"_qs + folderOf(relativePath)));
    QFile file(root + u'/' + relativePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

}  // namespace

class tst_layers : public QObject {
    Q_OBJECT

private slots:
    void sourcesIncludeOnlyTheirLayerAndBelow() {
        const QStringList wrong = WrongIncludes(QStringLiteral(DOTWRIGHT_SOURCE_DIR));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void plantedIncludes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("document up to app")
            << "document/Reader.cpp" << "#include \"app/AfterChange.h\"\n" << true;
        QTest::newRow("forms up to document")
            << "forms/Box.h" << "#pragma once\n#include \"document/VarGlobais.h\"\n" << true;
        QTest::newRow("files up to forms") << "files/Io.cpp" << "#include \"forms/Forms.h\"" << true;
        QTest::newRow("import across to resize")
            << "import/Pick.cpp" << "  #  include \"resize/DotsToMm.h\"\n" << true;
        QTest::newRow("details across to import")
            << "details/Show.cpp" << "#include \"import/PictureToGrf.h\"\n" << true;
        QTest::newRow("printer across to raster")
            << "printer/Send.cpp" << "#include \"raster/Render.h\"\n" << true;
        QTest::newRow("a folder that is no layer")
            << "raster/codecs/Ascii.cpp" << "#include \"document/VarGlobais.h\"\n" << true;
        QTest::newRow("raster down to document and forms")
            << "raster/Walk.cpp"
            << "#include \"raster/Walk.h\"\n#include \"document/VarGlobais.h\"\n"
               "#include \"forms/Surface.h\"\n#include <QImage>\n"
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
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        plant(root.path(), file, text);
        const QStringList wrong = WrongIncludes(root.path());
        QCOMPARE(wrong.size(), refused ? 1 : 0);
        if (refused) QVERIFY2(wrong.first().startsWith(file + u':'), qPrintable(wrong.first()));
    }
};

QTEST_GUILESS_MAIN(tst_layers)
#include "tst_layers.moc"
