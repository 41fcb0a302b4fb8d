# AVI past 4 GiB: about 5 GB of 720p H.264 + MP3 made by stream copy of one
# two-minute recording repeated (ffmpeg writes it as OpenDML, RIFFs of 1 GiB).
# The output must be OpenDML too and keep every packet: the packet MD5s of
# source and output are compared. Needs about 11 GB in BENCH_DIR; the output
# is removed afterwards.
d="$BENCH_DIR/avi-5g"
part="$d/part.avi"
make_big "$part" 600 -f lavfi -i testsrc2=size=1280x720:rate=30:duration=120 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=120 \
  -c:v libx264 -preset ultrafast -b:v 40M -maxrate 40M -bufsize 16M -pix_fmt yuv420p \
  -c:a libmp3lame -b:a 128k -threads 3 -shortest
big="$d/plain/big.avi"
if [ ! -s "$big" ]; then
  mkdir -p "$(dirname "$big")"
  loops=$(( 5000000000 / $(stat -c %s "$part") ))
  ffmpeg -y -v error -nostdin -stream_loop "$loops" -i "$part" -c copy "$big.tmp.avi"
  mv "$big.tmp.avi" "$big"
fi
bench_case avi-5g "$big"
packets() { ffmpeg -v error -nostdin -i "$1" -map 0:v -map 0:a -c copy -f framemd5 - | grep -v '^#'; }
want=$(packets "$big" | md5sum) got=$(packets "$d/plain/Repaired/big.avi" | md5sum)
n=$(packets "$d/plain/Repaired/big.avi" | wc -l)
if [ "$want" = "$got" ]; then
  echo "avi-5g: all $n packets of the source kept, same MD5s"
else
  echo "avi-5g: the output's packets differ from the source's ($n packets)"
fi
rm -rf "$d/plain/Repaired"
