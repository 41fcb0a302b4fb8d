// Fuzz target: writes the input to a temporary file with the suffix named by
// FUZZ_SUFFIX (default "mp4") and runs the per-file loop on it synchronously.
// FUZZ_SAMPLE names a sample video and turns the advance-repair mode on.
// FUZZ_AVI_LIMIT lowers the AVI size limit, so that small inputs take the
// OpenDML path.
#include "engine/ThreadVideoRepair.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

struct ThreadVideoRepairTestAccess
{
    static void setAviLimit(ThreadVideoRepair& e, quint64 limit) { e.AviOutputLimit = limit; }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/fuzz_repair-XXXXXX"));
    static const QString suffix = qEnvironmentVariableIsEmpty("FUZZ_SUFFIX")
                                      ? QStringLiteral("mp4")
                                      : qEnvironmentVariable("FUZZ_SUFFIX");
    static const QString sample = qEnvironmentVariable("FUZZ_SAMPLE");
    static const quint64 aviLimit = qEnvironmentVariable("FUZZ_AVI_LIMIT").toULongLong();
    const QString path = dir->filePath(QStringLiteral("input.") + suffix);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ReferenceMode = !sample.isEmpty();
    ThreadVideoRepair engine;
    engine.SetReferenceFile(sample);
    if (aviLimit)
        ThreadVideoRepairTestAccess::setAviLimit(engine, aviLimit);
    engine.RepairFileList({path}, sample);
    return 0;
}
