"""Converts JPEG pictures to Z64 GRF files in one process, the way a short Python program does it
with Pillow: its Floyd-Steinberg dither to one bit a dot, black as 1, zlib, base64 and the
XModem CRC of the base64 text. Plain writes, no syncs.

usage: pillow_convert.py FOLDER PICTURE...   (exit 3: Pillow is missing)"""

import base64
import binascii
import os
import sys
import zlib

try:
    from PIL import Image, ImageChops
except ImportError:
    sys.exit(3)


def z64_grf(path):
    with Image.open(path) as picture:
        mono = picture.convert("1")  # Floyd-Steinberg by default
    row_bytes = (mono.width + 7) // 8
    bits = ImageChops.invert(mono).tobytes()  # a set bit is white in Pillow's mode "1"
    text = base64.b64encode(zlib.compress(bits, 9))
    name = os.path.splitext(os.path.basename(path))[0].upper()
    crc = binascii.crc_hqx(text, 0)
    return (f"~DGR:{name}.GRF,{len(bits)},{row_bytes},:Z64:".encode() + text +
            f":{crc:04X}\r\n".encode())


def main():
    folder = sys.argv[1]
    for path in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(path))[0] + ".grf"
        with open(os.path.join(folder, name), "wb") as out:
            out.write(z64_grf(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
