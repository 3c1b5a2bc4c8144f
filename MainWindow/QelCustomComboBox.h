// A combo box that leaves the mouse wheel to its scrolling parent, so turning
// the wheel over a table of choosers scrolls the table and never changes a
// choice by accident.
#pragma once

#include <QComboBox>
#include <QWheelEvent>

class QelCustomComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};
