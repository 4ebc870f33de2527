#include "printer/FetchedGraphic.h"

#include "document/DocumentView.h"
#include "document/FileLength.h"
#include "document/GrfFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"

namespace Functions {

void OpenFetchedGraphic(const GrfRecord& record) {
    using namespace VarGlobais;
    StoreGrfRecord(record, 0);
    ForgetDocumentFile();
    // A name without a folder: a save of it goes through the dialog.
    FilePath = MakeInternalName(record.InternalName) + QStringLiteral(".grf");
    FileLength = EstimatedFileLength();
    Modified = 1;
    DocumentView::ShowChangedDocument();
}

}  // namespace Functions
