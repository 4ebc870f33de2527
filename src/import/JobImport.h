#pragma once

class QWidget;
struct JobGraphic;
struct JobScan;

namespace Functions {

// Opens a graphic of the label job named by FilePath as a new, unsaved document: its only one,
// or the one the user picks. Returns whether it did; the job file itself is left as it is.
// Passes on the Failure of a job that cannot be read.
bool ImportJobGraphic(QWidget* owner, const JobScan& job);
// The same for one graphic of that job, without asking.
bool ImportThisJobGraphic(const JobGraphic& graphic);

}  // namespace Functions
