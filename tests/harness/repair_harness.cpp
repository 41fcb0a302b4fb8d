// Runs the repair engine on the files named on the command line and prints
// every signal it emits, one line each, until the run ends.
//
//   repair_harness [--sample PATH] [--advance] [--quiet-progress] FILE...
//
// --sample names the sample video, --advance sets the advance-repair mode.
// Exit code: 0 when the run ended, 2 on a usage error.
#include "tests/support/EngineRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs the repair engine and prints its signals."));
    parser.addHelpOption();
    QCommandLineOption sample(QStringLiteral("sample"), QStringLiteral("Sample video path."), QStringLiteral("path"));
    QCommandLineOption advance(QStringLiteral("advance"), QStringLiteral("Advance repair mode (with the sample)."));
    QCommandLineOption quiet(QStringLiteral("quiet-progress"), QStringLiteral("Do not print setProgressvalue lines."));
    parser.addOption(sample);
    parser.addOption(advance);
    parser.addOption(quiet);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Damaged files to repair."));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    ThreadVideoRepair engine;
    SignalRecorder recorder(&engine);
    const bool quietProgress = parser.isSet(quiet);
    recorder.onLine = [quietProgress](const QString& line) {
        if (quietProgress && line.startsWith(QLatin1String("setProgressvalue(")))
            return;
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    QObject::connect(&recorder, &SignalRecorder::runEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ReferenceMode = parser.isSet(advance);
    engine.SetReferenceFile(parser.value(sample));
    engine.StartRepair(files, parser.isSet(advance));
    app.exec();
    engine.wait();
    return 0;
}
