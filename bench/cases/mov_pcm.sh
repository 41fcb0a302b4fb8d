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
  moov_at=$(python3 - "$pcm_dir/in/big.mov" <<'PY'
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
  "$DAMAGE" truncate "$pcm_dir/in/big.mov" "$moov_at"
fi
rm -rf "$pcm_dir/in/Repaired"
bench_case "mov: H.264 + PCM without moov" "$pcm_dir/in/big.mov" --sample "$pcm_dir/sample.mov" --advance
