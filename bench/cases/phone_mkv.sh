# The user's recording as Matroska (stream copy).
phone_family mkv mkv -c copy
