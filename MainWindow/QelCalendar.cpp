#include "MainWindow/QelCalendar.h"

#include "ui_QelCalendar.h"

QelCalendar::QelCalendar(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QelCalendar)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Popup);
}

QelCalendar::~QelCalendar()
{
    delete ui;
}

void QelCalendar::on_calendarWidget_clicked(const QDate &date)
{
    emit dateChanged(date);
    close();
}
