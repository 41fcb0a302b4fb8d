# The user's recording as Flash Video (stream copy).
phone_family flv flv -c copy
