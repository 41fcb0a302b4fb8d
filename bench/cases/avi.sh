# AVI of about 1 GiB: high bit rate MPEG-4 Part 2 with MP3 sound. ffmpeg
# switches to a second RIFF (OpenDML) past 1 GiB, so the repair also has to
# walk past the first RIFF's index.
f="$BENCH_DIR/avi/mpeg4_mp3-1g.avi"
make_big "$f" 1100 -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=330 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=330 \
  -c:v mpeg4 -b:v 32M -maxrate 32M -bufsize 8M -g 30 -c:a libmp3lame -b:a 128k -threads 3 -shortest
bench_case avi-mpeg4-mp3 "$f"
