// The damage users' recordings come with, on the fixtures of every family:
// random bytes in the middle, bytes inserted in the middle, zeroed ranges
// across the file. The output must play at least what the damaged file
// itself plays, over the whole recording, pictures and sound, and only then
// be reported "Completed". One test function per family, so that CTest runs
// them side by side.
#include "tests/support/EngineRun.h"
#include "tests/support/NeverWorse.h"

#include <QTemporaryDir>
#include <QtTest>

class TestNeverWorse : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    // Rows: every fixture (with its sample twin, or none) under every damage;
    // `cut` adds the file that stops early, for the families whose files hold
    // nothing a player needs at their end.
    static void rows(const QList<QPair<const char*, const char*>>& fixtures, bool cut = false)
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("damage");
        using neverworse::Damage;
        for (const auto& f : fixtures)
            for (Damage d : {Damage::RandomBlocks, Damage::InsertedBytes, Damage::ZeroedRanges, Damage::CutEnd}) {
                if (d == Damage::CutEnd && !cut)
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1%2: %3")
                                             .arg(QLatin1String(f.first),
                                                  f.second ? QStringLiteral(" with a sample") : QString(),
                                                  neverworse::name(d))))
                    << QString::fromLatin1(f.first) << QString::fromLatin1(f.second ? f.second : "") << int(d);
            }
    }
    void run()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(int, damage);
        CheckNeverWorse(fixture, neverworse::Damage(damage), tmp.filePath(QStringLiteral("c%1").arg(++serial)), sample);
    }

private slots:
    void init() { ResetEngineState(); }

    void mov_data()
    {
        rows({{"mp4_h264_aac.mp4", nullptr},
              {"mp4_h264_aac_faststart.mp4", nullptr},
              {"mp4_aac_8000_stereo.mp4", nullptr},
              {"mp4_aac_22050_mono.mp4", nullptr},
              {"mp4_aac_44100_stereo.mp4", nullptr},
              {"mp4_aac_48000_stereo_nobf.mp4", nullptr},
              {"mov_h264_aacst.mov", nullptr},
              {"mov_h264_pcm.mov", nullptr},
              {"mov_h264_twos_st44.mov", nullptr},
              {"mov_mjpeg_pcm.mov", nullptr},
              {"m4v_aac_48000_mono.m4v", nullptr},
              {"f4v_aac_44100_stereo.f4v", nullptr},
              {"3gp_mpeg4.3gp", nullptr},
              {"3gp_h263_amr.3gp", nullptr}});
    }
    void mov() { run(); }
    void avi_data()
    {
        rows({{"avi_mpeg4_mp3.avi", nullptr},
              {"avi_mpeg4_pcm.avi", nullptr},
              {"avi_mjpeg_pcm.avi", nullptr},
              {"avi_h264_pcm.avi", nullptr},
              {"avi_mp3_first_mpeg4.avi", nullptr},
              {"divx_mpeg4_mp3.divx", nullptr}},
             true);
    }
    void avi() { run(); }
    void asf_data() { rows({{"wmv_wmv2_wma2.wmv", nullptr}, {"asf_wmv2_wma2.asf", nullptr}}, true); }
    void asf() { run(); }
    void flv_data() { rows({{"flv_h264_aac.flv", nullptr}, {"flv_flv1_mp3.flv", nullptr}, {"flv_h264_aac_late.flv", nullptr}}, true); }
    void flv() { run(); }
    void mts_data() { rows({{"mts_h264_ac3.MTS", nullptr}, {"mts_h264_aac.MTS", nullptr}, {"mts_h264_mp3.MTS", nullptr}}, true); }
    void mts() { run(); }
    void mkv_data()
    {
        rows({{"mkv_h264_aac.mkv", nullptr},
              {"mkv_h264_aac_nocrc.mkv", nullptr},
              {"webm_vp8_vorbis.webm", nullptr},
              {"webm_vp9_opus.webm", nullptr}},
             true);
    }
    void mkv() { run(); }
    void mpeg_data() { rows({{"mpg_mpeg1_mp2.mpg", nullptr}, {"mpeg_mpeg2_mp2.mpeg", nullptr}}, true); }
    void mpeg() { run(); }
};

QTEST_GUILESS_MAIN(TestNeverWorse)
#include "tst_neverworse.moc"
