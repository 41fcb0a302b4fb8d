# MPEG-2 transport stream with 192-byte packets (M2TS layout, H.264 + AC-3),
# about 1 GiB: one recording of about 128 MiB made by ffmpeg, repeated eight
# times. Repaired as it is (tables rebuilt) and after damage (zeroed ranges,
# bytes inserted out of step with the packets, a damaged head).
d="$BENCH_DIR/mts"
part="$d/part.MTS"
make_big "$part" 128 -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=28 \
  -f lavfi -i sine=frequency=440:sample_rate=48000:duration=28 \
  -c:v libx264 -preset ultrafast -b:v 50M -maxrate 50M -bufsize 20M -pix_fmt yuv420p \
  -c:a ac3 -b:a 192k -shortest -threads 2 -f mpegts -mpegts_m2ts_mode 1
big="$d/plain/big.MTS"
if [ ! -s "$big" ]; then
  mkdir -p "$(dirname "$big")"
  for _ in 1 2 3 4 5 6 7 8; do cat "$part"; done >"$big"
fi
bench_case mts-1g "$big"

dam="$d/damaged/big.MTS"
if [ ! -s "$dam" ]; then
  mkdir -p "$(dirname "$dam")"
  cp "$big" "$dam"
  "$DAMAGE" zero "$dam" 0 1000 >/dev/null
  "$DAMAGE" zero "$dam" 300000000 5000000 >/dev/null
  "$DAMAGE" insert "$dam" 600000011 1001 7 >/dev/null
  "$DAMAGE" zero "$dam" 900000000 77777 >/dev/null
fi
bench_case mts-1g-damaged "$dam"
