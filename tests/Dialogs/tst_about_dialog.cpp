#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelBuildVersion.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelAboutKELD3D.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

// The About box: opened from the Help menu, the same dialog every time,
// fixed in size and application-modal, moved by a left-button drag of its
// body, hidden (never destroyed) by closing.
class TestAboutDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QelAboutKELD3D *openFromMenu()
    {
        f->ui()->actionAbout_KELD_3D->trigger();
        QelAboutKELD3D *dialog = f->window->aboutDialog;
        if (dialog && QTest::qWaitForWindowExposed(dialog))
            return dialog;
        return nullptr;
    }

private slots:
    // One main window for the program; every case starts where a freshly
    // built one starts it (InventoryWindow::StartNextCase), with no About dialog
    // yet: the one a case opened goes as the main window lets it go, and
    // the window's accessor makes a new one when the menu next asks.
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }
    void init()
    {
        QelHomePage *window = f->window.get();
        if (window->aboutDialog) {
            window->aboutDialog->hide();
            delete window->aboutDialog;
            window->aboutDialog = nullptr;
        }
        f->StartNextCase();
    }

    void menuShowsTheOneDialogWithItsTitleAndTexts()
    {
        QelAboutKELD3D *dialog = openFromMenu();
        QVERIFY(dialog);
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->windowTitle(),
                 QStringLiteral("Release Version:") + QelUISettings::GetInstance()->GetDetailedVersionString());
        // The version --version prints, which names the commit.
        QVERIFY2(dialog->windowTitle().startsWith(QStringLiteral("Release Version:KELD 3D Version %1 Build ")
                                                      .arg(QelBuildVersion::Version())),
                 qPrintable(dialog->windowTitle()));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // A fixed size: the form's, grown where this platform's fonts make
        // the layout ask for more (no control clipped).
        const QSize fixed = QSize(717, 428).expandedTo(dialog->minimumSizeHint());
        QVERIFY(fixed.width() - 717 < 40 && fixed.height() - 428 < 40);
        QCOMPARE(dialog->minimumSize(), fixed);
        QCOMPARE(dialog->maximumSize(), fixed);
        QCOMPARE(dialog->size(), fixed);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        auto *tagLine = dialog->findChild<QLabel *>(QStringLiteral("label_3"));
        QVERIFY(tagLine);
        QCOMPARE(tagLine->text(), QStringLiteral("System Design and Prediction Tool"));
        auto *notice = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(notice && notice->isReadOnly());
        QCOMPARE(notice->toPlainText(), QelAboutKELD3D::LegalNotice());
        // Three paragraphs, each introduced by a line break.
        QCOMPARE(QelAboutKELD3D::LegalNotice().count(QLatin1Char('\n')), 3);
        QVERIFY(QelAboutKELD3D::LegalNotice().startsWith(QLatin1Char('\n')));
        auto *rights = dialog->findChild<QLabel *>(QStringLiteral("label_4"));
        QVERIFY(rights);
        QVERIFY(rights->text().contains(QString::number(QDate::currentDate().year())));
        auto *logo = dialog->findChild<QPushButton *>(QStringLiteral("Keld3DLogo"));
        QVERIFY(logo && !logo->icon().isNull());
        QCOMPARE(logo->iconSize(), QSize(120, 40));
        f->Screenshot(dialog, QStringLiteral("about_dialog.png"));
    }

    void closingHidesAndTheMenuShowsTheSameDialogAgain()
    {
        QPointer<QelAboutKELD3D> dialog = openFromMenu();
        QVERIFY(dialog);
        const QString title = dialog->windowTitle();
        QVERIFY(dialog->close() == false);
        QVERIFY(!dialog.isNull());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(openFromMenu(), dialog.data());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), title);
    }

    void aLeftDragMovesTheDialogOneForOne_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(37, 21);
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
    }

    void aLeftDragMovesTheDialogOneForOne()
    {
        QFETCH(int, button);
        QFETCH(QPoint, moved);
        QelAboutKELD3D *dialog = openFromMenu();
        QVERIFY(dialog);
        // The body: the tag line lets presses through to the dialog.
        QWidget *body = dialog->findChild<QLabel *>(QStringLiteral("label_3"));
        QVERIFY(body);
        const QPoint start = dialog->pos();
        const QPoint pressAt = body->mapTo(dialog, QPoint(10, 5));
        QTest::mousePress(body, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 5));
        QCOMPARE(dialog->IsDragging(), button == Qt::LeftButton);
        if (dialog->IsDragging())
            QCOMPARE(dialog->PressPosition(), pressAt);
        const QPoint to = pressAt + QPoint(37, 21);
        // Moves reach the dialog as the window system hands them over.
        QMouseEvent drag(QEvent::MouseMove, to, dialog->mapToGlobal(to), Qt::NoButton, Qt::MouseButton(button),
                         Qt::NoModifier);
        QApplication::sendEvent(dialog, &drag);
        QCOMPARE(dialog->pos(), start + moved);
        QTest::mouseRelease(dialog, Qt::MouseButton(button), Qt::NoModifier, to - moved);
        QVERIFY(!dialog->IsDragging());
        QCOMPARE(dialog->PressPosition(), QPoint(0, 0));
        // Moves after the release leave the dialog where it is.
        const QPoint placed = dialog->pos();
        QMouseEvent after(QEvent::MouseMove, to + QPoint(50, 50), dialog->mapToGlobal(to + QPoint(50, 50)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dialog, &after);
        QCOMPARE(dialog->pos(), placed);
    }
};

QTEST_MAIN(TestAboutDialog)
#include "tst_about_dialog.moc"
