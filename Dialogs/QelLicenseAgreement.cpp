#include "Dialogs/QelLicenseAgreement.h"

#include "ui_QelLicenseAgreement.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QShortcut>

QelLicenseAgreement::QelLicenseAgreement(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelLicenseAgreement)
{
    ui->setupUi(this);
    // A title bar with the close button only, at a fixed size; X11 window
    // managers draw that button only for a window with a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window is modal and has no button of its own: Escape closes it as
    // it closes a dialog, also where the title bar shows no close button.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("closeShortcut"));
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QelLicenseAgreement::~QelLicenseAgreement()
{
    delete ui;
}

void QelLicenseAgreement::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    pressPosition = event->pos();
}

void QelLicenseAgreement::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging)
        move(pos() + event->pos() - pressPosition);
}

void QelLicenseAgreement::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    pressPosition = QPoint(0, 0);
}

void QelLicenseAgreement::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
