#include "DataManager/QelTextSettings.h"

QelTextSettings::QelTextSettings(const QString &fontStyle, int fontSize, bool isBold, bool isItalics,
                                 bool isUnderlined, const QString &fontColor, int indentIndex, bool isBullets,
                                 bool isNumbering, bool isRightAlign, bool isLeftAlign)
    : fontStyle(fontStyle)
    , fontSize(fontSize)
    , isBold(isBold)
    , isItalics(isItalics)
    , isUnderlined(isUnderlined)
    , fontColor(fontColor)
    , indentIndex(indentIndex)
    , isBullets(isBullets)
    , isNumbering(isNumbering)
    , isRightAlign(isRightAlign)
    , isLeftAlign(isLeftAlign)
{
}
