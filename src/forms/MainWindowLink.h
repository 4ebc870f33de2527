#pragma once

#include "document/DocumentView.h"

class QWidget;

// What the layers below the main window reach of it: the document's view and its widget. The
// main window implements this and registers itself while it exists; the static calls act on the
// one registered.
class MainWindowLink : public DocumentView {
public:
    static QWidget* Widget();  // null while no main window is registered

    static void Register(MainWindowLink* window);
    static void Unregister(MainWindowLink* window);

protected:
    MainWindowLink() = default;
    ~MainWindowLink() override = default;

    virtual QWidget* linkedWidget() = 0;

private:
    void repaint() override;
    std::unique_ptr<BusySign> busySign() override;
};
