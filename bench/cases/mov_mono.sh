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
  # The movie header is the last top-level atom that ffmpeg writes: cut it off.
  moov_at=$(python3 - "$mov_dir/in/big.mp4" <<'PY'
import struct, sys
f = open(sys.argv[1], 'rb'); at = 0
while True:
    f.seek(at); h = f.read(16)
    if len(h) < 8: break
    size, kind = struct.unpack('>I4s', h[:8])
    if size == 1: size = struct.unpack('>Q', h[8:16])[0]
    if kind == b'moov': print(at); break
    if size < 8: break
    at += size
PY
)
  "$DAMAGE" truncate "$mov_dir/in/big.mp4" "$moov_at"
fi
rm -rf "$mov_dir/in/Repaired"
bench_case "mov_mono: mp4 (44.1 kHz mono AAC) without moov" "$mov_dir/in/big.mp4" --sample "$mov_dir/sample.mp4" --advance
