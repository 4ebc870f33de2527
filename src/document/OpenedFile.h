#pragma once

#include "document/Refusal.h"
#include "files/ExclusiveFile.h"

#include <QString>

#include <functional>
#include <optional>

struct JobScan;

// What the Open command does with the file, once its checks have passed, by what it holds;
// each returns whether the file became the document.
struct OpenBranches {
    std::function<bool()> Grf;
    std::function<bool(const JobScan&)> JobGraphic;
    std::function<bool()> Picture;
};

// A check of the file that exists at path before it is read, which may narrow what is checked;
// returns whether to go on, having told the user why not.
using OpenGate = std::function<bool(const QString& path, FileStamp& checked)>;

struct OpenOutcome {
    bool Opened = false;               // the branch taken made the file the document
    std::optional<Refusal> Refused;    // why the checks refused the file
};

// The name without the blanks around it; tabs and other characters stay part of it.
QString TrimBlanks(const QString& text);

// The Open command's checks of the file at path, with FilePath set to it, then the gate, then
// the branch for what it holds. Passes on a Failure.
OpenOutcome OpenFileChecked(const QString& path, const OpenBranches& branches,
                            const OpenGate& gate = {});
