# Flash Video (FLV1 + MP3) of about 1 GiB: one recording of about 128 MiB
# made by ffmpeg, joined eight times by ffmpeg's concat demuxer so that the
# timestamps run on. Repaired as it is and after damage (a few tags zeroed in
# the middle, the file cut short).
d="$BENCH_DIR/flv"
part="$d/part.flv"
make_big "$part" 128 -f lavfi -i testsrc2=size=1280x720:rate=30:duration=76 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=76 \
  -c:v flv1 -q:v 1 -g 30 -c:a libmp3lame -b:a 128k -shortest -threads 2
big="$d/plain/big.flv"
if [ ! -s "$big" ]; then
  mkdir -p "$(dirname "$big")"
  for _ in 1 2 3 4 5 6 7 8; do echo "file '$part'"; done >"$d/parts.txt"
  ffmpeg -y -v error -nostdin -f concat -safe 0 -i "$d/parts.txt" -c copy "$big.tmp.flv"
  mv "$big.tmp.flv" "$big"
fi
bench_case flv-1g "$big"
rm -rf "$(dirname "$big")/Repaired"

dam="$d/damaged/big.flv"
if [ ! -s "$dam" ]; then
  mkdir -p "$(dirname "$dam")"
  cp "$big" "$dam"
  size=$(stat -c %s "$dam")
  "$DAMAGE" zero "$dam" $((size / 2)) 300000
  "$DAMAGE" truncate "$dam" $((size - 1000000))
fi
bench_case flv-1g-damaged "$dam"
rm -rf "$(dirname "$dam")/Repaired"
