#include "import/JobImport.h"

#include "document/JobGraphicImport.h"
#include "document/LabelJobFile.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "import/frm_PickGraphic.h"

#include <optional>

namespace {

std::optional<JobGraphic> pickGraphic(QWidget* owner, const JobScan& job) {
    if (job.GraphicCount == 1) return job.Graphics.constFirst();
    frm_PickGraphic picker(job, VarGlobais::FilePath, owner);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    return picker.Chosen();
}

}  // namespace

namespace Functions {

bool ImportJobGraphic(QWidget* owner, const JobScan& job) {
    const std::optional<JobGraphic> chosen = pickGraphic(owner, job);
    return chosen && ImportThisJobGraphic(*chosen);
}

bool ImportThisJobGraphic(const JobGraphic& graphic) {
    const JobGraphicTaken taken = TakeJobGraphic(graphic);
    for (const Refusal& refusal : taken.Refusals) Forms::MsgBox(refusal);
    return taken.Taken;
}

}  // namespace Functions
