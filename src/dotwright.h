#pragma once

// Everything of the program but main(): the document state, the procedures and the windows.

#include "app/CommonDialog.h"
#include "app/Forms.h"
#include "app/PictureBox.h"
#include "app/PictureFiles.h"
#include "app/WindowTitle.h"
#include "app/frm_About.h"
#include "app/frm_Dotwright.h"
#include "document/Document.h"
#include "document/Failure.h"
#include "document/FileTests.h"
#include "document/Numbers.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "raster/NibbleCodec.h"
#include "raster/Render.h"
#include "raster/RowPacker.h"
#include "raster/Surface.h"
#include "resize/DotsToMm.h"
#include "resize/ResizeImage.h"
#include "resize/frm_Resize.h"
