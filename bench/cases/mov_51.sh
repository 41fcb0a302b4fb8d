# QuickTime/MP4: H.264 + 5.1 AAC (six channels, 44.1 kHz) with eight 32 KiB
# ranges zeroed across the media data and no movie header, repaired with a
# short sample of the same settings in advance-repair mode, beside the same
# recording with stereo AAC damaged the same way: the 5.1 file's repair
# should take at most twice the stereo file's.
s51_dir="$BENCH_DIR/mov_51"
mkdir -p "$s51_dir"
for ch in 6 2; do
  s51_args=(-c:v libx264 -preset ultrafast -qp 20 -g 30 -pix_fmt yuv420p -c:a aac -ac "$ch")
  make_big "$s51_dir/src-$ch.mp4" 32 \
    -f lavfi -i testsrc2=size=640x360:rate=30:duration=120 \
    -f lavfi -i sine=frequency=440:beep_factor=4:sample_rate=44100:duration=120 "${s51_args[@]}" -shortest
  make_big "$s51_dir/sample-$ch.mp4" 1 \
    -f lavfi -i testsrc=size=640x360:rate=30:duration=3 \
    -f lavfi -i sine=frequency=660:sample_rate=44100:duration=3 "${s51_args[@]}" -shortest
  if [ ! -s "$s51_dir/cut-$ch/big.mp4" ]; then
    mkdir -p "$s51_dir/cut-$ch"
    cp "$s51_dir/src-$ch.mp4" "$s51_dir/cut-$ch/big.mp4"
    size=$(stat -c %s "$s51_dir/cut-$ch/big.mp4")
    for k in 1 2 3 4 5 6 7 8; do
      "$DAMAGE" zero "$s51_dir/cut-$ch/big.mp4" $((size * k / 9)) 32768
    done
    cut_before_moov "$s51_dir/cut-$ch/big.mp4"
  fi
  rm -rf "$s51_dir/cut-$ch/Repaired"
  bench_case "mov_51: $ch ch, 8 x 32 KiB zeroed, no moov" "$s51_dir/cut-$ch/big.mp4" \
    --sample "$s51_dir/sample-$ch.mp4" --advance
done
