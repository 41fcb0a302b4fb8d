// FLV repair on small hand-made files: where the recording starts, the
// duration, the size limit, the metadata taken over, the signals and the
// failures.
#include "engine/RepairLog.h"
#include "tests/flv/FlvTestKit.h"
#include "tests/support/EngineRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace flvkit;

namespace {

// Collects one repair's run, its paths and the parsed output. `meta` is filled only when the
// output starts with a script tag, and `outcome` stays −1 when no outcome signal was seen.
struct Result
{
    RepairRun run;
    QString source;
    QString output;
    QByteArray outBytes;
    Parsed parsed;
    Metadata meta;
    int outcome = -1;
};

// A tag list in words: "a" audio, "vXX" video with first data byte 0xXX.
void buildSequence(Builder& b, const QString& words)
{
    // Timestamps start at 0 and advance 40 per word; audio tags carry 400 data bytes and video
    // tags 1200.
    quint32 ts = 0;
    for (const QString& w : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w == QLatin1String("a"))
            b.audio(ts, 400);
        else {
            // "vXX:YY" also sets the second data byte (the AVC packet type).
            QByteArray d = filler(1200);
            // The two hex digits after v set the first data byte, and for v17:01 the two digits
            // after the colon set the second byte to 0x01.
            d[0] = char(w.mid(1, 2).toUInt(nullptr, 16));
            if (w.size() > 3)
                d[1] = char(w.mid(4, 2).toUInt(nullptr, 16));
            b.tag(9, ts, d);
        }
        ts += 40;
    }
}

} // namespace

// Each call to `repair` gets a fresh folder caseN through `serial`, so outputs and logs of
// different cases never mix.
class TestFlvEdgeCases : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    // Writes `content` as the source, runs it alone and reads back Repaired/`name`. The metadata
    // is read only when the output parses and its first tag is a script tag (type 18).
    Result repair(const QByteArray& content, const std::function<void(ThreadVideoRepair&)>& hook = {},
                  const QString& name = QStringLiteral("clip.flv"))
    {
        Result r;
        const QString folder = tmp.filePath(QStringLiteral("case%1").arg(++serial));
        QDir().mkpath(folder);
        r.source = folder + QLatin1Char('/') + name;
        writeFile(r.source, content);
        r.run = RunRepair({r.source}, QString(), false, 120000, hook);
        r.outcome = r.run.outcome(name);
        r.output = folder + QStringLiteral("/Repaired/") + name;
        r.outBytes = readFile(r.output);
        r.parsed = parse(r.outBytes);
        if (r.parsed.ok && !r.parsed.tags.isEmpty() && r.parsed.tags.first().type == 18)
            r.meta = readMetadata(tagData(r.outBytes, r.parsed.tags.first()));
        return r;
    }

    // The data of every media tag of the output after the script tag.
    static QList<QByteArray> mediaTags(const Result& r)
    {
        QList<QByteArray> out;
        // Starts at index 1 because the output's first tag is its script tag. Each entry is the
        // whole tag, header through trailing size.
        for (int i = 1; i < r.parsed.tags.size(); ++i)
            out << r.outBytes.mid(qsizetype(r.parsed.tags[i].position), qsizetype(r.parsed.tags[i].end() - r.parsed.tags[i].position));
        return out;
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    // Engine state is global and must be reset between slots.
    void init() { ResetEngineState(); }

    // `firstKept` counts every tag, audio included: in the first row index 5 is v17, and the audio
    // at 0, 2 and 4 before it is kept too. By these rows, frame types 1, 4, 5 and 7 start the
    // recording and 0, 2, 3 and 9 do not.
    void recordingStartsAtTheFirstKeyFrame_data()
    {
        QTest::addColumn<QString>("tags");
        // Index of the first picture copied, -1: the file fails. The sound
        // before it plays without pictures and is copied too.
        QTest::addColumn<int>("firstKept");
        QTest::newRow("inter frames before the key frame are dropped, the sound kept") << "a v27 a v27 a v17 a v27 a" << 5;
        QTest::newRow("0x27 never starts the recording") << "a v27 a v27 v27 a" << -1;
        QTest::newRow("0x17 at the start") << "v17 a v27 a" << 0;
        QTest::newRow("frame type 1 of another codec") << "a v12 a v22" << 1;
        QTest::newRow("frame type 4") << "v27 v47 a" << 1;
        QTest::newRow("frame type 5") << "v57 a" << 0;
        QTest::newRow("frame type 7") << "a v77 a" << 1;
        QTest::newRow("disposable inter frame 0x37") << "v37 a a" << -1;
        QTest::newRow("frame type 0") << "v07 a a" << -1;
        QTest::newRow("extended header 0x97") << "v97 a a" << -1;
        QTest::newRow("audio only") << "a a a a" << -1;
        QTest::newRow("an AVC sequence header is no picture") << "v17:00 a a" << -1;
        QTest::newRow("AVC pictures after the sequence header") << "a v17:00 a v17:01 v27:01" << 1;
    }

    void recordingStartsAtTheFirstKeyFrame()
    {
        QFETCH(QString, tags);
        QFETCH(int, firstKept);
        Builder b;
        buildSequence(b, tags);
        // The padding keeps every file at 20000 bytes, above the size limit that `sizeLimit`
        // shows.
        b.padTo(20000, 1000);
        const Result r = repair(b.bytes());
        QVERIFY(r.run.finished);
        if (firstKept < 0) {
            QCOMPARE(r.outcome, 0);
            QVERIFY2(!QFileInfo::exists(r.output), "no output for a file without a key frame");
            return;
        }
        QCOMPARE(r.outcome, 1);
        QVERIFY2(r.parsed.ok, qPrintable(r.parsed.error));
        const Parsed in = parse(b.bytes());
        QList<QByteArray> expected;
        QStringList logLines;
        for (int i = 0; i < in.tags.size(); ++i) {
            const Tag& t = in.tags[i];
            // Tags before the first kept picture are dropped unless they are audio (type 8).
            if (i < firstKept && t.type != 8)
                continue;
            expected << b.bytes().mid(qsizetype(t.position), qsizetype(t.end() - t.position));
            // The logged size leaves out the trailing size field: a first tag at 13 with 400 data
            // bytes logs 13 411.
            logLines << QStringLiteral("%1 %2").arg(t.position).arg(t.dataSize + 11);
        }
        QCOMPARE(mediaTags(r), expected);
        // The working log names every copied tag by position and size.
        RepairLogReader log(QFileInfo(r.output).absolutePath() + QStringLiteral("/logFile.txt"));
        QStringList seen;
        RepairLogEntry e;
        while (log.next(e))
            seen << e.text;
        QCOMPARE(seen, logLines);
    }

    // With 25 frames per second, 61000 − 1000 ms is 60 s plus one frame of 1/25 s, giving 60.04.
    // In the 24-bit row, 16778216 exceeds 0xFFFFFF (16777215) and so needs the extension byte, and
    // the span is 1216 ms. In the damaged row the stray 0x7F000000 is passed over, giving 200 ms
    // plus 40 ms, 0.24 s.
    void duration_data()
    {
        QTest::addColumn<QList<quint32>>("timestamps"); // of the video tags, the first a key frame
        QTest::addColumn<double>("frameRate");           // in the damaged file's metadata, 0: none
        QTest::addColumn<double>("seconds");
        QTest::newRow("1000 and 61000") << QList<quint32>{1000, 61000} << 0.0 << 60.0;
        QTest::newRow("1000 and 61000, 25 frames per second") << QList<quint32>{1000, 61000} << 25.0 << 60.04;
        QList<quint32> every40;
        for (quint32 t = 1000; t <= 61000; t += 40)
            every40 << t;
        QTest::newRow("1000 to 61000 every 40 ms") << every40 << 0.0 << 60.04;
        QTest::newRow("10.08 seconds is not 10") << QList<quint32>{0, 40, 10040} << 0.0 << 10.08;
        QTest::newRow("a gap is not a frame") << QList<quint32>{0, 40, 80, 5080} << 0.0 << 5.12;
        QTest::newRow("five hours, extension byte") << QList<quint32>{0, 18000000} << 25.0 << 18000.04;
        QTest::newRow("across the 24-bit limit") << QList<quint32>{16777000, 16778216} << 0.0 << 1.216;
        QTest::newRow("one recorded tag") << QList<quint32>{5000} << 25.0 << 0.04;
        QTest::newRow("one recorded tag, no frame rate") << QList<quint32>{5000} << 0.0 << 0.0;
        QTest::newRow("last before the first") << QList<quint32>{5000, 7000, 3000} << 0.0 << 4.0;
        QTest::newRow("one damaged timestamp between")
            << QList<quint32>{0, 40, 80, 0x7F000000, 160, 200} << 0.0 << 0.24;
        QTest::newRow("frame rate not a number") << QList<quint32>{1000, 61000} << double(NAN) << 60.0;
    }

    void duration()
    {
        QFETCH(QList<quint32>, timestamps);
        QFETCH(double, frameRate);
        QFETCH(double, seconds);
        Builder b;
        // A metadata tag is written only for a non-zero frame rate; NaN differs from 0, so the NaN
        // row gets one, yet its duration carries no added frame.
        if (frameRate != 0)
            b.tag(18, 0, onMetaData({{"width", 320}, {"framerate", frameRate}}));
        bool first = true;
        for (quint32 ts : timestamps) {
            b.video(ts, first ? 0x17 : 0x27, 300);
            first = false;
        }
        // Padding that the walk passes over: a script tag is never recorded.
        b.tag(18, 0, filler(int(20000 - b.size())));
        const Result r = repair(b.bytes());
        QCOMPARE(r.outcome, 1);
        QVERIFY2(r.meta.ok, qPrintable(r.meta.error));
        // Compares within 1e-9 instead of exactly, since the durations are fractions of seconds in
        // doubles.
        QVERIFY2(std::fabs(r.meta.numbers.value("duration") - seconds) < 1e-9,
                 qPrintable(QString::number(r.meta.numbers.value("duration"), 'f', 6)));
        QCOMPARE(r.meta.numbers.value("starttime"), 0.0);
    }

    // 15000 bytes or fewer is not repaired and 15001 is, so the limit lies between those two
    // sizes.
    void sizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("repaired");
        QTest::newRow("14999 bytes") << 14999 << false;
        QTest::newRow("15000 bytes") << 15000 << false;
        QTest::newRow("15001 bytes") << 15001 << true;
        QTest::newRow("15002 bytes") << 15002 << true;
    }

    void sizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, repaired);
        Builder b;
        b.video(0, 0x17, 2000);
        b.audio(0, 1000);
        // `padTo` makes the file exactly `size` bytes, which the next line confirms.
        b.padTo(quint64(size), 40);
        QCOMPARE(b.size(), quint64(size));
        const Result r = repair(b.bytes());
        int count = 0;
        QCOMPARE(r.run.outcome("clip.flv", &count), repaired ? 1 : 0);
        QCOMPARE(count, 1);
        QCOMPARE(QFileInfo::exists(r.output), repaired);
        if (repaired)
            QCOMPARE(r.parsed.tags.size(), 4);
    }

    // `values` lines up with `keys` from index 2, width onward. audiosamplerate is not in
    // `allKeys`, so it is not taken over.
    void metadata_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<double>>("values"); // of width .. audiocodecid
        const QStringList shortKeys = {"duration", "starttime"};
        const QStringList allKeys = {"duration", "starttime", "width", "height", "videodatarate", "framerate",
                                     "videocodecid", "audiodatarate", "audiocodecid"};
        const QList<QPair<QString, double>> full = {
            {"duration", 99}, {"width", 640}, {"height", 360}, {"videodatarate", 1200.5}, {"framerate", 29.97},
            {"videocodecid", 7}, {"audiodatarate", 128}, {"audiosamplerate", 44100}, {"audiocodecid", 10}};
        // Leaves out duration and audiosamplerate, which the output does not copy from the source.
        const QList<double> fullValues = {640, 360, 1200.5, 29.97, 7, 128, 10};
        auto media = [](Builder& b) {
            b.video(0, 0x17, 3000);
            b.audio(0, 500);
            b.video(40, 0x27, 3000);
        };
        {
            Builder b;
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("no script tag") << b.bytes() << shortKeys << QList<double>{};
        }
        {
            Builder b;
            b.tag(18, 0, onMetaData(full));
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("every key") << b.bytes() << allKeys << fullValues;
        }
        {
            Builder b;
            QList<QPair<QString, double>> noRate = full;
            // Index 4 is framerate. The key still appears in the output, and its value at `v[3]`
            // becomes 0.
            noRate.removeAt(4);
            b.tag(18, 0, onMetaData(noRate));
            media(b);
            b.padTo(20000, 80);
            QList<double> v = fullValues;
            v[3] = 0;
            QTest::newRow("no framerate") << b.bytes() << allKeys << v;
        }
        {
            Builder b;
            // width and videocodecid have string values, so both come out as 0.
            b.tag(18, 0, onMetaData({{"height", 360}, {"framerate", 25}}, {"width", "videocodecid"}));
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("strings are not numbers") << b.bytes() << allKeys << QList<double>{0, 360, 0, 25, 0, 0, 0};
        }
        {
            Builder b;
            b.tag(18, 0, onMetaData({{"width", 640}}));
            // An AMF "height" entry just past the script tag's own data.
            QByteArray lure = onMetaData({{"height", 1080}, {"framerate", 60}}).mid(18);
            QByteArray data = filler(2) + lure;
            data[0] = char(0x2F);
            b.tag(8, 0, data);
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("keys past the tag's data") << b.bytes() << allKeys << QList<double>{640, 0, 0, 0, 0, 0, 0};
        }
        {
            Builder b;
            media(b);
            // The script tag begins past 16000 bytes; the row expects it ignored, which leaves
            // only duration and starttime.
            b.padTo(16000, 80);
            b.tag(18, 0, onMetaData(full));
            b.audio(120, 400);
            QTest::newRow("script tag past the window") << b.bytes() << shortKeys << QList<double>{};
        }
        {
            Builder b;
            b.tag(18, 0, onMetaData({{"width", 640}, {"height", 360}}));
            // The second tag's width (1920) replaces the first one's and adds framerate, while
            // height 360 comes from the first tag.
            b.tag(18, 0, onMetaData({{"width", 1920}, {"framerate", 50}}));
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("a later script tag adds its keys") << b.bytes() << allKeys
                                                               << QList<double>{1920, 360, 0, 50, 0, 0, 0};
        }
        {
            Builder b;
            // A script tag header whose size 0xFFFFF0 runs past the end, followed by 7 zero bytes
            // for the timestamp and stream id. The row expects no keys taken from it.
            b.raw(QByteArray("\x12\xFF\xFF\xF0", 4) + QByteArray(7, 0) + onMetaData(full));
            media(b);
            b.padTo(20000, 80);
            QTest::newRow("script tag size past the end") << b.bytes() << shortKeys << QList<double>{};
        }
    }

    void metadata()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, keys);
        QFETCH(QList<double>, values);
        const Result r = repair(file);
        QCOMPARE(r.outcome, 1);
        QVERIFY2(r.parsed.ok, qPrintable(r.parsed.error));
        QVERIFY2(r.meta.ok, qPrintable(r.meta.error));
        QCOMPARE(r.meta.keys, keys);
        // The declared count must equal the keys actually written.
        QCOMPARE(r.meta.declaredCount, quint32(keys.size()));
        const Tag& script = r.parsed.tags.first();
        // The script tag comes straight after the 13-byte header and the first previous-tag size.
        QCOMPARE(script.position, quint64(13));
        // With two keys: 13 bytes of name + 5 bytes of array header + 19 for duration + 20 for
        // starttime + 3 for the end gives 60.
        QCOMPARE(script.dataSize, keys.size() == 2 ? 60u : 207u);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(r.meta.numbers.value(keys[i + 2]), values[i]);
    }

    // One key frame of 3000 data bytes padded to 20000; the range signal carries the file size,
    // 20000.
    void signalsOfARepairedFile()
    {
        Builder b;
        b.video(0, 0x17, 3000);
        b.padTo(20000, 40);
        const Result r = repair(b.bytes());
        QCOMPARE(r.run.withoutProgress,
                 QStringList({"OverAllProgressValue(0,0)", "ShowOverAllProgressBar()", "OverAllProgressBarMax(1)",
                              "WriteProcessingStatus(clip.flv)", "ShowProgressBar()", "FileNamelabel(clip.flv)",
                              "SetProgressBarRange(20000)", "FileNamelabel(clip.flv)",
                              "WriteStatus(true,false,clip.flv)", "OverAllProgressValue(0,0)", "RepairFinish()"}));
        // Progress: the bytes of the valid tags before each one.
        QStringList progress;
        for (const QString& l : r.run.lines)
            if (l.startsWith("setProgressvalue"))
                progress << l;
        // The first tag adds 3000 + 11 = 3011 bytes, so the second value is 3011.
        QCOMPARE(progress, QStringList({"setProgressvalue(0)", "setProgressvalue(3011)"}));
    }

    void unreadableLogFails()
    {
        Builder b;
        b.video(0, 0x17, 3000);
        b.padTo(20000, 40);
        const QString folder = tmp.filePath(QStringLiteral("lost-log"));
        QDir().mkpath(folder);
        const QString source = folder + QStringLiteral("/clip.flv");
        writeFile(source, b.bytes());
        const QString logPath = folder + QStringLiteral("/Repaired/logFile.txt");
        // The hook fires on SetProgressBarRange, after the log has been created, and leaves a
        // folder under the log's name.
        const RepairRun run = RunRepair({source}, QString(), false, 120000, [logPath](ThreadVideoRepair& e) {
            // Once the handler has begun, the log's name no longer leads to a readable file.
            QObject::connect(&e, &ThreadVideoRepair::SetProgressBarRange, &e, [logPath](ulong) {
                QFile::remove(logPath);
                QDir().mkpath(logPath);
            }, Qt::DirectConnection);
        });
        int count = 0;
        QCOMPARE(run.outcome("clip.flv", &count), 0);
        QCOMPARE(count, 1);
        // The file fails with one outcome, and the log path is still a folder.
        QVERIFY(QFileInfo(logPath).isDir());
    }

    void outputThatCannotBeCreatedFails()
    {
        Builder b;
        b.video(0, 0x17, 3000);
        b.padTo(20000, 40);
        const QString folder = tmp.filePath(QStringLiteral("blocked"));
        // A folder at the output path means the output file cannot be created.
        QDir().mkpath(folder + QStringLiteral("/Repaired/clip.flv")); // a folder where the output goes
        const QString source = folder + QStringLiteral("/clip.flv");
        writeFile(source, b.bytes());
        const RepairRun run = RunRepair({source});
        int count = 0;
        QCOMPARE(run.outcome("clip.flv", &count), 0);
        QCOMPARE(count, 1);
    }

    void stopDuringTheWalk()
    {
        Builder b;
        // Twenty tags of 2015 bytes each plus the header give 40313 bytes, above the size limit;
        // no padding is needed.
        for (int i = 0; i < 20; ++i)
            b.video(quint32(i * 40), i ? 0x27 : 0x17, 2000);
        const Result r = repair(b.bytes(), [](ThreadVideoRepair& e) {
            // The first progress value comes from the walk's first valid tag.
            QObject::connect(&e, &ThreadVideoRepair::setProgressvalue, &e, [](ulong) { AbortRequested = true; },
                             Qt::DirectConnection);
        });
        // The stop comes during the walk, so there is no outcome signal, the run ends with
        // ProcessAborted and no output exists.
        QCOMPARE(r.outcome, -1);
        QCOMPARE(r.run.lines.last(), QStringLiteral("ProcessAborted()"));
        QVERIFY(!QFileInfo::exists(r.output));
    }
};

QTEST_GUILESS_MAIN(TestFlvEdgeCases)
#include "tst_flvedgecases.moc"
