#pragma once

class QWidget;
class Surface;

// What the layers below the main window reach of it. The main window implements this and
// registers itself while it exists; the static calls act on the one registered.
class MainWindowLink {
public:
    static QWidget* Widget();     // null while no main window is registered
    static Surface& GraphArea();  // a main window must be registered
    static void Repaint();        // paints what changed since the last paint, when shown
    static void UpdateTitle();
    // Title, window size and picture follow the document again.
    static void ShowChangedDocument();
    // The document now shown was just opened: its undo history starts afresh, counted as saved
    // unless the document is marked modified. Every way of opening a document calls it.
    static void DocumentOpened();

    static void Register(MainWindowLink* window);
    static void Unregister(MainWindowLink* window);

protected:
    MainWindowLink() = default;
    virtual ~MainWindowLink() = default;

    virtual QWidget* linkedWidget() = 0;
    virtual Surface& linkedGraphArea() = 0;
    virtual void updateTitle() = 0;
    virtual void showChangedDocument() = 0;
    virtual void documentOpened() = 0;
};
