#include "document/OneLineText.h"

namespace {

bool isControl(QChar c) { return c.unicode() < 32 || (c.unicode() >= 127 && c.unicode() < 160); }

}  // namespace

QString OneLineText(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown)
        if (isControl(c)) c = QChar::ReplacementCharacter;
    return shown;
}
