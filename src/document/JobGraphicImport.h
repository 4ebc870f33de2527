#pragma once

#include "document/Refusal.h"

#include <QList>

struct JobGraphic;

namespace Functions {

struct JobGraphicTaken {
    QList<Refusal> Refusals;  // what the read of the graphic tells, in its order
    bool Taken = false;       // the graphic became the document
};

// Makes the graphic of the label job named by FilePath a new, unsaved document, with a file
// proposed beside the job; the job file itself is left as it is. Passes on the Failure of a job
// that cannot be read.
JobGraphicTaken TakeJobGraphic(const JobGraphic& graphic);

}  // namespace Functions
