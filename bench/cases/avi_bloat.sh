# Hostile AVI: the head of a real recording, then 128 MiB of 1-byte video
# chunks and nothing that decodes. The repair fails; what it leaves on the
# disk (the failed output and the working log) should stay within the
# input's size, and its memory where a real file of this size has it.
d="$BENCH_DIR/avi-bloat"
base="$d/base.avi"
small_avi "$base"
bloat="$d/bloat/bloat.avi"
if [ ! -s "$bloat" ]; then
  mkdir -p "$(dirname "$bloat")"
  python3 - "$base" "$bloat" <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], 'rb').read())
movi = b.find(b'movi')
assert movi > 8
head = b[:movi - 8]
chunk = b'00dc' + struct.pack('<I', 1) + b'\x00\x00'
n = 128 * 1048576 // len(chunk)
movi_list = b'LIST' + struct.pack('<I', n * len(chunk) + 4) + b'movi'
head[4:8] = struct.pack('<I', len(head) + len(movi_list) + n * len(chunk) - 8)
with open(sys.argv[2], 'wb') as f:
    f.write(head)
    f.write(movi_list)
    block = chunk * 65536
    for _ in range(n // 65536):
        f.write(block)
    f.write(chunk * (n % 65536))
PY
fi
rm -rf "$d/bloat/Repaired"
bench_case avi-bloat-failed "$bloat"
in_bytes=$(stat -c %s "$bloat")
out_bytes=$(stat -c %s "$d/bloat/Repaired/bloat.avi" 2>/dev/null || echo 0)
log_bytes=$(stat -c %s "$d/bloat/Repaired/logFile.txt" 2>/dev/null || echo 0)
printf '%-28s input %d B  output %d B  log %d B\n' "  bytes written" "$in_bytes" "$out_bytes" "$log_bytes"
