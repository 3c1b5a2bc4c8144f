// The default-loudspeaker dialog: the model list it offers (the placeholder,
// then the installed single loudspeakers), the missing model's line, and its
// modal run answered as a user would, through the hook and through the real
// event loop: OK takes only a real model, Cancel and closing choose none.
#include "tests/Systems/SpeakerDataFixture.h"

#include "Panels/QelDefaultLSInsert.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Installed single loudspeakers the dialog offers: their model files under
// their own prefixes.
QStringList installOffered(int count)
{
    const QelProductDefinition &d = def();
    const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QDir().mkpath(folder);
    QStringList names;
    for (const QString &name : d.List(QStringLiteral("individual"))) {
        const QelProductModel *m = d.Model(name);
        if (names.size() == count || !m || m->FilePrefix().isEmpty() || d.individualExclusionNames.contains(name) ||
            d.individualExclusionFileNames.contains(m->FilePrefix()))
            continue;
        QFile file(QDir(folder).filePath(m->FilePrefix() + QStringLiteral(".obj")));
        if (file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0)
            names << name;
    }
    return names;
}

void removeInstalled()
{
    QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).removeRecursively();
}

QComboBox *combo(QelDefaultLSInsert &d)
{
    return d.findChild<QComboBox *>(QStringLiteral("speakerModelComboBox"));
}

void click(QelDefaultLSInsert &d, const char *button)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

class TestDefaultLSInsert : public QObject
{
    Q_OBJECT

    QStringList offered;

private slots:
    void init() { offered = installOffered(3); }
    void cleanup()
    {
        QelDefaultLSInsert::SetRunHook({});
        removeInstalled();
    }

    void offersTheInstalledModels()
    {
        QCOMPARE(offered.size(), 3);
        QelDefaultLSInsert dialog;
        QStringList entries;
        for (int i = 0; i < combo(dialog)->count(); ++i)
            entries << combo(dialog)->itemText(i);
        QCOMPARE(entries.first(), QStringLiteral("Select Loudspeaker"));
        QCOMPARE(QSet<QString>(entries.begin() + 1, entries.end()), QSet<QString>(offered.begin(), offered.end()));
        QCOMPARE(dialog.ModelCount(), 4);
        QCOMPARE(combo(dialog)->currentIndex(), 1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Default Loudspeaker"));

        dialog.SetLSName(QStringLiteral("KX Nowhere"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("missingTextLabel"))->text(),
                 QStringLiteral("Loudspeaker model 'KX Nowhere' not found."));
        dialog.SelectModel(0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString shot = QDir(QString::fromLocal8Bit(qgetenv("KELD_TEST_HOME"))).filePath("default-ls-insert.png");
        QVERIFY(dialog.grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }

    void nothingInstalledOffersOnlyThePlaceholder()
    {
        removeInstalled();
        QelDefaultLSInsert dialog;
        QCOMPARE(dialog.ModelCount(), 1);
        QCOMPARE(combo(dialog)->itemText(0), QStringLiteral("Select Loudspeaker"));
    }

    void answeredThroughTheHook_data()
    {
        QTest::addColumn<QString>("steps");  // p: placeholder, m: a model, o: OK, c: Cancel, x: close
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("model, OK") << "mo" << 1 << true;
        QTest::newRow("placeholder, OK stays open, then Cancel") << "poc" << 0 << false;
        QTest::newRow("placeholder, OK, model, OK") << "pomo" << 1 << true;
        QTest::newRow("model, Cancel") << "mc" << 0 << false;
        QTest::newRow("model, closed") << "mx" << 0 << false;
    }
    void answeredThroughTheHook()
    {
        QFETCH(QString, steps);
        QFETCH(int, result);
        QFETCH(bool, chosen);
        QelDefaultLSInsert dialog;
        const QString model = offered.value(1);
        QList<bool> visibleAfterOk;
        QelDefaultLSInsert::SetRunHook([&](QelDefaultLSInsert &d) {
            for (QChar step : steps) {
                if (step == 'p')
                    combo(d)->setCurrentIndex(0);
                else if (step == 'm')
                    combo(d)->setCurrentIndex(combo(d)->findText(model));
                else if (step == 'o')
                    click(d, "okButton"), visibleAfterOk << d.isVisible();
                else if (step == 'c')
                    click(d, "cancelButton");
                else
                    d.close();
            }
        });
        dialog.SetLSName(QStringLiteral("KX Nowhere"));
        QCOMPARE(dialog.Run(), result);
        QCOMPARE(dialog.GetChosenModelName(), chosen ? model : QString());
        QVERIFY(!dialog.isVisible());
        // OK on the placeholder leaves the dialog open.
        if (steps.startsWith(QLatin1String("po")))
            QCOMPARE(visibleAfterOk.first(), true);
    }

    void answeredInTheRealEventLoop()
    {
        QelDefaultLSInsert dialog;
        const QString model = offered.value(2);
        QTimer::singleShot(0, &dialog, [&]() {
            combo(dialog)->setCurrentIndex(combo(dialog)->findText(model));
            click(dialog, "okButton");
        });
        QCOMPARE(dialog.Run(), 1);
        QCOMPARE(dialog.GetChosenModelName(), model);

        // A second run, cancelled: nothing chosen, and the dialog is still there.
        QTimer::singleShot(0, &dialog, [&]() { click(dialog, "cancelButton"); });
        QCOMPARE(dialog.Run(), 0);
        QVERIFY(dialog.GetChosenModelName().isEmpty());
    }
};

QTEST_MAIN(TestDefaultLSInsert)
#include "tst_default_ls_insert.moc"
