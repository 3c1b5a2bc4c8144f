// Test helper for the processor, free-draw and visual aid insert windows:
// the main window with its default project (tests/MainWindow/InventoryWindow.h),
// every box answered through the message hook (questions by a queue of
// replies, Yes when it runs dry) and recorded, and a user's way of typing
// into fields and choosing from lists.
#pragma once

#include "tests/MainWindow/InventoryWindow.h"

#include "MainWindow/QelCustomDoubleSpinBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <memory>

struct InsertWindowsFixture
{
    std::unique_ptr<InventoryWindow> f;
    QList<QMessageBox::StandardButton> questionReplies;

    InsertWindowsFixture()
    {
        f.reset(new InventoryWindow);
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            if (message.kind != QEL_MESSAGE_QUESTION)
                return QMessageBox::Ok;
            return questionReplies.isEmpty() ? QMessageBox::Yes : questionReplies.takeFirst();
        });
    }

    QelHomePage *window() const { return f->window.get(); }
    QelProject *project() const { return f->window->currentProject; }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QelShownMessage &message : f->shown)
            texts << message.text;
        return texts;
    }
    QList<int> shownKinds() const
    {
        QList<int> kinds;
        for (const QelShownMessage &message : f->shown)
            kinds << int(message.kind);
        return kinds;
    }

    // With KELD_INSERT_SHOTS set, a picture of the window in the program's
    // own style for a reviewer (the style is taken off again).
    static void SaveShot(QWidget *window, const QString &file)
    {
        const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (folder.isEmpty())
            return;
        QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
        if (style.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        QApplication::processEvents();
        window->grab().save(folder + QLatin1Char('/') + file);
        qApp->setStyleSheet(QString());
        QApplication::processEvents();
    }

    // Everything selected, then the text typed; the field is left by a
    // click elsewhere (focus moved with the mouse reason).
    static void typeInto(QWidget *edit, const QString &text, QWidget *elsewhere)
    {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        if (elsewhere)
            elsewhere->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // The arrow keys on the closed list, as a user steps through it.
    static bool chooseByKeys(QComboBox *box, const QString &text)
    {
        const int target = box->findText(text);
        if (target < 0)
            return false;
        box->setFocus(Qt::MouseFocusReason);
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        return box->currentIndex() == target;
    }

    // A click on the row's name cell.
    static void clickRow(QTableWidget *table, int row)
    {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    static QelCustomDoubleSpinBox *rowField(QTableWidget *table, int row, int column)
    {
        QWidget *frame = table->cellWidget(row, column);
        return frame ? frame->findChild<QelCustomDoubleSpinBox *>() : nullptr;
    }
    static QStringList rowNames(QTableWidget *table)
    {
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return names;
    }
    // Types a row's three values as a user does.
    static void typeRow(QTableWidget *table, int row, const QStringList &values, QWidget *elsewhere)
    {
        for (int column = 1; column <= 3 && column <= values.size(); ++column)
            typeInto(rowField(table, row, column), values[column - 1], elsewhere);
    }
};
