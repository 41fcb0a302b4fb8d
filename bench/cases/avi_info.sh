# Hostile AVI: a real 10 s recording whose INFO list claims 0xFFFFFFFF bytes
# and whose first tag in it claims 900 MB. Every size read from the file is
# bounded: the peak memory should stay where a real file of this size has it
# (about 50 MiB), not grow with the tag's size.
d="$BENCH_DIR/avi-info"
base="$d/base.avi"
small_avi "$base"
info="$d/info/info.avi"
if [ ! -s "$info" ]; then
  mkdir -p "$(dirname "$info")"
  python3 - "$base" "$info" <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], 'rb').read())
at = b.find(b'INFO')
assert at > 8 and b[at - 8:at - 4] == b'LIST'
b[at - 4:at] = struct.pack('<I', 0xFFFFFFFF)
b[at + 8:at + 12] = struct.pack('<I', 900000000)
open(sys.argv[2], 'wb').write(b)
PY
fi
bench_case avi-info-ffffffff "$info"
