// The damage users' files come with, on a fixture of every family: zeroed
// ranges across the media, random bytes inserted in the middle, the front of
// the file missing. A file reported repaired never plays less than the
// damaged file did.
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QTemporaryDir>
#include <QtTest>

class TestDamageKinds : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    // Every row starts from ResetEngineState(), so no engine state carries over between rows.
    void init() { ResetEngineState(); }

    void neverWorseThanTheDamagedFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("kind");
        const char* const files[] = {
            "mp4_h264_aac.mp4", "mp4_h264_aacst_faststart.mp4", "mov_h264_aacst.mov", "avi_mpeg4_mp3.avi",
            "wmv_wmv2_wma2.wmv", "flv_h264_aac.flv",             "flv_flv1_mp3.flv",   "mts_h264_ac3.MTS",
            "mkv_h264_aac.mkv", "webm_vp8_vorbis.webm",         "mpg_mpeg1_mp2.mpg",  "mpeg_mpeg2_mp2.mpeg",
        };
        // Twelve fixtures times three kinds of damage gives 36 rows, each named "fixture: kind".
        for (const char* f : files)
            for (const char* kind : {"8 zeroed 32 KiB ranges", "100 KiB inserted in the middle", "first 10% missing"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(f, kind))) << QString(f) << QString(kind);
    }
    void neverWorseThanTheDamagedFile()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, kind);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg is not installed");
        REQUIRE_FIXTURES(fixture);
        // Each row gets its own folder, named from a hash of its data tag, so rows never share a
        // Repaired output folder. A missing tag falls back to the folder "0".
        const QString folder = tmp.filePath(QString::number(QTest::currentDataTag() ? qHash(QString(QTest::currentDataTag())) : 0));
        const QString p = fixtures::copyTo(fixtures::path(fixture), folder);
        const quint64 size = damage::fileSize(p);
        if (kind.startsWith("8 zeroed")) {
            for (int i = 0; i < 8; ++i)
                QVERIFY(damage::zeroRange(p, size * quint64(i + 1) / 9, 32 * 1024));
        } else if (kind.startsWith("100 KiB")) {
            // 100 KiB of bytes from seed 17 are inserted at the midpoint, which shifts everything
            // after it.
            QVERIFY(damage::insertBytes(p, size / 2, 100 * 1024, 17));
        } else {
            // The first tenth is removed; for a 1,000,000-byte file that is 100,000 bytes.
            QVERIFY(damage::cutRange(p, 0, size / 10));
        }
        // The undamaged decode is cached per fixture across rows, so the three damage kinds of one
        // fixture decode the original only once.
        static QHash<QString, media::DecodeResult> originals;
        if (!originals.contains(fixture))
            originals.insert(fixture, media::decode(fixtures::path(fixture)));
        const media::DecodeResult original = originals.value(fixture);
        const media::DecodeResult before = media::decode(p);
        const QString name = QFileInfo(p).fileName();
        const RepairRun r = RunRepair({p});
        QVERIFY(r.finished);
        int count = 0;
        const int outcome = r.outcome(name, &count);
        // The run must report exactly one outcome for the file.
        QCOMPARE(count, 1);
        const QString out = folder + "/Repaired/" + name;
        // The output is decoded only when the outcome is 1; any other outcome compares as zero
        // pictures.
        const media::DecodeResult after = outcome == 1 ? media::decode(out) : media::DecodeResult();
        // Pictures are counted when they are the undamaged file's own: a
        // damaged file's concealed pictures are not pictures a user keeps.
        const int kept = media::identicalFrames(original, before);
        const int repaired = outcome == 1 ? media::identicalFrames(original, after) : 0;
        qInfo("damaged file %d pictures (%d intact), outcome %d, output %d pictures (%d intact)", before.frames(), kept,
              outcome, after.frames(), repaired);
        // Only a file reported repaired is checked. Other outcomes pass, since nothing was claimed
        // for them.
        if (outcome == 1) {
            QVERIFY2(after.frames() > 0, "reported repaired, but no picture decodes");
            QVERIFY2(repaired >= kept, qPrintable(QStringLiteral("%1 intact pictures from the output, %2 from the damaged file")
                                                      .arg(repaired)
                                                      .arg(kept)));
        }
    }
};

QTEST_GUILESS_MAIN(TestDamageKinds)
#include "tst_damagekinds.moc"
