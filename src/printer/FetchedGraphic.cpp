#include "printer/FetchedGraphic.h"

#include "document/FileLength.h"
#include "document/GrfFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"

namespace Functions {

bool OpenFetchedGraphic(const GrfParseResult& parsed) {
    using namespace VarGlobais;
    for (const QString& message : parsed.Messages)
        Forms::MsgBox(message, Forms::StyleCritical, QStringLiteral("Open File"));
    if (!parsed.Record) return false;
    StoreGrfRecord(*parsed.Record, 0);
    ForgetDocumentFile();
    // A name without a folder: a save of it goes through the dialog.
    FilePath = MakeInternalName(parsed.Record->InternalName) + QStringLiteral(".grf");
    FileLength = EstimatedFileLength();
    Modified = 1;
    MainWindowLink::ShowChangedDocument();
    return true;
}

}  // namespace Functions
