# Shared helpers of the benchmark cases; sourced by bench/run.sh.
#   bench_case NAME FILE [harness options...]
# Times `cp` of FILE into a scratch folder beside it (the floor: what any
# repair that writes a new file must at least do) and the repair of FILE
# through the test harness in BENCH_PAIRS (default 5) alternated pairs cp,
# repair, cp, repair ..., each on a warm cache and from a `sync` to a `sync`,
# so that writing the new file out is counted. Prints one Markdown table row:
# the wall and CPU (user + sys) medians of both, the ratio of the wall
# medians, the repair's CPU seconds per GiB, its peak memory, the outcome and
# the load average when the row began. BENCH_CPUS (a taskset list, e.g.
# "0,1") runs both commands on those cores only, as on a 2-core laptop.
# BENCH_MAKE_ONLY=1 only makes the input files. Every pair's figures are
# added to BENCH_LOG (default BENCH_DIR/pairs.log), to see their spread.
: "${BUILD:?BUILD must name the build folder}"
HARNESS="$BUILD/tests/harness/repair_harness"
DAMAGE="$BUILD/tests/harness/damage_tool"

bench_case() {
  local name=$1 file=$2; shift 2
  [ "${BENCH_MAKE_ONLY:-0}" = 1 ] && return 0
  local dir; dir=$(dirname "$file")
  local pairs=${BENCH_PAIRS:-5}
  local pin=()
  [ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
  local load; load=$(cut -d' ' -f1 /proc/loadavg)
  local cp_wall=() cp_cpu=() rep_wall=() rep_cpu=() peak=0 t0 t1 k
  bench_header
  for ((k = 0; k < pairs; k++)); do
    rm -rf "$dir/cp-floor" "$dir/Repaired"; mkdir -p "$dir/cp-floor"
    cat "$file" >/dev/null
    sync
    t0=$(date +%s.%N)
    "${pin[@]}" /usr/bin/time -f '%U %S %M' -o "$dir/time-cp.txt" cp "$file" "$dir/cp-floor/"
    sync
    t1=$(date +%s.%N)
    cp_wall+=("$(echo "$t1 - $t0" | bc -l)")
    cp_cpu+=("$(awk 'END {print $1 + $2}' "$dir/time-cp.txt")")
    rm -rf "$dir/cp-floor"
    cat "$file" >/dev/null
    sync
    t0=$(date +%s.%N)
    "${pin[@]}" /usr/bin/time -f '%U %S %M' -o "$dir/time.txt" \
      "$HARNESS" --quiet-progress "$@" "$file" >"$dir/signals.txt" || true
    sync
    t1=$(date +%s.%N)
    rep_wall+=("$(echo "$t1 - $t0" | bc -l)")
    rep_cpu+=("$(awk 'END {print $1 + $2}' "$dir/time.txt")")
    local m; m=$(awk 'END {print int($3 / 1024)}' "$dir/time.txt")
    printf '%s\t%s\tpair %d\tcp %s s %s CPU s\trepair %s s %s CPU s\tcpus %s\n' "$(date -u +%FT%T)" "$name" \
      "$((k + 1))" "${cp_wall[k]}" "${cp_cpu[k]}" "${rep_wall[k]}" "${rep_cpu[k]}" "${BENCH_CPUS:-all}" \
      >>"${BENCH_LOG:-$BENCH_DIR/pairs.log}"
    [ "$m" -gt "$peak" ] && peak=$m
  done
  # The last repair's output stays for the cases that look at it.
  local mib cpw rpw cpc rpc
  mib=$(echo "$(stat -c %s "$file") / 1048576" | bc -l)
  cpw=$(median "${cp_wall[@]}") rpw=$(median "${rep_wall[@]}")
  cpc=$(median "${cp_cpu[@]}") rpc=$(median "${rep_cpu[@]}")
  local outcome; outcome=$(grep -E '^(WriteStatus|WriteAVIFileStatus)' "$dir/signals.txt" | tail -1 || true)
  printf '| %s | %.0f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %d | %s | %s |\n' \
    "$name" "$mib" "$cpw" "$rpw" "$(echo "$rpw / $cpw" | bc -l)" "$cpc" "$rpc" \
    "$(echo "$rpc * 1024 / $mib" | bc -l)" "$peak" "${outcome:-no outcome}" "$load"
}

# The table head, printed once before the first row.
bench_header() {
  [ -n "${bench_header_done:-}" ] && return 0
  bench_header_done=1
  echo "| case | MiB | cp s | repair s | ratio | cp CPU s | repair CPU s | CPU s/GiB | peak MiB | outcome | load |"
  echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|---|--:|"
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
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

# The user's recording the per-family cases are made from: 300 s of 720p30
# H.264 at about 20 Mbit/s with stereo 48 kHz AAC, as a phone records it. The
# light noise keeps the encoder from squeezing the pictures below that bit
# rate; 300 s, so that even the cut copies hold more than 512 MiB. Made once
# in BENCH_DIR/src; a copy still being written by another run is waited for.
PHONE_REC="$BENCH_DIR/src/phone-300s.mp4"
PHONE_DIR="$BENCH_DIR/phone-300s"
PHONE_VIDEO=(-vf noise=alls=8:allf=t -c:v libx264 -preset veryfast -b:v 20M -maxrate 22M -bufsize 20M
             -g 30 -pix_fmt yuv420p)
PHONE_SOUND=(-c:a aac -b:a 128k -ac 2)
PHONE_CUT_ARGS=()
phone_rec() {
  local partial waited=0
  for partial in "$PHONE_REC.tmp.mp4"; do
    while [ ! -s "$PHONE_REC" ] && [ -e "$partial" ] \
          && [ $(( $(date +%s) - $(stat -c %Y "$partial") )) -lt 120 ]; do
      [ $waited = 0 ] && echo "waiting for $partial to be finished" >&2
      waited=1; sleep 5
    done
  done
  make_big "$PHONE_REC" 720 -f lavfi -i testsrc2=size=1280x720:rate=30:duration=300 \
    -f lavfi -i sine=frequency=440:beep_factor=4:sample_rate=48000:duration=300 \
    "${PHONE_VIDEO[@]}" "${PHONE_SOUND[@]}" -shortest -threads 4
}

# phone_family NAME EXT [ffmpeg output options...]
# Makes PHONE_DIR/NAME/intact/rec.EXT from the user's recording with
# the options given (reused when present) and a copy whose last 20 % is cut
# off, as a recording ends when the battery dies, and times the repair of
# both (the cut one with the harness options in PHONE_CUT_ARGS, if any). The
# outputs are removed afterwards.
phone_family() {
  local name=$1 ext=$2; shift 2
  local d="$PHONE_DIR/$name"
  phone_rec
  make_big "$d/intact/rec.$ext" 720 -i "$PHONE_REC" -map 0:v -map 0:a "$@"
  if [ ! -s "$d/cut/rec.$ext" ]; then
    mkdir -p "$d/cut"
    cp "$d/intact/rec.$ext" "$d/cut/rec.$ext.tmp"
    "$DAMAGE" truncate "$d/cut/rec.$ext.tmp" $(( $(stat -c %s "$d/cut/rec.$ext.tmp") * 4 / 5 )) >/dev/null
    mv "$d/cut/rec.$ext.tmp" "$d/cut/rec.$ext"
  fi
  bench_case "$name intact" "$d/intact/rec.$ext"
  rm -rf "$d/intact/Repaired"
  bench_case "$name cut" "$d/cut/rec.$ext" "${PHONE_CUT_ARGS[@]}"
  rm -rf "$d/cut/Repaired"
}
