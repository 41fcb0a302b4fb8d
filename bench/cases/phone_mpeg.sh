# The user's recording re-encoded to an MPEG-2 program stream (MPEG-2 video +
# MPEG audio layer II) at about its bit rate.
phone_family mpeg mpg -c:v mpeg2video -b:v 20M -maxrate 22M -bufsize 8M -g 15 -c:a mp2 -b:a 192k -threads 4 -f vob
