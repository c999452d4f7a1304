# The screen's pictures and their pixels for the end-to-end scripts, from one long-lived process
# (e2e_common.sh starts it): loading the imaging library took longer than a grab itself, once
# for every picture and every pixel read. One request a line on the request pipe, one answer a
# line on the answer pipe:
#   shot PATH        the whole screen once it has stopped changing, saved as PATH -> "ok"
#   pixel PATH X Y   the colour of a point of the picture PATH       -> "r,g,b"
# A request that fails is answered "error: ..." and the process goes on. The first line on the
# answer pipe, "ready", comes once the imaging library is loaded.
import os
import sys
import time
from collections import OrderedDict

from PIL import Image, ImageGrab

requests = open(sys.argv[1], "r")
answers = open(sys.argv[2], "w")

# The pictures taken or read last, by path, with the file's time of change: a pixel read soon
# after its shot needs no reading of the file, and a file written anew is read again.
kept = OrderedDict()
answers.write("ready\n")
answers.flush()


def picture(path):
    stamp = os.stat(path).st_mtime_ns
    entry = kept.get(path)
    if entry is None or entry[0] != stamp:
        entry = (stamp, Image.open(path).convert("RGB"))
    keep(path, entry)
    return entry[1]


def keep(path, entry):
    kept[path] = entry
    kept.move_to_end(path)
    while len(kept) > 4:
        kept.popitem(last=False)


def settled_screen():
    """The screen once two grabs 0.1 s apart are alike, or after half a second: the program has
    drawn what the step before brought (on a loaded machine its drawing lags behind the pointer).
    No longer: a flyout hides 2 s after it showed while the pointer is elsewhere."""
    image = ImageGrab.grab()
    deadline = time.monotonic() + 0.5
    while time.monotonic() < deadline:
        time.sleep(0.1)
        again = ImageGrab.grab()
        if again.tobytes() == image.tobytes():
            return again
        image = again
    return image


def answer(request):
    words = request.split(" ")
    if words[0] == "shot" and len(words) >= 2:
        path = " ".join(words[1:])
        image = settled_screen().convert("RGB")
        # The lightest compression: the same pixels, written in a fifth of the time.
        image.save(path, compress_level=1)
        keep(path, (os.stat(path).st_mtime_ns, image))
        return "ok"
    if words[0] == "pixel" and len(words) >= 4:
        path = " ".join(words[1:-2])
        return ",".join(map(str, picture(path).getpixel((int(words[-2]), int(words[-1])))))
    return f"error: unknown request {request!r}"


for line in requests:
    try:
        reply = answer(line.rstrip("\n"))
    except Exception as error:  # the script hears of it and fails with its own message
        reply = f"error: {error}".replace("\n", " ")
    answers.write(reply + "\n")
    answers.flush()
