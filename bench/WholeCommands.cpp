/*
 * Runs whole editing commands, from the click or key to the finished paint, in the program's main
 * window and in a plain Qt editor, and sets their times side by side. Each document is first
 * written as a GRF file, then opened afresh in both editors for each command. A command that
 * changes the document is timed together with its undo and redo, and one more undo outside the
 * table brings both editors back for the next run. The main window's single instance must exist
 * before any of this starts.
 */
#include "WholeCommands.h"

#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "PlainEditor.h"
#include "dotwright.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <string>

namespace {

using Act = std::function<void(Clock::time_point&)>;

// One command on one document, and what it must leave.
struct Command {
    std::string name;
    Act ours;
    std::function<void(PlainEditor&, Clock::time_point&)> plain;
    QImage expected;  // the document after it, dot for dot; null when only its size is known
    QSize expectedSize;
    // False for a command that finds nothing to do: no paint is then waited for, and there is no
    // undo or redo to time.
    bool changes = true;
};

QAbstractButton& button(const char* name) {
    auto* found = frm_Dotwright::Instance()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!found) qFatal("the main window has no %s", name);
    return *found;
}

Act clickOn(const char* name) {
    return [name](Clock::time_point&) { button(name).click(); };
}

// The command that a key runs, as the key would run it; the key's action is found beforehand,
// as the window's shortcut map has it.
Act keyCommand(QKeySequence key) {
    // The first action that lists the key among its shortcuts is taken, and the pointer is kept,
    // so the action must outlive the returned function.
    for (QAction* action : frm_Dotwright::Instance()->findChildren<QAction*>())
        if (action->shortcuts().contains(key))
            return [action](Clock::time_point&) { action->trigger(); };
    qFatal("no command has the key %s", qPrintable(key.toString()));
}

// The resize dialog that open brings up, given both percentages; the time starts at the click
// on its OK.
Act resizeBy(int percent, const std::function<void()>& open) {
    // The start time belongs to the caller and is passed by reference: the timer's handler sets it
    // anew once the fields are filled, so opening the dialog and typing are left out of the
    // measured time.
    return [percent, open](Clock::time_point& start) {
        // Owned here, so that it never fires once the command is over.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [percent, &start] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            for (const char* field : {"fld_NSizeX", "fld_NSizeY"})
                dialog->findChild<QLineEdit*>(QString::fromLatin1(field))
                    ->setText(QString::number(percent));
            start = Clock::now();
            dialog->findChild<QAbstractButton*>(QStringLiteral("bt_OK"))->click();
            // A dialog that is still up after OK is closed here, so that open can return instead
            // of waiting for an answer that will not come.
            if (dialog->isVisible()) dialog->close();
        });
        // The timer is armed before open because open does not return while the dialog is up; the
        // timeout of 0 is then handled by the dialog's own event loop.
        answer.start(0);
        open();
    };
}

Act resizeInOurs(int percent) {
    return resizeBy(percent, [] { button("bt_Redim").click(); });
}

std::function<void(PlainEditor&, Clock::time_point&)> resizeInPlain(int percent) {
    return [percent](PlainEditor& editor, Clock::time_point& start) {
        resizeBy(percent, [&editor] { editor.ResizeFromDialog(); })(start);
    };
}

// A command of the plain editor that the user does not wait for a dialog to give.
template <typename Act>
std::function<void(PlainEditor&, Clock::time_point&)> atOnce(Act act) {
    // Act is the template's parameter here, not the alias above; the start time goes unused, so
    // the measurement keeps the one it began with.
    return [act](PlainEditor& editor, Clock::time_point&) { act(editor); };
}

// The width keeps the full and half-size forms of a document apart: the name dense with a width of
// 600 gives whole-dense-600.grf.
QString grfOf(const Fixtures& f, const BenchDocument& document) {
    return f.Folder + QStringLiteral("/whole-%1-%2.grf")
                          .arg(document.Name)
                          .arg(document.Picture.width());
}

void openInBoth(const QString& path, const BenchDocument& document, PlainEditor& plain) {
    // The flag is cleared before the open, so that what the previous command left in the window
    // does not count as unsaved work.
    VarGlobais::Modified = 0;
    OpenGivenFile(*frm_Dotwright::Instance(), path);
    plain.Open(document.Picture);
    // Events that the two opens left waiting are handled now rather than inside the first timed
    // command.
    QCoreApplication::processEvents();
}

QSize shownSize() {
    return {int(VarGlobais::ImageWidth), int(VarGlobais::ImageHeight)};
}

// Whether the main window shows what the plain editor shows: dot for dot where that is known,
// otherwise as many rows (our rows are padded to whole bytes).
bool showsExpected(const Command& command) {
    if (!command.expected.isNull())
        return VarGlobais::HexData == PackedHex(command.expected);
    return shownSize().height() == command.expectedSize.height();
}

std::vector<Command> commandsOn(const BenchDocument& document, bool half) {
    const QImage& picture = document.Picture;
    const int side = picture.width();
    // Half-size documents get only the enlargement, which takes a side of 300 to 600. Sizes are
    // worked out from the width alone, so the pictures are taken to be square.
    if (half) {
        return {{"resize_200", resizeInOurs(200), resizeInPlain(200), {}, {2 * side, 2 * side}}};
    }
    const QRect bounds = BlackBounds(picture);
    // Cropping changes nothing when the picture has no black dot or when the black already reaches
    // all four edges; the expected size is then that of the picture itself.
    const bool crops = !bounds.isEmpty() && bounds != picture.rect();
    return {
        {"rotate_left", clickOn("bt_RotLeft"), atOnce([](PlainEditor& e) { e.RotateLeft(); }),
         picture.transformed(QTransform().rotate(-90)), {}},
        {"rotate_right", clickOn("bt_RotRight"), atOnce([](PlainEditor& e) { e.RotateRight(); }),
         picture.transformed(QTransform().rotate(90)), {}},
        {"autocrop", clickOn("bt_Crop"), atOnce([](PlainEditor& e) { e.Crop(); }), {},
         crops ? bounds.size() : picture.size(), crops},
        {"resize_50", resizeInOurs(50), resizeInPlain(50), {}, {side / 2, side / 2}},
    };
}

class CommandPairs {
public:
    CommandPairs(PairTable& table, PlainEditor& plain)
        : m_table(table), m_plain(plain),
          m_oursPaints(*frm_Dotwright::Instance()->GraphArea()),
          m_plainPaints(plain.PictureWidget()) {}

    void Measure(const QString& path, const BenchDocument& document, const Command& command,
                 int runs);

private:
    // One row of the table. The functions made by oursRun and plainRun keep a reference to their
    // step, so the list of steps must not grow or go away while they are in use.
    struct Step {
        std::string name;
        Act ours;
        Act plain;
        bool keepsSize;
        int mostPaints = 0;
    };
    TimedRun oursRun(Step& step, bool paints);
    TimedRun plainRun(const Step& step, bool paints);

    PairTable& m_table;
    PlainEditor& m_plain;
    PaintCounter m_oursPaints;
    PaintCounter m_plainPaints;
};

TimedRun CommandPairs::oursRun(Step& step, bool paints) {
    return [this, &step, paints](std::string& error) -> std::optional<double> {
        const std::optional<Painted> painted =
            TimeUntilPainted(m_oursPaints, paints, step.ours, error);
        if (!painted) return std::nullopt;
        // Only our side's paints are counted, and the worst run is kept, so one run with an extra
        // paint is enough to fail the check at the end.
        step.mostPaints = std::max(step.mostPaints, painted->Paints);
        return painted->Ms;
    };
}

TimedRun CommandPairs::plainRun(const Step& step, bool paints) {
    return [this, &step, paints](std::string& error) -> std::optional<double> {
        const std::optional<Painted> painted =
            TimeUntilPainted(m_plainPaints, paints, step.plain, error);
        return painted ? std::optional(painted->Ms) : std::nullopt;
    };
}

void CommandPairs::Measure(const QString& path, const BenchDocument& document,
                           const Command& command, int runs) {
    openInBoth(path, document, m_plain);
    const std::string suffix = '/' + document.Name.toStdString();
    const QSize before = shownSize();
    // An empty expectedSize marks the rotations, whose result is known dot for dot; a square
    // picture keeps its size when turned.
    const bool keepsSize = command.expectedSize.isEmpty() && command.changes;
    std::vector<Step> steps{
        {command.name + suffix, command.ours,
         [this, &command](Clock::time_point& start) { command.plain(m_plain, start); },
         keepsSize}};
    // The order matters: index 0 is the command, 1 its undo and 2 its redo, and the restoring step
    // further down relies on index 1.
    if (command.changes) {
        steps.push_back({"undo_" + command.name + suffix, keyCommand(Qt::CTRL | Qt::Key_Z),
                         [this](Clock::time_point&) { m_plain.UndoAction().trigger(); },
                         keepsSize});
        steps.push_back({"redo_" + command.name + suffix, keyCommand(Qt::CTRL | Qt::Key_Y),
                         [this](Clock::time_point&) { m_plain.RedoAction().trigger(); },
                         keepsSize});
    }
    for (const Step& step : steps) m_table.Add(step.name, 1.0);
    std::string error;
    for (int run = 0; run < runs; ++run) {
        for (Step& step : steps)
            m_table.Run(step.name, oursRun(step, command.changes), plainRun(step, command.changes));
        // By now the command, its undo and its redo have all run, so this one look also covers
        // whether the redo brought the command's result back.
        if (run == 0 && !showsExpected(command))
            m_table.Fail(steps.front().name, "the document after it differs from the plain one's");
        // Back to the document as opened, for the next run.
        if (command.changes) {
            oursRun(steps[1], true)(error);
            plainRun(steps[1], true)(error);
        }
        if (shownSize() != before) m_table.Fail(steps.front().name, "its undo did not restore it");
    }
    for (const Step& step : steps)
        if (step.keepsSize)
            m_table.Check(step.name, step.mostPaints == 1,
                          "paints " + std::to_string(step.mostPaints) + ", at most 1");
}

void writeGrf(const QString& path, const BenchDocument& document) {
    // WriteGrfFile is given only a path, so the document has to be made the program's current one
    // first.
    ShowDocument(document);
    if (Functions::WriteGrfFile(path) != 0) qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

void MeasureWholeCommands(const Fixtures& fixtures, PairTable& table, int runs) {
    // Declared before the pairs, which keep a reference to it and count the paints of its picture
    // widget, so it is destroyed after them.
    PlainEditor plain;
    plain.show();
    CommandPairs pairs(table, plain);
    for (const bool half : {false, true}) {
        for (const BenchDocument& document : half ? fixtures.Half : fixtures.Full) {
            const QString path = grfOf(fixtures, document);
            writeGrf(path, document);
            for (const Command& command : commandsOn(document, half))
                pairs.Measure(path, document, command, runs);
        }
    }
}
