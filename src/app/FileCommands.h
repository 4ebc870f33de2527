#pragma once

#include "document/OpenedFile.h"

class frm_Dotwright;

// Who opens the file: the window checks that it could be saved back (the exclusive open) and
// offers the copy an unfinished save kept; a reader only reads it, as the readers do.
enum class OpenedBy { Window, Reader };

// Whether the Open command tells and asks the user, or, for a window not shown yet, refuses the
// file wherever it would.
enum class Telling { Allowed, Withheld };

// The Open command's checks and their messages for the file at path, then the branch for what it
// holds; the save question is not asked. Passes on a Failure.
bool OpenCheckedFile(const QString& path, const OpenBranches& branches,
                     OpenedBy opener = OpenedBy::Window,
                     Telling telling = Telling::Allowed);

// The main window's larger handlers. None lets an exception out.
void RunOpenCommand(frm_Dotwright& window);
// The Open command for a file chosen elsewhere (the command line, a drop): the save question,
// then the same checks and branches as for a file chosen in the dialog.
void OpenGivenFile(frm_Dotwright& window, const QString& path);
// The same for a document that comes without a file (a printer's graphic): the save question,
// then open, which makes the document and returns whether it did.
void OpenWithoutFile(frm_Dotwright& window, const std::function<bool()>& open);
// The same for a file given before the window is shown, where it needs no word with the user: a
// GRF file that passes every check. Returns whether it became the document; any other file is
// left as it was, for OpenGivenFile once the window is shown.
bool OpenGivenFileUntold(frm_Dotwright& window, const QString& path);
void RunSaveCommand(frm_Dotwright& window);

// The exit question; returns whether the window stays open.
bool KeepOpenOnExit(frm_Dotwright& window);
