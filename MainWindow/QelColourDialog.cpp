/*
 * Answers a colour request from the installed hook if there is one, otherwise from a modal dialog
 * local to the call; cancelling yields an invalid QColor.
 */
#include "MainWindow/QelColourDialog.h"

#include <QColorDialog>

namespace {
QelColourDialog::Hook &hook()
{
    static QelColourDialog::Hook current;
    return current;
}
} // namespace

void QelColourDialog::SetHook(Hook value)
{
    hook() = std::move(value);
}

QColor QelColourDialog::GetColour(const QColor &initial, QWidget *parent)
{
    if (hook())
        return hook()(initial);
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("QelColourDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.selectedColor();
}
