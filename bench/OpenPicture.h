#pragma once

#include <QString>

// The Open command on a JPEG up to the converter's first paint, then cancelled; beside it a
// Qt dialog that loads and shows the same picture.
void RegisterOpenPicture(const QString& jpegPath);

// One such Open; false when the converter was not reached.
bool OpenPictureUntilPainted(const QString& jpegPath);
