#include "Dialogs/QelAboutKELD3D.h"

#include "Application/QelUISettings.h"
#include "ui_QelAboutKELD3D.h"

#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QMouseEvent>

QelAboutKELD3D::QelAboutKELD3D(QWidget *parent) : QDialog(parent)
{
    ui = new Ui::QelAboutKELD3D;
    ui->setupUi(this);
    // A title bar with a close button only: the box is neither minimised,
    // maximised nor resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Release Version:") + QelUISettings::GetInstance()->GetDetailedVersionString());
    ui->textEdit->setPlainText(LegalNotice());
    // The year is taken once: a box left open over new year keeps the old one.
    ui->label_4->setText(RightsNotice(QDate::currentDate().year()));
    ui->Keld3DLogo->setIcon(QIcon(QStringLiteral(":/Images/AboutKELD3DLogo.png")));
}

QelAboutKELD3D::~QelAboutKELD3D()
{
    delete ui;
}

QString QelAboutKELD3D::LegalNotice()
{
    return QStringLiteral(
        "\nKELD, KELD 3D and the KELD logo are trademarks or service marks of Keld Acoustics, used under licence "
        "in this software; every other name shown belongs to its owner."
        "\nThe marks of Keld Acoustics are registered in the countries where its products are sold; no right to "
        "use them is granted by this software or its licence."
        "\nThe prediction methods of this software may be covered by patents held or applied for by Keld "
        "Acoustics.");
}

QString QelAboutKELD3D::RightsNotice(int year)
{
    return QStringLiteral("\u00a9 %1 Keld Acoustics. All rights reserved.").arg(year);
}

void QelAboutKELD3D::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        mousePressed = true;
        pressPosition = event->localPos().toPoint();
    }
    QDialog::mousePressEvent(event);
}

void QelAboutKELD3D::mouseMoveEvent(QMouseEvent *event)
{
    if (mousePressed)
        move(pos() + event->localPos().toPoint() - pressPosition);
    QDialog::mouseMoveEvent(event);
}

void QelAboutKELD3D::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        mousePressed = false;
        pressPosition = QPoint(0, 0);
    }
    QDialog::mouseReleaseEvent(event);
}

void QelAboutKELD3D::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
