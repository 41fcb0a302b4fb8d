# ASF/WMV: a WMV (WMV2 + WMA2) of about 1 GiB, intact and with zeroed ranges
# among its packets, repaired against the cp floor.
asf_big="$BENCH_DIR/asf/big.wmv"
make_big "$asf_big" 1024 \
  -f lavfi -i testsrc2=size=1280x720:rate=30:duration=450 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=450 \
  -c:v wmv2 -q:v 2 -g 250 -c:a wmav2 -b:a 128k -shortest -threads 2
bench_case "asf wmv intact" "$asf_big"

asf_damaged="$BENCH_DIR/asf-damaged/big.wmv"
mkdir -p "$(dirname "$asf_damaged")"
if [ ! -s "$asf_damaged" ]; then
  cp "$asf_big" "$asf_damaged"
  size=$(stat -c %s "$asf_damaged")
  # A zeroed range of 64 KiB every 64 MiB: the copy has to find the packets again.
  for ((at = 1048576; at + 65536 < size; at += 67108864)); do
    "$DAMAGE" zero "$asf_damaged" "$at" 65536 >/dev/null
  done
fi
bench_case "asf wmv damaged" "$asf_damaged"
