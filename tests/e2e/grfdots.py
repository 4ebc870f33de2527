"""The test's own view of GRF files and dots, written apart from the program so that the two can
disagree: a dot grid is a list of rows, each a list of booleans (True is black)."""

import base64
import re
import zlib

GLYPHS = {
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
}


def logo(text="DW2", scale=2, width=40, height=18):
    """The text in a small dot font, doubled, with a 2-dot margin at the top left; the letters
    look different turned or mirrored, so a wrong rotation shows."""
    grid = [[False] * width for _ in range(height)]
    left = 2
    for letter in text:
        for row, line in enumerate(GLYPHS[letter]):
            for column, mark in enumerate(line):
                if mark != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        grid[2 + row * scale + dy][left + column * scale + dx] = True
        left += 6 * scale
    return grid


def to_hex(grid):
    digits = []
    for row in grid:
        if len(row) % 8:
            raise ValueError("rows of a GRF image are whole bytes")
        for start in range(0, len(row), 4):
            nibble = sum(8 >> i for i, black in enumerate(row[start:start + 4]) if black)
            digits.append("0123456789ABCDEF"[nibble])
    return "".join(digits)


def grf_text(grid, device="R:", name="LOGO.GRF"):
    hex_data = to_hex(grid)
    return f"~DG{device}{name},{len(hex_data) // 2:05d},{len(grid[0]) // 8:03d},{hex_data}\r\n"


def grf_fields(text, data_pattern):
    """(device, name, total, bytes per row, data) of one ~DG command whose data matches the
    pattern; raises AssertionError when it is malformed."""
    content = re.sub(r"[\r\n ]", "", text)
    match = re.fullmatch(r"~DG((?:.:)?)([^,]*),(\d+),(\d+),(" + data_pattern + ")", content)
    if not match:
        raise AssertionError(f"not a ~DG command: {content[:60]!r}")
    return match.groups()


def parse_grf(text):
    """(device, name, dot grid) of one ~DG command; raises AssertionError when it is malformed."""
    device, name, total, per_row, hex_data = grf_fields(text, "[0-9A-Fa-f]*")
    if int(total) * 2 != len(hex_data):
        raise AssertionError(f"total {total} does not match {len(hex_data)} data digits")
    digits_per_row = int(per_row) * 2
    if digits_per_row == 0 or len(hex_data) % digits_per_row:
        raise AssertionError(f"{len(hex_data)} data digits are not whole rows of {per_row} bytes")
    grid = [[bool(int(digit, 16) & (8 >> bit)) for digit in hex_data[start:start + digits_per_row]
             for bit in range(4)]
            for start in range(0, len(hex_data), digits_per_row)]
    return device, name, grid


def turned_left(grid):
    """A quarter turn counter-clockwise: old column x becomes new row W-1-x, read from the top;
    the new rows are padded with white on the right to whole bytes."""
    height, width = len(grid), len(grid[0])
    padded = height + (-height) % 8
    return [[grid[y][width - 1 - row] if y < height else False for y in range(padded)]
            for row in range(width)]


def mirrored(grid):
    return [list(reversed(row)) for row in grid]


def differences(expected, read_dot):
    """The (column, row) of every dot where read_dot(column, row) disagrees with expected."""
    return [(column, row) for row, line in enumerate(expected)
            for column, black in enumerate(line) if read_dot(column, row) != black]


def crc16_xmodem(text):
    crc = 0
    for byte in text:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def z64_bytes(data):
    """The bytes of ":Z64:" data, its CRC checked; raises AssertionError when it is malformed."""
    match = re.fullmatch(r":Z64:([A-Za-z0-9+/=]+):([0-9A-F]{4})", data)
    if not match:
        raise AssertionError(f"not Z64 data: {data[:60]!r}")
    text, crc = match.groups()
    if crc16_xmodem(text.encode("ascii")) != int(crc, 16):
        raise AssertionError(f"the CRC {crc} is not that of the base64 text")
    return zlib.decompress(base64.b64decode(text))


def repeat_scheme_digits(data, digits_per_row):
    """Hex digits of data in the repeat scheme: counts G-Y (1-19) and g-z (20-400) before a
    digit, "," white and "!" black to the row's end, ":" the row above."""
    digits, count = [], 0
    for c in data:
        if "G" <= c <= "Y":
            count += ord(c) - ord("G") + 1
        elif "g" <= c <= "z":
            count += 20 * (ord(c) - ord("g") + 1)
        elif c in "0123456789ABCDEF":
            digits.extend(c * max(count, 1))
            count = 0
        elif c in ",!:":
            rest = digits_per_row - len(digits) % digits_per_row
            if c == ":":
                digits.extend(digits[len(digits) - digits_per_row:][-rest:])
            else:
                digits.extend(("0" if c == "," else "F") * rest)
            count = 0
        else:
            raise AssertionError(f"{c!r} in repeat data")
    return "".join(digits)


def grid_of_bytes(data, per_row):
    return [[bool(byte & (128 >> bit)) for byte in data[start:start + per_row] for bit in range(8)]
            for start in range(0, len(data), per_row)]


def parse_stored(text):
    """(device, name, dot grid) of one ~DG command whose data is Z64 or the repeat scheme."""
    device, name, total, per_row, data = grf_fields(text, ".*")
    if data.startswith(":Z64:"):
        image = z64_bytes(data)
    else:
        image = bytes.fromhex(repeat_scheme_digits(data, 2 * int(per_row)))
    if len(image) != int(total):
        raise AssertionError(f"total {total} does not match {len(image)} data bytes")
    return device, name, grid_of_bytes(image, int(per_row))


def parse_label(text):
    """The dot grid of a label of three lines, ^XA, one ^FO0,0^GFA field in Z64 and ^XZ, its
    counts checked against what it holds."""
    lines = text.split("\r\n")
    if len(lines) != 4 or lines[0] != "^XA" or lines[2] != "^XZ" or lines[3]:
        raise AssertionError(f"not a label of three lines: {text[:80]!r}")
    match = re.fullmatch(r"\^FO0,0\^GFA,(\d+),(\d+),(\d+),([^^]*)\^FS", lines[1])
    if not match:
        raise AssertionError(f"not a graphic field: {lines[1][:60]!r}")
    characters, total, per_row, data = match.groups()
    if int(characters) != len(data):
        raise AssertionError(f"the field counts {characters} characters of data, not {len(data)}")
    image = z64_bytes(data)
    if len(image) != int(total) or int(total) % int(per_row):
        raise AssertionError(f"the field's {total} bytes are not those of its whole rows")
    return grid_of_bytes(image, int(per_row))
