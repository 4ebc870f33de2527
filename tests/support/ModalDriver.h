#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMetaType>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

template <typename Control>
Control* ControlOf(const QWidget& window, const char* name) {
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// What comes of a modal window that the action leaves open.
enum class LeftOpen {
    Fails,      // the test fails, and the window is cancelled
    Cancelled,  // the window is cancelled, as part of the test
};

// Acts on the next modal window as soon as its event loop runs, while the driver lives. The window
// is cancelled if the action leaves it open, so that it cannot hang in exec(). A driver that fails
// for a window left open also fails when no window came.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog&)> act, LeftOpen leftOpen = LeftOpen::Fails)
        : m_leftOpen(leftOpen) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            m_reached = true;
            const auto cancelLeftOpen = qScopeGuard([this, dialog] {
                if (!dialog->isVisible()) return;
                if (m_leftOpen == LeftOpen::Fails)
                    QTest::qFail("the window stayed open", __FILE__, __LINE__);
                dialog->reject();
            });
            act(*dialog);
        });
        m_timer.start(0);
    }
    ~ModalDriver() {
        if (m_leftOpen == LeftOpen::Fails && !m_reached && !QTest::currentTestFailed())
            QTest::qFail("no modal window opened", __FILE__, __LINE__);
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Whether a modal window came and the action ran on it.
    bool Reached() const { return m_reached; }

private:
    QTimer m_timer;
    LeftOpen m_leftOpen;
    bool m_reached = false;
};

// The ways a user closes a window without its OK.
enum class Closing { CancelButton, Escape, CloseBox };
Q_DECLARE_METATYPE(Closing)

// Closes window the way given: a click on the button named cancelButton, the Escape key where the
// focus is, or the close box. A window that ignores the Escape key stays open.
inline void CloseWindow(QDialog& window, Closing how, const char* cancelButton = nullptr) {
    switch (how) {
    case Closing::CancelButton: {
        auto* cancel = cancelButton ? ControlOf<QAbstractButton>(window, cancelButton) : nullptr;
        QVERIFY2(cancel, "no cancel button to click");
        cancel->click();
        break;
    }
    case Closing::Escape:
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
        break;
    case Closing::CloseBox: window.close(); break;
    }
}
