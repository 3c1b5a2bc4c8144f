#include "Dialogs/QelLicenseAgreement.h"

#include "ui_QelLicenseAgreement.h"

#include <QCloseEvent>
#include <QMouseEvent>

QelLicenseAgreement::QelLicenseAgreement(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelLicenseAgreement)
{
    ui->setupUi(this);
    // A title bar with the close button only, at a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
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
