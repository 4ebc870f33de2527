/*
 * Copies the document's fields as one value from and to VarGlobais.
 */
#include "document/DocumentFields.h"

#include "document/VarGlobais.h"

DocumentFields DocumentFields::Current() { return VarGlobais::Fields; }

void DocumentFields::Store() const { VarGlobais::Fields = *this; }
