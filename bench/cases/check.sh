# The cost of the last look at every output: the check on the big files of
# the other cases (those made so far) and on a 4 GiB sparse file of zeros.
for pair in "mov:mov/*/*.mp4" "avi:avi/*/*.avi" "asf:asf/*/*.wmv" "flv:flv/*/*.flv" "mpegts:mts/*/*.MTS" \
            "matroska:mkv/*/*.mkv" "mpeg:mpeg/*/*.mpg" \
            "mov:phone-300s/mp4/*/*.mp4" "avi:phone-300s/avi/*/*.avi" "asf:phone-300s/wmv/*/*.wmv" "flv:phone-300s/flv/*/*.flv" \
            "mpegts:phone-300s/mts/*/*.MTS" "matroska:phone-300s/mkv/*/*.mkv" "mpeg:phone-300s/mpeg/*/*.mpg"; do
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
