#include "details/ModalDriver.h"
#include "dotwright.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

namespace {

enum class Disturbance { Escape, CloseBox };

}  // namespace

Q_DECLARE_METATYPE(Disturbance)

// The real message box, driven with keys as a user drives it; no seam answers.
class TestRealDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Forms::SetMsgBoxHandler({});
    }

    void onlyTheButtonsAnswerAQuestion_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<Disturbance>("disturbance");
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("result");
        const int question = Forms::StyleCriticalYesNo;
        const int message = Forms::StyleCritical;
        QTest::newRow("question, Escape, then Yes")
            << question << Disturbance::Escape << QMessageBox::Yes << true << Forms::ResultYes;
        QTest::newRow("question, close box, then No")
            << question << Disturbance::CloseBox << QMessageBox::No << true << Forms::ResultNo;
        QTest::newRow("message, Escape is OK")
            << message << Disturbance::Escape << QMessageBox::Ok << false << Forms::ResultOK;
        QTest::newRow("message, close box is OK")
            << message << Disturbance::CloseBox << QMessageBox::Ok << false << Forms::ResultOK;
    }

    void onlyTheButtonsAnswerAQuestion() {
        QFETCH(int, style);
        QFETCH(Disturbance, disturbance);
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(bool, staysOpen);
        QFETCH(int, result);
        bool stayed = false;
        OnNextModal([&](QDialog& shown) {
            auto& box = static_cast<QMessageBox&>(shown);
            if (disturbance == Disturbance::Escape)
                QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
            else
                box.close();
            stayed = box.isVisible();
            if (stayed) box.button(pressed)->click();
        });
        QCOMPARE(Forms::MsgBox(QStringLiteral("Save changes in logo.grf before exiting?"), style,
                               QStringLiteral("Dotwright 2")),
                 result);
        QCOMPARE(stayed, staysOpen);
    }
};

QTEST_MAIN(TestRealDialogs)
#include "tst_realdialogs.moc"
