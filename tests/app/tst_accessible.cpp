/*
 * Walks the widget tree of each of the program's windows and asks the toolkit's accessibility
 * interface for the texts of each control found. The main window is made once, with a document
 * shown in it, and the data rows make the other windows by name. What is lacking is gathered per
 * window and reported in one message.
 */
#include "dotwright.h"
#include "support/OwnWindows.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The controls a user reaches in a window: the toolkit's parts of a compound control (a spin
// box's text, a scroll area's bars) are the compound's, and a scroll area of ours is only the
// frame of the picture it holds.
void collectControls(QWidget* widget, QList<QWidget*>& controls) {
    // Direct children only: the recursion decides at each level whether to go deeper, which a
    // search of the whole tree could not.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        if (auto* view = qobject_cast<QScrollArea*>(child)) {
            // A scroll area's content is a child of its viewport, so starting there finds it and
            // leaves out the scroll bars.
            if (view->widget()) collectControls(view->viewport(), controls);
            continue;
        }
        const bool compound = qobject_cast<QAbstractSpinBox*>(child) ||
                              qobject_cast<QComboBox*>(child) ||
                              qobject_cast<QAbstractItemView*>(child);
        if (compound || qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child) ||
            qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSlider*>(child) ||
            qobject_cast<PictureBox*>(child))
            controls << child;
        // A compound control is listed but not entered, so its inner line edit or buttons are not
        // asked for names of their own.
        if (!compound) collectControls(child, controls);
    }
}

// Empty both when the control has no accessible interface and when its text is blank, so either
// counts as lacking.
QString spoken(QWidget* control, QAccessible::Text text) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
    return reader ? reader->text(text).trimmed() : QString();
}

}  // namespace

// What a screen reader gets of the program's own windows: a name for every control, and a
// description for every control but a label.
class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_picture = m_folder.filePath(QStringLiteral("p.bmp"));
        QVERIFY(picture.save(m_picture, "BMP"));
        m_main = std::make_unique<frm_Dotwright>();
        ShowDocument(QStringLiteral("F00F"), 1);
    }

    void everyControlIsNamedAndDescribed_data() {
        QTest::addColumn<QString>("window");
        for (const QString& name : OwnWindowNames()) QTest::newRow(qPrintable(name)) << name;
    }
    void everyControlIsNamedAndDescribed() {
        QFETCH(QString, window);
        VarGlobais::FilePath = m_picture;
        // For the main window made stays null and the shared m_main is used; another window lives
        // until the row ends.
        const std::unique_ptr<QWidget> made =
            window == QStringLiteral("frm_Dotwright") ? nullptr : MakeOwnWindow(window);
        QWidget* shown = made ? made.get() : m_main.get();
        QList<QWidget*> controls;
        collectControls(shown, controls);
        // Without this a window whose controls were not found would pass with nothing checked.
        QVERIFY(controls.size() >= 3);
        QStringList wanting;
        for (QWidget* control : controls) {
            const QString which = control->objectName().isEmpty()
                                      ? QString::fromLatin1(control->metaObject()->className())
                                      : control->objectName();
            if (spoken(control, QAccessible::Name).isEmpty()) wanting << which + QStringLiteral(": no name");
            if (!qobject_cast<QLabel*>(control) && spoken(control, QAccessible::Description).isEmpty())
                wanting << which + QStringLiteral(": no description");
        }
        QVERIFY2(wanting.isEmpty(), qPrintable(wanting.join(QStringLiteral("; "))));
    }

private:
    QTemporaryDir m_folder;
    QString m_picture;
    std::unique_ptr<frm_Dotwright> m_main;
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
