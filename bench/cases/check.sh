# The cost of the last look at every output: the check on the big files of
# the other cases (those made so far) and on a 4 GiB sparse file of zeros.
for pair in "mov:mov/*/*.mp4" "avi:avi/*/*.avi" "asf:asf/*/*.wmv" "flv:flv/*/*.flv" "mpegts:mts/*/*.MTS" \
            "matroska:mkv/*/*.mkv" "mpeg:mpeg/*/*.mpg" \
            "mov:phone/mp4/*/*.mp4" "avi:phone/avi/*/*.avi" "asf:phone/wmv/*/*.wmv" "flv:phone/flv/*/*.flv" \
            "mpegts:phone/mts/*/*.MTS" "matroska:phone/mkv/*/*.mkv" "mpeg:phone/mpeg/*/*.mpg"; do
  format=${pair%%:*}
  for f in $BENCH_DIR/${pair#*:}; do
    [ -s "$f" ] && "$BUILD/bench/bench_check_cost" "$format" "$f"
  done
done
sparse="$BENCH_DIR/check/sparse-4g.mp4"
mkdir -p "$(dirname "$sparse")"
truncate -s 4G "$sparse"
"$BUILD/bench/bench_check_cost" mov "$sparse"
rm -f "$sparse"
