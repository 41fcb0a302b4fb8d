# Matroska: an ffmpeg .mkv of about 1 GiB with a CRC-32 in every cluster, as
# ffmpeg writes it by default (the copy checks each one).
mkv_big="$BENCH_DIR/mkv/big.mkv"
make_big "$mkv_big" 1024 \
  -f lavfi -i testsrc2=size=640x480:rate=30:duration=78 \
  -f lavfi -i sine=frequency=440:sample_rate=48000:duration=78 \
  -c:v rawvideo -pix_fmt yuv420p -c:a pcm_s16le -shortest
bench_case mkv "$mkv_big"
