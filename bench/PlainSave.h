#pragma once

#include <QByteArray>
#include <QString>

// What a plain Qt program does to save a file safely: QSaveFile, which syncs the file before it
// renames it over the old one, then a sync of the folder that keeps the new name. Returns
// whether all of it worked.
bool SaveThroughQSaveFile(const QString& path, const QByteArray& content,
                          const QString& folder);
