/*
 * Shows the refusal, if the percentages get one, in a message box and returns false then.
 */
#include "resize/AcceptNewSize.h"

#include "forms/Forms.h"
#include "raster/ResizeImage.h"

namespace Functions {

bool AcceptNewSize(double widthPercent, double heightPercent) {
    const std::optional<Refusal> refused = NewSizeRefusal(widthPercent, heightPercent);
    if (refused) Forms::MsgBox(*refused);
    return !refused;
}

}  // namespace Functions
