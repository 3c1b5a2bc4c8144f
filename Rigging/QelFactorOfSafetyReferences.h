// Per-model reference values of the factor-of-safety check: the rated
// capacities of a cabinet's front and rear links and its total shear capacity
// (pound-force), further per-model values, a pivot form and where the links
// extend from. A capacity that is not a number or zero means "not available"
// (IsCapacityAvailable), never a pass. Owned by the rig-constraint member.
#pragma once

enum QelPivotForm : int { QEL_PIVOT_FORM_0 = 0, QEL_PIVOT_FORM_1 = 1 };
enum QelLinksExtendFrom : int { QEL_LINKS_EXTEND_FROM_0 = 0, QEL_LINKS_EXTEND_FROM_1 = 1 };

class QelFactorOfSafetyReferences
{
public:
    // Every value NaN, pivot form 1, links extend from 0.
    QelFactorOfSafetyReferences();
    QelFactorOfSafetyReferences(double value1, double value2, double value3, double value4, double value5,
                                double value6, double value7, double value8, double value9, double value10,
                                double value11, double tFront, double cFront, double tRear, double cRear,
                                double sTot, double value17, QelPivotForm pivotForm,
                                QelLinksExtendFrom linksExtendFrom);

    double getTFront() const;
    void setTFront(double value);
    double getCfront() const;
    void setCfront(double value);
    double getTRear() const;
    void setTRear(double value);
    double getCRear() const;
    void setCRear(double value);
    double getStot() const;
    void setStot(double value);
    QelLinksExtendFrom getLinksExtendFrom() const;
    void setLinksExtendFrom(QelLinksExtendFrom value);

    // Reference value 1 to 17 (12 to 16 are the five capacities); NaN outside.
    double GetReferenceValue(int position) const;
    QelPivotForm GetPivotForm() const;

    // Whether a capacity can be judged at all: a finite value above zero.
    static bool IsCapacityAvailable(double capacity);

private:
    double ReferenceValue[11];
    double TFront;
    double Cfront;
    double TRear;
    double CRear;
    double Stot;
    double ReferenceValue17;
    QelPivotForm PivotForm;
    QelLinksExtendFrom LinksExtendFrom;
};
