// Matroska/WebM repair of real ffmpeg-made files, damaged as cards and cut-off
// recordings leave them, judged by ffprobe, ffmpeg and mkvinfo.
#include "tests/mkv/MkvTestUtil.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Damage { None, Truncate, ZeroCluster, ZeroAcross, Flip, ZeroFront };

struct Range { qint64 from, to; };

bool overlaps(qint64 a, qint64 b, const QList<Range>& damage)
{
    for (const Range& r : damage)
        if (a < r.to && r.from < b)
            return true;
    return false;
}

} // namespace

class TestMkvRepair : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void init() { ResetEngineState(); }

    void repairsDamagedFile_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("repaired");
        const struct { const char* name; const char* sample; } files[] = {
            {"mkv_h264_aac.mkv", "mkv_h264_aac_sample.mkv"},
            {"mkv_h264_aac_nocrc.mkv", nullptr},
            {"webm_vp8_vorbis.webm", "webm_vp8_vorbis_sample.webm"},
            {"webm_vp9_opus.webm", nullptr},
        };
        const struct { const char* tag; Damage d; } damages[] = {
            {"intact", Damage::None},          {"truncated", Damage::Truncate},
            {"zeroed cluster", Damage::ZeroCluster}, {"zeroed across two clusters", Damage::ZeroAcross},
            {"flipped bytes in blocks", Damage::Flip},
        };
        for (const auto& f : files) {
            for (const auto& d : damages)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f.name, d.tag)))
                    << QString(f.name) << int(d.d) << QString() << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 front zeroed").arg(f.name)))
                << QString(f.name) << int(Damage::ZeroFront) << QString() << false;
            if (f.sample)
                QTest::newRow(qPrintable(QStringLiteral("%1 front zeroed, with sample").arg(f.name)))
                    << QString(f.name) << int(Damage::ZeroFront) << QString(f.sample) << true;
        }
    }

    void repairsDamagedFile()
    {
        QFETCH(QString, fixture);
        QFETCH(int, damage);
        QFETCH(QString, sample);
        QFETCH(bool, repaired);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(fixture);
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(' ', '_').replace(',', ""));
        const QString path = fixtures::copyTo(fixtures::path(fixture), folder);
        const QByteArray original = mkvt::readFile(path);
        const QList<mkvt::ClusterSpan> spans = mkvt::clusters(original);
        QVERIFY(spans.size() >= 6);
        const mkvt::ClusterSpan& mid = spans[spans.size() / 2];

        QList<Range> damaged;
        switch (Damage(damage)) {
        case Damage::None:
            break;
        case Damage::Truncate: {
            const qint64 cut = original.size() * 55 / 100;
            QVERIFY(damage::truncateTo(path, quint64(cut)));
            damaged << Range{cut, std::numeric_limits<qint64>::max()};
            break;
        }
        case Damage::ZeroCluster:
            QVERIFY(damage::zeroRange(path, quint64(mid.start), quint64(mid.end - mid.start)));
            damaged << Range{mid.start, mid.end};
            break;
        case Damage::ZeroAcross: {
            const qint64 from = (mid.start + mid.end) / 2, to = mid.end + 2000;
            QVERIFY(damage::zeroRange(path, quint64(from), quint64(to - from)));
            damaged << Range{from, to};
            break;
        }
        case Damage::Flip: {
            const qint64 from = mid.headerEnd + 500, to = std::min(mid.end - 200, from + 20000);
            QVERIFY(damage::flipBytes(path, quint64(from), quint64(to - from), 30, 7));
            damaged << Range{from, to};
            break;
        }
        case Damage::ZeroFront: {
            const qint64 to = spans.first().headerEnd + 4000;
            QVERIFY(damage::zeroRange(path, 40, quint64(to - 40)));
            damaged << Range{40, to};
            break;
        }
        }

        const QString samplePath = sample.isEmpty() ? QString() : fixtures::path(sample);
        const RepairRun r = RunRepair({path}, samplePath, !samplePath.isEmpty());
        QVERIFY(r.finished);
        int n = 0;
        QCOMPARE(r.outcome(fixture, &n), repaired ? 1 : 0);
        QCOMPARE(n, 1);
        if (!repaired)
            return;

        const QString out = folder + QStringLiteral("/Repaired/") + fixture;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY2(probe.opened, qPrintable(probe.messages.join('\n')));
        QCOMPARE(probe.count("video"), 1);
        QCOMPARE(probe.count("audio"), 1);
        if (mkvt::mkvinfoAvailable()) {
            QString messages;
            QVERIFY2(mkvt::mkvinfoParses(out, nullptr, &messages), qPrintable(messages));
        }

        // A frame survives when its bytes and its cluster's header are untouched.
        int surviving = 0;
        for (const mkvt::Packet& k : mkvt::packets(fixtures::path(fixture))) {
            if (k.type != QLatin1String("video") || k.pos < 0)
                continue;
            const mkvt::ClusterSpan* home = nullptr;
            for (const mkvt::ClusterSpan& s : spans)
                if (s.start <= k.pos && k.pos < s.end)
                    home = &s;
            if (home && !overlaps(k.pos, k.pos + k.size, damaged) && !overlaps(home->start, home->headerEnd, damaged))
                ++surviving;
        }
        // Nor can a frame survive that a decoder no longer makes from the
        // damaged data itself (frames that lean on a damaged one).
        const media::DecodeResult damagedInput = media::decode(path);
        if (damagedInput.ran && damagedInput.frames() > 0)
            surviving = std::min(surviving, damagedInput.frames());
        const media::DecodeResult decoded = media::decode(out);
        QVERIFY(decoded.ran);
        QVERIFY2(decoded.frames() * 100 >= surviving * 95,
                 qPrintable(QStringLiteral("%1 frames decoded of %2 surviving").arg(decoded.frames()).arg(surviving)));
        if (Damage(damage) == Damage::None) {
            const media::DecodeResult before = media::decode(fixtures::path(fixture));
            QCOMPARE(media::identicalFrames(before, decoded), before.frames());
        }

        const double content = mkvt::contentDuration(mkvt::packets(out));
        QVERIFY(content > 0);
        QVERIFY2(qAbs(probe.duration - content) <= content * 0.05,
                 qPrintable(QStringLiteral("declared %1 s, content %2 s").arg(probe.duration).arg(content)));
    }
};

QTEST_GUILESS_MAIN(TestMkvRepair)
#include "tst_mkvrepair.moc"
