#pragma once

class QString;
class frm_Dotwright;

// The main window's larger handlers. None lets an exception out.
void RunOpenCommand(frm_Dotwright& window);
// The Open command for a file chosen elsewhere (the command line, a drop): the save question,
// then the same checks and branches as for a file chosen in the dialog.
void OpenGivenFile(frm_Dotwright& window, const QString& path);
void RunSaveCommand(frm_Dotwright& window);

// The exit question; returns whether the window stays open.
bool KeepOpenOnExit(frm_Dotwright& window);
