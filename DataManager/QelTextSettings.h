// A text style of the multi-page project report: font, size, emphasis,
// colour, indent and the list and alignment switches. A plain record held
// by value; every field has its get and set operation and nothing else.
#pragma once

#include <QString>

class QelTextSettings
{
public:
    QelTextSettings(const QString &fontStyle, int fontSize, bool isBold, bool isItalics, bool isUnderlined,
                    const QString &fontColor, int indentIndex, bool isBullets, bool isNumbering, bool isRightAlign,
                    bool isLeftAlign);

    QString getFontStyle() const { return fontStyle; }
    void setFontStyle(const QString &value) { fontStyle = value; }
    int getFontSize() const { return fontSize; }
    void setFontSize(int value) { fontSize = value; }
    bool getIsBold() const { return isBold; }
    void setIsBold(bool value) { isBold = value; }
    bool getIsItalics() const { return isItalics; }
    void setIsItalics(bool value) { isItalics = value; }
    bool getIsUnderlined() const { return isUnderlined; }
    void setIsUnderlined(bool value) { isUnderlined = value; }
    QString getFontColor() const { return fontColor; }
    void setFontColor(const QString &value) { fontColor = value; }
    int getIndentIndex() const { return indentIndex; }
    void setIndentIndex(int value) { indentIndex = value; }
    bool getIsBullets() const { return isBullets; }
    void setIsBullets(bool value) { isBullets = value; }
    bool getIsNumbering() const { return isNumbering; }
    void setIsNumbering(bool value) { isNumbering = value; }
    bool getIsRightAlign() const { return isRightAlign; }
    void setIsRightAlign(bool value) { isRightAlign = value; }
    bool getIsLeftAlign() const { return isLeftAlign; }
    void setIsLeftAlign(bool value) { isLeftAlign = value; }

private:
    QString fontStyle;
    int fontSize;
    bool isBold;
    bool isItalics;
    bool isUnderlined;
    QString fontColor;
    int indentIndex;
    bool isBullets;
    bool isNumbering;
    bool isRightAlign;
    bool isLeftAlign;
};
