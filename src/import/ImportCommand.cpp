/*
 * Runs the converter modally and acts on the status it leaves in VarGlobais.
 */
#include "import/ImportCommand.h"

#include "document/VarGlobais.h"
#include "forms/MainWindowLink.h"
#include "import/frm_ConverteGRF.h"

namespace Functions {

void ImportPicture(QWidget* owner) {
    // Reset first, so an earlier transfer is not mistaken for this one.
    VarGlobais::ConvertStatus = VarGlobais::kConverterLeftDocument;
    {
        frm_ConverteGRF converter(owner);
        converter.exec();
    }
    if (VarGlobais::ConvertStatus != VarGlobais::kConverterTransferred) return;
    VarGlobais::Modified = 1;
    MainWindowLink::ShowChangedDocument();
}

}  // namespace Functions
