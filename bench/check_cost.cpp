// Wall and CPU time of the last look at a file (engine/OutputCheck), per
// file: the median of five runs on a warm cache.
//   bench_check_cost [--frames N | --survey | --damaged | --check] FORMAT FILE...
// (FORMAT: ffmpeg demuxer name, e.g. mov)
// --survey times the look over the whole recording (the start, the places
// and the packet count) that compares an output with its damaged file;
// --damaged the damaged file's side as the repair begins it (header and
// count, no decoding at the start or places); --check the whole comparison
// of a good output, with the file as its own damaged file: the output's
// start, the damaged file's side and the output's survey.
#include "engine/OutputCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PlaybackLimits limits;
    bool survey = false, damaged = false, check = false;
    if (argc > 1 && (QByteArray(argv[1]) == "--survey" || QByteArray(argv[1]) == "--damaged"
                     || QByteArray(argv[1]) == "--check")) {
        survey = true;
        damaged = QByteArray(argv[1]) == "--damaged";
        check = QByteArray(argv[1]) == "--check";
        --argc;
        ++argv;
    } else if (argc > 2 && QByteArray(argv[1]) == "--frames") {
        limits.frames = qMax(1, atoi(argv[2]));
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FORMAT FILE...\n", argv[0]);
        return 2;
    }
    const QStringList formats = QString::fromLocal8Bit(argv[1]).split(QLatin1Char(','));
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        std::vector<qint64> us, cpu;
        PlaybackCheck c;
        PlaybackSurvey s;
        const bool needPicture = formats.first() != QLatin1String("matroska");
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            const std::clock_t c0 = std::clock();
            if (check) {
                const SurveyLimits full;
                c = CheckPlayback(path, formats, needPicture, full.start);
                SurveyLimits first;
                first.start.frames = 0;
                first.places = 1;
                SurveyPlayback(path, formats, needPicture, first);
                s = SurveyPlayback(path, formats, needPicture, full, &c);
            } else if (damaged) {
                SurveyLimits first;
                first.start.frames = 0;
                first.places = 1;
                s = SurveyPlayback(path, formats, needPicture, first);
                c = s.start;
            } else if (survey) {
                s = SurveyPlayback(path, formats, needPicture);
                c = s.start;
            } else {
                c = CheckPlayback(path, formats, needPicture, limits);
            }
            cpu.push_back(qint64(std::clock() - c0) * 1000000 / CLOCKS_PER_SEC);
            us.push_back(t.nsecsElapsed() / 1000);
        }
        std::sort(us.begin(), us.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%-32s %6.0f MiB  check %6.1f ms (CPU %6.1f ms)  %s (%d frames)\n",
                    qPrintable(QFileInfo(path).fileName()), double(QFileInfo(path).size()) / 1048576.0,
                    double(us[2]) / 1000.0, double(cpu[2]) / 1000.0,
                    c.plays() ? "plays" : qPrintable(c.reason), c.goodFrames);
        if (survey) {
            QStringList places;
            for (int n : s.places)
                places << QString::number(n);
            std::printf("    places %s; %lld picture packets, %lld sound %s%s\n", qPrintable(places.join(QLatin1Char(' '))),
                        qint64(s.videoPackets), qint64(s.soundPackets), s.soundInSamples ? "samples" : "packets",
                        s.countComplete ? "" : " (count cut short)");
        }
    }
    return 0;
}
