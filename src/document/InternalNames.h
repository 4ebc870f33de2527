#pragma once

#include <QString>

// The rules for the name under which the printer stores a graphic.
namespace InternalNames {

enum class Extension { Grf, None };

// The name up to, not including, its first ".".
QString BaseName(const QString& internalName);

// Whether the name ends in ".GRF", whatever its letter case.
bool HasGrfExtension(const QString& internalName);

// Not empty, and only letters, digits and "_", of either case.
bool IsAllowedBaseName(const QString& baseName);

QString WithExtension(const QString& baseName, Extension extension);

}  // namespace InternalNames
