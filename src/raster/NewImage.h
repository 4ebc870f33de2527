#pragma once

#include <QString>

// Makes packed rows, each paddedWidth dots wide, the document's image, with its sizes and the
// file length they give. The caller marks the document modified and shows it afterwards.
void StoreNewImage(const QString& hex, qint32 paddedWidth, qint32 rowCount);
