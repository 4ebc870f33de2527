#pragma once

class QWidget;

namespace Functions {

// Shows the converter for the picture named by FilePath and, after a transfer, shows the new
// document as modified. Passes on the Failure of a picture that cannot be read.
void ImportPicture(QWidget* owner);

}  // namespace Functions
