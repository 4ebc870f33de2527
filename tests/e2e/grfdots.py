"""The test's own view of GRF files and dots, written apart from the program so that the two can
disagree: a dot grid is a list of rows, each a list of booleans (True is black)."""

import re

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


def parse_grf(text):
    """(device, name, dot grid) of one ~DG command; raises AssertionError when it is malformed."""
    content = re.sub(r"[\r\n ]", "", text)
    match = re.fullmatch(r"~DG((?:.:)?)([^,]*),(\d+),(\d+),([0-9A-Fa-f]*)", content)
    if not match:
        raise AssertionError(f"not a ~DG command: {content[:60]!r}")
    device, name, total, per_row, hex_data = match.groups()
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
