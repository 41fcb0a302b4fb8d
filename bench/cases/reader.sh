# One scan pass over a 1 GiB file through the shared reader, against a seek
# and a read at every position.
f="$BENCH_DIR/reader/random-1g.bin"
if [ ! -s "$f" ]; then
  mkdir -p "$(dirname "$f")"
  head -c 1073741824 /dev/urandom >"$f"
fi
cat "$f" >/dev/null
"$BUILD/bench/bench_reader_scan" "$f"
