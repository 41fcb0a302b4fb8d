// Measures what one scan pass costs through the shared reader, against the
// seek-and-read-per-position way of reading, on the file given.
//   bench_reader_scan FILE
#include "engine/MediaIO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_reader_scan FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    MediaReader reader;
    if (!reader.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const quint64 size = reader.size();
    QElapsedTimer t;

    t.start();
    quint64 hits = 0;
    for (quint64 pos = 0; pos < size; ++pos)
        if (reader.be32At(pos) == 0x6D646174u) // "mdat"
            ++hits;
    const double readerSeconds = t.elapsed() / 1000.0;

    // The per-position seek and read, over a prefix, extrapolated.
    FILE* f = std::fopen(argv[1], "rb");
    const quint64 prefix = std::min<quint64>(size, 8u << 20);
    t.restart();
    quint64 cHits = 0;
    for (quint64 pos = 0; pos < prefix; ++pos) {
        unsigned char b[4] = {0, 0, 0, 0};
        fseeko(f, off_t(pos), SEEK_SET);
        if (std::fread(b, 1, 4, f) == 4 && b[0] == 'm' && b[1] == 'd' && b[2] == 'a' && b[3] == 't')
            ++cHits;
    }
    const double cSeconds = t.elapsed() / 1000.0 * double(size) / double(prefix);
    std::fclose(f);

    std::printf("file %.0f MiB: 4-byte read at every position: shared reader %.2f s (%.1f ns/position), "
                "seek+fread %.1f s extrapolated (%.0f ns/position); %llu matches\n",
                size / 1048576.0, readerSeconds, readerSeconds * 1e9 / double(size), cSeconds,
                cSeconds * 1e9 / double(size), static_cast<unsigned long long>(hits));
    return 0;
}
