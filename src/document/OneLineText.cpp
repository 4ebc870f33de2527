/*
 * Works on its own copy and replaces one for one, keeping the length.
 */
#include "document/OneLineText.h"

QString OneLineText(QString text) {
    for (QChar& character : text)
        if (character.unicode() < 32 || (character.unicode() >= 127 && character.unicode() < 160))
            character = QChar::ReplacementCharacter;
    return text;
}
