# The user's recording as an MP4 (stream copy): intact, its last 20 % cut
# off (which takes the movie header ffmpeg writes last with it), and cut off
# right before its movie header; both damaged ones repaired with a short
# sample of the same settings in advance-repair mode, as a user would.
d="$PHONE_DIR/mp4"
make_big "$d/sample.mp4" 2 -f lavfi -i testsrc2=size=1280x720:rate=30:duration=3 \
  -f lavfi -i sine=frequency=660:sample_rate=48000:duration=3 \
  "${PHONE_VIDEO[@]}" "${PHONE_SOUND[@]}" -shortest
PHONE_CUT_ARGS=(--sample "$d/sample.mp4" --advance)
phone_family mp4 mp4 -c copy
PHONE_CUT_ARGS=()
if [ ! -s "$d/nomoov/rec.mp4" ]; then
  mkdir -p "$d/nomoov"
  cp "$d/intact/rec.mp4" "$d/nomoov/rec.mp4.tmp"
  cut_before_moov "$d/nomoov/rec.mp4.tmp" >/dev/null
  mv "$d/nomoov/rec.mp4.tmp" "$d/nomoov/rec.mp4"
fi
bench_case "mp4 no movie header, sample" "$d/nomoov/rec.mp4" --sample "$d/sample.mp4" --advance
rm -rf "$d/nomoov/Repaired"
