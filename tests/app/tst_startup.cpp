// The program's start: one instance per user, a stale lock does not block,
// and the window fades in.
#include "TestEnvironment.h"
#include "app/VideoRepairWindow.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>

namespace {

const char* const Warning = "Can't start more than one instance of the application.";

// Starts the program and waits until it reports that it holds the lock.
bool StartFirst(QProcess& process)
{
    process.setProgram(QStringLiteral(VR_APP_PATH));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    QByteArray err;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        err += process.readAllStandardError();
        if (err.contains("Application started successfully."))
            return true;
    }
    return false;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
public:
    explicit TestStartup(TestEnvironment&) {}

private slots:
    void initTestCase() { InitImageResources(); }

    void secondInstanceExitsAndStaleLockIsTakenOver()
    {
        QProcess first;
        QVERIFY(StartFirst(first));

        QProcess second;
        second.start(QStringLiteral(VR_APP_PATH), {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(err.contains(Warning), err.constData());
        QVERIFY(!err.contains("Application started successfully."));
        QCOMPARE(first.state(), QProcess::Running);

        // A crashed owner leaves its lock file behind; it must not block.
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QProcess third;
        QVERIFY(StartFirst(third));
        third.kill();
        QVERIFY(third.waitForFinished(10000));
    }

    void lockInProcess()
    {
        platform::SingleInstanceLock a(QStringLiteral("test-lock-key"));
        QVERIFY(a.tryAcquire());
        QVERIFY(a.tryAcquire()); // holding it already
        platform::SingleInstanceLock b(QStringLiteral("test-lock-key"));
        QVERIFY(!b.tryAcquire());
        QVERIFY(QFile::exists(a.lockPath()));
    }

    void geometryStoredOnResize()
    {
        SetLanguageFlags(0);
        VideoRepairWindow window;
        QSettings settings(QStringLiteral("Korvane"), QStringLiteral("KorvaneOstradeVideoRepair"));
        settings.remove(QStringLiteral("geometry"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSettings after(QStringLiteral("Korvane"), QStringLiteral("KorvaneOstradeVideoRepair"));
        QVERIFY(!after.value(QStringLiteral("geometry")).toByteArray().isEmpty());
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
    }

    void fadeIn()
    {
        SetLanguageFlags(0);
        VideoRepairWindow window;
        window.StartFadeIn();
        QVERIFY(window.FadeTimer);
        QCOMPARE(window.FadeTimer->interval(), 30);
        QCOMPARE(window.windowOpacity(), 0.0);
        QPointer<QTimer> timer = window.FadeTimer;
        float expected = 0;
        for (int tick = 0; tick < 10; ++tick) {
            QVERIFY(window.FadeTimer);
            window.OnTimerSlot();
            // The toolkit keeps the opacity in 1/255 steps.
            if (tick < 9)
                QVERIFY(qAbs(window.windowOpacity() - expected) <= 1.0 / 255);
            expected += 0.1f;
        }
        QCOMPARE(window.windowOpacity(), 1.0);
        QVERIFY(!window.FadeTimer);
        QVERIFY(timer.isNull());
        QCOMPARE(window.FadeOpacity, 1.0f);
    }
};

VR_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
