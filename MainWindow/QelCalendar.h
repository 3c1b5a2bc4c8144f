// A small pop-up month calendar for picking one date: a single click on a day
// emits the day and closes the pop-up; a click elsewhere closes it without a
// date. The owner (the project-properties form) creates it once and shows it
// again for every pick. GUI thread only.
#pragma once

#include <QWidget>

class QDate;

namespace Ui {
class QelCalendar;
}

class QelCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit QelCalendar(QWidget *parent = nullptr);
    ~QelCalendar() override;

signals:
    void dateChanged(const QDate &date);

private slots:
    // Connected by name to the calendar widget's clicked signal.
    void on_calendarWidget_clicked(const QDate &date);

private:
    Ui::QelCalendar *ui = nullptr;
};
