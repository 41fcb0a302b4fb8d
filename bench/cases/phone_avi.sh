# The user's recording as an AVI: the H.264 copied (start codes, as AVI
# cameras write it), the sound re-encoded to MP3 128k.
phone_family avi avi -c:v copy -bsf:v h264_mp4toannexb -c:a libmp3lame -b:a 128k
