# Hostile AVI: a real 10 s recording followed by 128 MiB of 1-byte video
# chunks, and one followed by 128 MiB of empty ones. The repair should cost no
# more per MiB than a real file (target: at most 0.05 s a MiB).
d="$BENCH_DIR/avi-tiny"
base="$d/base.avi"
small_avi "$base"
one="$d/one/chunks.avi"
if [ ! -s "$one" ]; then
  mkdir -p "$(dirname "$one")"
  { cat "$base"; perl -e 'my $b = "00dc\x01\x00\x00\x00\x80\x00" x 104857; print $b for 1..128;'; } >"$one"
fi
bench_case avi-1-byte-chunks "$one"
empty="$d/empty/chunks.avi"
if [ ! -s "$empty" ]; then
  mkdir -p "$(dirname "$empty")"
  { cat "$base"; perl -e 'my $b = "00dc\x00\x00\x00\x00" x 131072; print $b for 1..128;'; printf '01wb\004\000\000\000abcd'; } >"$empty"
fi
bench_case avi-empty-chunks "$empty"
