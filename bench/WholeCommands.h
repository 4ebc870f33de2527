#pragma once

class PairTable;
struct Fixtures;

// Each editing command of the main window as the user runs it (the click, the history, the
// title and the paint, until the paint is done) beside the same command in a plain Qt editor,
// then its undo and its redo; `runs` pairs of each, in turn.
void MeasureWholeCommands(const Fixtures& fixtures, PairTable& table, int runs);
