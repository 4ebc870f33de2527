#pragma once

class QWidget;
class Surface;

// What the procedures reach of the main window, the frm_Dotwright that exists.
namespace MainWindowLink {
QWidget* Widget();     // null before the main window is made
Surface& GraphArea();  // the main window must exist
void Repaint();
}  // namespace MainWindowLink
