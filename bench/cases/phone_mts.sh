# The user's recording as an MPEG-2 transport stream with 192-byte packets
# (M2TS, as camcorders write it; stream copy).
phone_family mts MTS -c copy -f mpegts -mpegts_m2ts_mode 1
