// One header or footer of the multi-page project report: whether it goes on
// the first and the last page, and its left, centre and right slots, each
// switched on by a check box and filled by a list choice or a custom text.
// A plain record; every field has its get and set operation and nothing else.
#pragma once

#include <QString>

class QelHFSettings
{
public:
    bool getIncludeOnFirstPage() const { return includeOnFirstPage; }
    void setIncludeOnFirstPage(bool value) { includeOnFirstPage = value; }
    bool getIncludeOnLastPage() const { return includeOnLastPage; }
    void setIncludeOnLastPage(bool value) { includeOnLastPage = value; }
    bool getIsLeftChecked() const { return isLeftChecked; }
    void setIsLeftChecked(bool value) { isLeftChecked = value; }
    bool getIsCenterChecked() const { return isCenterChecked; }
    void setIsCenterChecked(bool value) { isCenterChecked = value; }
    bool getIsRightChecked() const { return isRightChecked; }
    void setIsRightChecked(bool value) { isRightChecked = value; }
    int getLeftComboBoxIndex() const { return leftComboBoxIndex; }
    void setLeftComboBoxIndex(int value) { leftComboBoxIndex = value; }
    int getCenterComboBoxIndex() const { return centerComboBoxIndex; }
    void setCenterComboBoxIndex(int value) { centerComboBoxIndex = value; }
    int getRightComboBoxIndex() const { return rightComboBoxIndex; }
    void setRightComboBoxIndex(int value) { rightComboBoxIndex = value; }
    QString getLeftCustomText() const { return leftCustomText; }
    void setLeftCustomText(const QString &value) { leftCustomText = value; }
    QString getCenterCustomText() const { return centerCustomText; }
    void setCenterCustomText(const QString &value) { centerCustomText = value; }
    QString getRightCustomText() const { return rightCustomText; }
    void setRightCustomText(const QString &value) { rightCustomText = value; }

private:
    bool includeOnFirstPage = false;
    bool includeOnLastPage = false;
    bool isLeftChecked = false;
    bool isCenterChecked = false;
    bool isRightChecked = false;
    int leftComboBoxIndex = 0;
    int centerComboBoxIndex = 0;
    int rightComboBoxIndex = 0;
    QString leftCustomText;
    QString centerCustomText;
    QString rightCustomText;
};
