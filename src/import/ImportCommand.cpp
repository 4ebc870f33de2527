/*
 * Clears ConvertStatus, runs the converter modally, and marks the document modified and shows it
 * only when a transfer has left the status at 1.
 */
#include "import/ImportCommand.h"

#include "document/VarGlobais.h"
#include "forms/MainWindowLink.h"
#include "import/frm_ConverteGRF.h"

namespace Functions {

void ImportPicture(QWidget* owner) {
    VarGlobais::ConvertStatus = 0;
    {
        frm_ConverteGRF converter(owner);
        converter.exec();
    }
    if (VarGlobais::ConvertStatus != 1) return;
    VarGlobais::Modified = 1;
    MainWindowLink::ShowChangedDocument();
}

}  // namespace Functions
