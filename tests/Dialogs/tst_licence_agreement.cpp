#include "tests/MainWindow/InventoryWindow.h"

#include "Dialogs/QelLicenseAgreement.h"

#include <QAction>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include <memory>

// The licence agreement: opened from the Help menu, the same read-only
// window every time, application-modal, closed by hiding it, and opened
// again where it was scrolled; moved by a left-button drag of its frame.
class TestLicenceAgreement : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;

    QelLicenseAgreement *openFromMenu()
    {
        QAction *entry = f->window->findChild<QAction *>(QStringLiteral("actionEULA"));
        if (!entry || entry->text() != QStringLiteral("End User License Agreement"))
            return nullptr;
        entry->trigger();
        QelLicenseAgreement *viewer = f->window->licenceAgreement;
        if (viewer && QTest::qWaitForWindowExposed(viewer))
            return viewer;
        return nullptr;
    }
    static QTextEdit *Text(QWidget *viewer)
    {
        return viewer->findChild<QTextEdit *>(QStringLiteral("licenseAgreementTextEdit"));
    }

private slots:
    // One main window for the program; every case starts where a freshly
    // built one starts it (InventoryWindow::StartNextCase), with no licence agreement viewer
    // yet: the one a case opened goes as the main window lets it go, and
    // the window's accessor makes a new one when the menu next asks.
    void initTestCase() { f.reset(new InventoryWindow); }
    void cleanupTestCase() { f.reset(); }
    void init()
    {
        QelHomePage *window = f->window.get();
        if (window->licenceAgreement) {
            window->licenceAgreement->hide();
            delete window->licenceAgreement;
            window->licenceAgreement = nullptr;
        }
        f->StartNextCase();
    }

    void menuShowsTheAgreement()
    {
        // Made when the menu first asks for it.
        QVERIFY(!f->window->licenceAgreement);
        QelLicenseAgreement *viewer = openFromMenu();
        QVERIFY(viewer);
        QVERIFY(!viewer->parent());
        QCOMPARE(viewer->objectName(), QStringLiteral("QelLicenseAgreement"));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("KELD 3D End User License Agreement"));
        QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
        QCOMPARE(viewer->minimumSize(), QSize(717, 410));
        QCOMPARE(viewer->maximumSize(), QSize(720, 410));
        QVERIFY(viewer->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(viewer->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(viewer->windowFlags() & Qt::WindowMaximizeButtonHint));
        QTextEdit *text = Text(viewer);
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QVERIFY(!text->isUndoRedoEnabled());
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The document: title block, introduction, the headed sections in
        // their order with the warning between access and warranty, and the
        // notices and contact at the end.
        const QString plain = text->toPlainText();
        QVERIFY(plain.startsWith(QStringLiteral("End User License Agreement\nKELD 3D\n")));
        const QStringList order{QStringLiteral("Intellectual Property Rights"), QStringLiteral("Permitted Uses"),
                                QStringLiteral("Restrictions"), QStringLiteral("Access"),
                                QStringLiteral("NEVER FLY A LOUDSPEAKER SYSTEM"), QStringLiteral("Limited Warranty"),
                                QStringLiteral("Exclusive Remedy"), QStringLiteral("Limitation of Liability"),
                                QStringLiteral("Ending of the Licence"), QStringLiteral("Export Control"),
                                QStringLiteral("Government Restricted Rights"),
                                QStringLiteral("Governing Law and Venue"), QStringLiteral("General Provisions"),
                                QStringLiteral("Trademarks and Ownership"), QStringLiteral("Contact")};
        int at = 0;
        for (const QString &heading : order) {
            const int found = plain.indexOf(heading, at);
            QVERIFY2(found > at, qPrintable(heading));
            at = found;
        }
        // The document is long enough to scroll, and the slim bar is there.
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QVERIFY(text->verticalScrollBar()->isVisible());
        QCOMPARE(text->verticalScrollBar()->width(), 7);
        f->Screenshot(viewer, QStringLiteral("licence_agreement.png"));
        // The main window takes no input while the viewer is open.
        QCOMPARE(QApplication::activeModalWidget(), viewer);
    }

    void typingChangesNothing()
    {
        QelLicenseAgreement *viewer = openFromMenu();
        QVERIFY(viewer);
        QTextEdit *text = Text(viewer);
        const QString before = text->toHtml();
        text->setFocus();
        QTest::keyClicks(text->viewport(), QStringLiteral("changed"));
        QTest::keyClick(text->viewport(), Qt::Key_Delete);
        QTest::keyClick(text->viewport(), Qt::Key_Backspace);
        QTest::keyClick(text->viewport(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toHtml(), before);
    }

    void closingHidesAndReopensWhereScrolled()
    {
        QPointer<QelLicenseAgreement> viewer = openFromMenu();
        QVERIFY(viewer);
        QTextEdit *text = Text(viewer);
        QScrollBar *bar = text->verticalScrollBar();
        // Scroll as a user does, with the wheel over the text.
        const QPoint middle = text->viewport()->rect().center();
        QWheelEvent wheel(middle, text->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(text->viewport(), &wheel);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        QVERIFY(!viewer->close());
        QVERIFY(!viewer.isNull());
        QVERIFY(!viewer->isVisible());
        QVERIFY(f->window->isVisible());
        QCOMPARE(openFromMenu(), viewer.data());
        QCOMPARE(bar->value(), scrolled);
    }

    void aLeftDragMovesTheViewer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(33, 17);
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
    }

    void aLeftDragMovesTheViewer()
    {
        QFETCH(int, button);
        QFETCH(QPoint, moved);
        QelLicenseAgreement *viewer = openFromMenu();
        QVERIFY(viewer);
        const QPoint start = viewer->pos();
        // The frame round the text: presses there reach the window.
        QWidget *frame = viewer->findChild<QWidget *>(QStringLiteral("widget_2"));
        QVERIFY(frame);
        const QPoint pressAt = frame->mapTo(viewer, QPoint(3, 3));
        QTest::mousePress(frame, Qt::MouseButton(button), Qt::NoModifier, QPoint(3, 3));
        const QPoint to = pressAt + QPoint(33, 17);
        QMouseEvent drag(QEvent::MouseMove, to, viewer->mapToGlobal(to), Qt::NoButton, Qt::MouseButton(button),
                         Qt::NoModifier);
        QApplication::sendEvent(viewer, &drag);
        QCOMPARE(viewer->pos(), start + moved);
        QTest::mouseRelease(viewer, Qt::MouseButton(button), Qt::NoModifier, to - moved);
        const QPoint placed = viewer->pos();
        QMouseEvent after(QEvent::MouseMove, to + QPoint(50, 50), viewer->mapToGlobal(to + QPoint(50, 50)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewer, &after);
        QCOMPARE(viewer->pos(), placed);
    }
};

QTEST_MAIN(TestLicenceAgreement)
#include "tst_licence_agreement.moc"
