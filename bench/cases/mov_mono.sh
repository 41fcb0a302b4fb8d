# QuickTime/MP4: an H.264 + 44.1 kHz mono AAC MP4 of about 1 GiB (the sound of
# most phones and cameras with one microphone) recorded without its movie
# header, repaired with a short sample of the same settings in advance-repair mode.
mov_dir="$BENCH_DIR/mov_mono"
mkdir -p "$mov_dir"
mov_args=(-c:v libx264 -preset ultrafast -qp 8 -g 30 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 1)
make_big "$mov_dir/big-src.mp4" 1024 \
  -f lavfi -i testsrc2=size=1280x720:rate=30:duration=42 \
  -f lavfi -i sine=frequency=440:beep_factor=4:sample_rate=44100:duration=42 \
  -vf noise=alls=12:allf=t "${mov_args[@]}" -shortest
make_big "$mov_dir/sample.mp4" 2 \
  -f lavfi -i testsrc=size=1280x720:rate=30:duration=3 \
  -f lavfi -i sine=frequency=660:sample_rate=44100:duration=3 "${mov_args[@]}" -shortest
if [ ! -s "$mov_dir/in/big.mp4" ]; then
  mkdir -p "$mov_dir/in"
  cp "$mov_dir/big-src.mp4" "$mov_dir/in/big.mp4"
  cut_before_moov "$mov_dir/in/big.mp4"
fi
rm -rf "$mov_dir/in/Repaired"
bench_case "mov_mono: mp4 (44.1 kHz mono AAC) without moov" "$mov_dir/in/big.mp4" --sample "$mov_dir/sample.mp4" --advance
