# MPEG-2 program stream of about 1 GiB whose first pack (pack, system and
# sequence headers, first group of pictures) is zeroed; repaired from its own
# later headers.
big="$BENCH_DIR/mpeg/big.mpeg"
make_big "$big" 1024 -f lavfi -i testsrc2=size=1280x720:rate=30:duration=600 \
  -f lavfi -i sine=frequency=440:sample_rate=48000:duration=600 \
  -c:v mpeg2video -b:v 40M -maxrate 40M -bufsize 8M -g 15 -c:a mp2 -b:a 192k -threads 4 -f vob
damaged="$BENCH_DIR/mpeg/work/damaged.mpeg"
mkdir -p "$(dirname "$damaged")"
cp "$big" "$damaged"
"$DAMAGE" zero "$damaged" 0 4096
bench_case mpeg-ps-header-zeroed "$damaged"
rm -rf "$(dirname "$damaged")/Repaired"
