// Test helpers for driving a panel as a user does: committing a typed value,
// one Tab key, counting a signal's receivers, and saving a picture of a
// widget for a person to look at.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

// QObject::receivers is protected; a member pointer named through a derived
// class reaches it on any object.
struct ReceiverCount : QObject
{
    static int Of(const QObject *sender, const QByteArray &signal)
    {
        return (sender->*(&ReceiverCount::receivers))(signal.constData());
    }
};

// Types text into the field and commits it with Return.
inline void CommitTyped(QAbstractSpinBox *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Types text into a line edit or a spin box that takes the keyboard focus,
// over its whole text, and leaves the edit open (no Return): the field
// commits it only when it loses the focus.
inline void TypeLeftOpen(QWidget *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    QVERIFY(field->hasFocus());
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        edit = field->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(field, text);
}

// One Tab key: the press (with its shortcut override) goes to the focus
// widget, the release to wherever the focus is then.
inline void PressTabKey()
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

// Inside the test's own home (or the temporary folder), under screenshots/.
inline void SaveWidgetPicture(QWidget *widget, const QString &name)
{
    QString home = qEnvironmentVariable("KELD_TEST_HOME");
    if (home.isEmpty())
        home = QDir::tempPath();
    const QString folder = QDir(home).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
