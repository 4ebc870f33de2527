#pragma once

class frm_Dotwright;

// The main window's larger handlers. None lets an exception out.
void RunOpenCommand(frm_Dotwright& window);
void RunSaveCommand(frm_Dotwright& window);

// The exit question; returns whether the window stays open.
bool KeepOpenOnExit(frm_Dotwright& window);
