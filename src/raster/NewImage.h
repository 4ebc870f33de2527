#pragma once

#include <QString>

// Makes packed rows, each paddedWidth dots wide, the document's image and marks it modified.
// The caller shows the changed document afterwards.
void StoreNewImage(const QString& hex, qint32 paddedWidth, qint32 rowCount);
