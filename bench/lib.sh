# Shared helpers of the benchmark cases; sourced by bench/run.sh.
#   bench_case NAME FILE [harness options...]
# Times `cp` of FILE into a scratch folder beside it (the floor: what any
# repair that writes a new file must at least do) and the repair of FILE
# through the test harness, both on a warm cache, and reads the repair's peak
# memory from /usr/bin/time -v. Prints one result row.
: "${BUILD:?BUILD must name the build folder}"
HARNESS="$BUILD/tests/harness/repair_harness"
DAMAGE="$BUILD/tests/harness/damage_tool"

bench_case() {
  local name=$1 file=$2; shift 2
  local dir; dir=$(dirname "$file")
  cat "$file" >/dev/null
  rm -rf "$dir/cp-floor"; mkdir -p "$dir/cp-floor"
  local t0 t1 t2 t3 cp_s rep_s
  # Both timings include writing the new file out to the disk (sync), and
  # start with nothing else waiting to be written.
  sync
  t0=$(date +%s.%N)
  cp "$file" "$dir/cp-floor/"
  sync
  t1=$(date +%s.%N)
  rm -rf "$dir/cp-floor"
  cat "$file" >/dev/null
  sync
  t2=$(date +%s.%N)
  /usr/bin/time -v -o "$dir/time.txt" "$HARNESS" --quiet-progress "$@" "$file" >"$dir/signals.txt"
  sync
  t3=$(date +%s.%N)
  cp_s=$(echo "$t1 - $t0" | bc -l)
  rep_s=$(echo "$t3 - $t2" | bc -l)
  local peak; peak=$(awk -F: '/Maximum resident/ {gsub(/ /,"",$2); print int($2/1024)}' "$dir/time.txt")
  local outcome; outcome=$(grep -E '^(WriteStatus|WriteAVIFileStatus)' "$dir/signals.txt" | tail -1)
  printf '%-28s %8.0f MiB  cp %6.2f s  repair %6.2f s  ratio %5.2f  peak %4d MiB  %s\n' \
    "$name" "$(echo "$(stat -c %s "$file") / 1048576" | bc -l)" "$cp_s" "$rep_s" \
    "$(echo "$rep_s / $cp_s" | bc -l)" "$peak" "$outcome"
}

# Makes FILE of about SIZE_MIB MiB by encoding with ffmpeg ARGS... at a high
# bit rate (the caller chooses codec and container); reused when present.
make_big() {
  local file=$1 size_mib=$2; shift 2
  if [ -s "$file" ]; then return 0; fi
  mkdir -p "$(dirname "$file")"
  ffmpeg -y -v error -nostdin "$@" "$file.tmp.${file##*.}"
  mv "$file.tmp.${file##*.}" "$file"
  local have; have=$(( $(stat -c %s "$file") / 1048576 ))
  echo "made $file ($have MiB, wanted about $size_mib MiB)" >&2
}

# Makes FILE, a real 10 s MPEG-4 Part 2 + MP3 AVI (about 1 MiB): the
# recording the hostile AVI cases build on; reused when present.
small_avi() {
  make_big "$1" 2 -f lavfi -i testsrc2=size=320x240:rate=30:duration=10 \
    -f lavfi -i sine=frequency=440:sample_rate=44100:duration=10 \
    -c:v mpeg4 -q:v 4 -g 25 -c:a libmp3lame -b:a 128k -shortest
}

# Cuts FILE off before its movie header, the last top-level atom ffmpeg
# writes, as a recording ends when the camera loses power.
cut_before_moov() {
  local file=$1 moov_at
  moov_at=$(python3 - "$file" <<'PY'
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
  "$DAMAGE" truncate "$file" "$moov_at"
}
