# The user's recording re-encoded to WMV (WMV2 + WMA2) at about its bit rate.
phone_family wmv wmv -c:v wmv2 -b:v 20M -maxrate 22M -bufsize 20M -g 30 -c:a wmav2 -b:a 128k -threads 4
