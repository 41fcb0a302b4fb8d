# 128 MiB of 1-byte FLV tags (a key-frame video tag and an audio tag in
# turn, 16 bytes each): the walk logs every tag, so its cost per MiB shows
# the cost of the working log.
f="$BENCH_DIR/flv_tiny/tiny.flv"
if [ ! -s "$f" ]; then
  mkdir -p "$(dirname "$f")"
  python3 - "$f" <<'PY'
import sys
def tag(kind, data):
    n = len(data)
    return bytes([kind]) + n.to_bytes(3, 'big') + bytes(7) + data + (n + 11).to_bytes(4, 'big')
unit = tag(9, b'\x17') + tag(8, b'\xaf')
with open(sys.argv[1], 'wb') as out:
    out.write(b'FLV\x01\x05\x00\x00\x00\x09' + bytes(4))
    block = unit * 65536
    for _ in range((128 << 20) // len(block)):
        out.write(block)
PY
fi
bench_case flv-tiny-128m "$f"
rm -rf "$(dirname "$f")/Repaired"
