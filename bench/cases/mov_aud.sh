# QuickTime/MP4: H.264 with access unit delimiters, of about 1 GiB, without its
# movie header, with AAC (.mp4) or PCM (.mov) sound, repaired with a short
# sample of the same settings in advance-repair mode.
aud_dir="$BENCH_DIR/mov_aud"
mkdir -p "$aud_dir"
aud_video=(-c:v libx264 -preset ultrafast -qp 8 -g 30 -pix_fmt yuv420p -x264opts aud=1)
for kind in aac pcm; do
  if [ "$kind" = aac ]; then ext=mp4; snd=(-c:a aac -b:a 128k -ac 2); else ext=mov; snd=(-c:a pcm_s16le -ac 2); fi
  make_big "$aud_dir/big-$kind.$ext" 1024 \
    -f lavfi -i testsrc2=size=1280x720:rate=30:duration=42 \
    -f lavfi -i sine=frequency=440:beep_factor=4:sample_rate=48000:duration=42 \
    -vf noise=alls=12:allf=t "${aud_video[@]}" "${snd[@]}" -shortest
  make_big "$aud_dir/sample-$kind.$ext" 2 \
    -f lavfi -i testsrc=size=1280x720:rate=30:duration=3 \
    -f lavfi -i sine=frequency=660:sample_rate=48000:duration=3 "${aud_video[@]}" "${snd[@]}" -shortest
  if [ ! -s "$aud_dir/in-$kind/big.$ext" ]; then
    mkdir -p "$aud_dir/in-$kind"
    cp "$aud_dir/big-$kind.$ext" "$aud_dir/in-$kind/big.$ext"
    cut_before_moov "$aud_dir/in-$kind/big.$ext"
  fi
  rm -rf "$aud_dir/in-$kind/Repaired"
  bench_case "mov: delimiters + $kind without moov" "$aud_dir/in-$kind/big.$ext" \
    --sample "$aud_dir/sample-$kind.$ext" --advance
done
