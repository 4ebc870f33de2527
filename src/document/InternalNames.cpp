#include "document/InternalNames.h"

#include <algorithm>

namespace {

const QString kGrfExtension = QStringLiteral(".GRF");

// Only ASCII passes: the dotless i turns into an allowed capital, yet a GRF file holds one
// Latin-1 byte a character and has none for it.
bool isAllowedCharacter(QChar character) {
    static const QString allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_");
    return character.unicode() < 128 && allowed.contains(character.toUpper());
}

}  // namespace

namespace InternalNames {

QString BaseName(const QString& internalName) {
    const qsizetype dot = internalName.indexOf(u'.');
    return dot < 0 ? internalName : internalName.left(dot);
}

bool HasGrfExtension(const QString& internalName) {
    return internalName.right(4).toUpper() == kGrfExtension;
}

bool IsAllowedBaseName(const QString& baseName) {
    return !baseName.isEmpty() &&
           std::all_of(baseName.cbegin(), baseName.cend(), isAllowedCharacter);
}

QString WithExtension(const QString& baseName, Extension extension) {
    return extension == Extension::Grf ? baseName + kGrfExtension : baseName;
}

}  // namespace InternalNames
