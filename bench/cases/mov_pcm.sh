# QuickTime/MP4: H.264 + PCM ("sowt") without access unit delimiters, as
# ffmpeg writes it, of about 1 GiB, without its movie header, repaired with a
# short sample of the same settings in advance-repair mode.
pcm_dir="$BENCH_DIR/mov_pcm"
mkdir -p "$pcm_dir"
pcm_args=(-c:v libx264 -preset ultrafast -qp 8 -g 30 -pix_fmt yuv420p -c:a pcm_s16le -ac 2)
make_big "$pcm_dir/big.mov" 1024 \
  -f lavfi -i testsrc2=size=1280x720:rate=30:duration=42 \
  -f lavfi -i sine=frequency=440:beep_factor=4:sample_rate=48000:duration=42 \
  -vf noise=alls=12:allf=t "${pcm_args[@]}" -shortest
make_big "$pcm_dir/sample.mov" 2 \
  -f lavfi -i testsrc=size=1280x720:rate=30:duration=3 \
  -f lavfi -i sine=frequency=660:sample_rate=48000:duration=3 "${pcm_args[@]}" -shortest
if [ ! -s "$pcm_dir/in/big.mov" ]; then
  mkdir -p "$pcm_dir/in"
  cp "$pcm_dir/big.mov" "$pcm_dir/in/big.mov"
  cut_before_moov "$pcm_dir/in/big.mov"
fi
rm -rf "$pcm_dir/in/Repaired"
bench_case "mov: H.264 + PCM without moov" "$pcm_dir/in/big.mov" --sample "$pcm_dir/sample.mov" --advance
