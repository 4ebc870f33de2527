#pragma once

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts on the next modal window as soon as its event loop runs. The action must close the window;
// one left open fails the test and is cancelled, so that it cannot hang in exec().
inline void OnNextModal(std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no modal window opened");
        const auto cancelLeftOpen = qScopeGuard([dialog] {
            if (!dialog->isVisible()) return;
            QTest::qFail("the window stayed open", __FILE__, __LINE__);
            dialog->reject();
        });
        act(*dialog);
    });
}

template <typename Control>
Control* ControlOf(const QWidget& window, const char* name) {
    return window.findChild<Control*>(QString::fromLatin1(name));
}
