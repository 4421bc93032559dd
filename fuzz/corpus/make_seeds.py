#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the
levels (tests/data/), lines, pictures and scripts the unit and end-to-end
tests use. Run it
again after changing it; the files it writes are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("cp1251")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def crlf(text):
    return text.replace("\n", "\r\n")


# --- levels -------------------------------------------------------------
# The shared test levels (tests/data/), written in UTF-8 there.
DATA = os.path.join(HERE, "..", "..", "tests", "data")


def data_level(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return f.read()


EXAMPLE = data_level("example_level.txt")
ADVENTURE = data_level("adventure_level.txt")

put("fuzz_level", "example_crlf.txt", crlf(EXAMPLE))
put("fuzz_level", "example_lf.txt", EXAMPLE)
put("fuzz_level", "example_utf8.txt", b"\xef\xbb\xbf" + EXAMPLE.encode("utf-8"))
put("fuzz_level", "adventure.txt", crlf(ADVENTURE))
put("fuzz_level", "failures.txt",
    "клетка\nсимвол a\nанимация -2\nдействие\n-клетка\nКАРТА\nab\n\n-карта\nначало 5\n")
put("fuzz_level", "numbers.txt",
    "начало " + "9" * 100 + " -" + "9" * 100 + "\nклетка\nсимвол x\nанимация " + "1" * 100 + "\n-клетка\n")
put("fuzz_level", "sections.txt",
    "подруга\nклетка\nсимвол q\n-клетка\n-тирва\nпредмет шарф\nтирва\nприобрести\n-подруга\n-предмет\n"
    "карта\n\"a b\"\n-карта")
put("fuzz_level", "nul_and_eof.txt", b"\xea\xe0\xf0\xf2\xe0\r\nab\x00cd\r\n-\xea\xe0\xf0\xf2\xe0\x1a\r\nignored")

# --- lines -------------------------------------------------------------
LINES = [
    'действие "попытка пройти" Открыть',
    "   изменитьрядом \t 1  0 X",
    'сказать "не закрыто',
    '"a b"c',
    'ab"c d',
    '""',
    '"',
    'a ""',
    " \t  \t",
    "a\rb c\r",
    'x""y',
]
put("fuzz_lines", "split_table.txt", "\n".join(LINES))
put("fuzz_lines", "split_table_crlf.txt", crlf("\n".join(LINES) + "\n"))
put("fuzz_lines", "sections.txt",
    "один\nТИРВА\nгерой\n\"-подруга\" x\nвсе\nподруга\nей\n-тирва\nконец")
put("fuzz_lines", "nul_eof.txt", b"ab\x00cd\nef\r\r\ngh\x1aij\n")
put("fuzz_lines", "utf8.txt", "сказать \"Привет\"\n".encode("utf-8"))

# --- bitmaps -------------------------------------------------------------


def bmp(width, height, bits, pixels, palette=(), compression=0, header=40, masks=(), colors_used=0):
    if header == 12:
        info = struct.pack("<IHHHH", 12, width & 0xFFFF, height & 0xFFFF, 1, bits)
        table = b"".join(struct.pack("<BBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16) for c in palette)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, colors_used, 0)
        if header >= 52:
            info += b"".join(struct.pack("<I", m) for m in masks)
        info = info.ljust(header, b"\0")
        table = b""
        if header == 40:
            table += b"".join(struct.pack("<I", m) for m in masks)
        table += b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


A, B, C = 0x102030, 0xA0B0C0, 0x445566
put("fuzz_bmp", "1bit.bmp", bmp(3, 2, 1, bytes([0xA0, 0, 0, 0, 0x40, 0, 0, 0]), (A, B)))
put("fuzz_bmp", "4bit.bmp", bmp(3, 2, 4, bytes([0x12, 0xF0, 0, 0, 0xF1, 0x20, 0, 0]), [A, B, C] + [0] * 13))
put("fuzz_bmp", "8bit.bmp", bmp(3, 2, 8, bytes([3, 2, 1, 0, 0, 1, 2, 0]), (A, B, C, 0), colors_used=4))
put("fuzz_bmp", "16bit.bmp", bmp(2, 2, 16, struct.pack("<HHHH", 0x7C00, 0x03E0, 0x001F, 0xC210)))
put("fuzz_bmp", "16bit_565.bmp",
    bmp(3, -2, 16, struct.pack("<HHHxxHHHxx", 0xF800, 0x07E0, 0x001F, 0x8400, 0xFFFF, 0), compression=3,
        masks=(0xF800, 0x07E0, 0x001F)))
put("fuzz_bmp", "24bit.bmp", bmp(3, 2, 24, bytes(range(9)) + b"\0\0\0" + bytes(range(9, 18)) + b"\0\0\0"))
put("fuzz_bmp", "32bit_v5.bmp", bmp(2, 1, 32, bytes([0x10, 0x20, 0x30, 0xFF, 0xA0, 0xB0, 0xC0, 0]),
                                      compression=3, header=124,
                                      masks=(0xFF, 0xFF00, 0xFF0000, 0xFF000000)))
put("fuzz_bmp", "core8.bmp", bmp(2, 2, 8, bytes([7, 9, 0, 0, 9, 7, 0, 0]), [0] * 7 + [C, 0, A] + [0] * 246,
                                 header=12))
put("fuzz_bmp", "rle8.bmp", bmp(4, 3, 8, bytes([3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1]),
                                (0, A, B, C), compression=1, colors_used=4))
put("fuzz_bmp", "rle4.bmp", bmp(5, 2, 4, bytes([5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1]), (0, A, B, C),
                                compression=2, colors_used=4))

# --- headless scripts -----------------------------------------------------
put("fuzz_headless", "worked_example.txt", "key ENTER\nkey ENTER\nstate\nkey RIGHT\n" + "tick\nstate\n" * 15)
put("fuzz_headless", "adventure.txt", """key ENTER
key ENTER
# the key cell hands over the key and turns into floor
key LEFT
tick 12
state
key RIGHT
tick 10
key RIGHT
tick
state
tick 3
key ENTER
tick 3
state
key RIGHT
tick 10
key RIGHT
tick
state
dump
tick 100
state
key ESCAPE
state
""")
put("fuzz_headless", "friend_and_sizes.txt",
    "key A\nkey RIGHT\nkey ENTER\nsize 640 480\nkey DOWN 3\ntick 12\npaint\nkey LBRACKET\nkey RBRACKET\n"
    "key 219\nsize 129 97\ntick 5\nshot x.png\nshot x.bmp\ndump\nstate\n")
put("fuzz_headless", "bad_lines.txt", "# comment\n\nstate\njump\ntick x\nkey NOPE\nsize 0 10\nkey LEFT 1 2\n")

# --- scripts for the script engine -----------------------------------------
# FuzzedDataProvider reads the three action bodies from the front (each
# ended by a backslash and one more byte), the key and tick bytes from the
# back, the flags byte last of all.


def script_seed(probe, key, item, ops, flags):
    def body(text):
        return text.encode("cp1251").replace(b"\\", b"\\\\") + b"\\e"
    return body(probe) + body(key) + body(item) + bytes(reversed(ops)) + bytes([flags])


RIGHT, ENTER, LBR, RBR, DOWN = 2, 4, 5, 6, 3


def ticks(n):
    return 96 + (n - 1)


put("fuzz_script", "worked_example.bin",
    script_seed("сказать Скрип\nждать 2\nмолчать\nпройти\n", "потерять ключ\n", "сказать Старый\n",
                [RIGHT] + [ticks(15)], 0))
put("fuzz_script", "all_commands.bin",
    script_seed("сказать \"два слова\"\nприобрести шапка\nпокраснеть 3\nпнуть\nпрыгнуть\nизменить X\n"
                "изменитьрядом 1 0 w\nпотерять шапка\nждать\nмолчать\nпройти\nПРОЙТИ\nконец\nсказать после\n",
                "потерять ключ\nизменитьрядом 1 0 .\n", "ждать -5\nприобрести ключ\n",
                [RIGHT, ticks(32), ticks(32), ticks(32), ENTER, ticks(20), LBR, RBR, 240], 1))
put("fuzz_script", "item_and_walks.bin",
    script_seed("пройти\nпройти\nмолчать\nмолчать\n", "сказать Отперто\n",
                "изменитьрядом " + "9" * 100 + " -" + "9" * 100 + " Z\nждать " + "9" * 30 + "\n",
                [ENTER, ticks(5), RIGHT, ticks(12), DOWN, ticks(12), RIGHT, ticks(32), 250, ticks(3)], 0))

# --- games for the checker ---------------------------------------------------
# The level, then each file of images/ after "\0--file NAME\n".


def solid24(width, height, colour):
    row = struct.pack("<BBB", colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    return bmp(width, height, 24, row * height)


def game(level, files):
    data = level.encode("cp1251") if isinstance(level, str) else level
    for name, content in files:
        data += b"\0--file " + name.encode("utf-8") + b"\n" + content
    return data


EXAMPLE_PICTURES = [("grass.bmp", solid24(4, 3, 0x2E8B57)), ("wall.bmp", solid24(4, 3, 0x808080)),
                    ("water1.bmp", solid24(2, 2, 0x1E90FF)), ("water2.bmp", solid24(2, 2, 0x4682B4)),
                    ("toolbar.bmp", solid24(8, 4, 0x654321)), ("poster.bmp", solid24(4, 3, 0x112233))]
put("fuzz_check", "example.bin", game(crlf(EXAMPLE), EXAMPLE_PICTURES))
put("fuzz_check", "adventure.bin",
    game(crlf(ADVENTURE), EXAMPLE_PICTURES + [("door.bmp", solid24(4, 3, 0x8B4513)),
                                             ("key.bmp", solid24(3, 3, 0xDAA520)),
                                             ("scarf.bmp", solid24(3, 3, 0xB22222))]))
# Pictures in another letter case, one Cyrillic, one that is no bitmap, one
# truncated, one missing.
put("fuzz_check", "picture_faults.bin",
    game(crlf("клетка\nсимвол .\nкартинка .\\images\\Grass.BMP\nкартинка .\\images\\Трава.bmp\n"
              "картинка .\\images\\junk.bmp\nкартинка .\\images\\cut.bmp\nкартинка .\\images\\gone.bmp\n"
              "-клетка\nпредмет ключ\nкартинка .\\images\\ключ.bmp\nприобрести\n-предмет\n"
              "карта\n...\n.k.\n-карта\nначало 1 1\n"),
         [("grass.bmp", solid24(2, 2, 0x00FF00)), ("трава.bmp", solid24(2, 2, 0x00AA00)),
          ("junk.bmp", b"BM not a bitmap"), ("cut.bmp", solid24(3, 3, 0x123456)[:40]),
          ("Ключ.bmp", solid24(2, 2, 0xDAA520)), ("tirva.bmp", solid24(64, 64, 0x102030))]))
# A level that fails to load, a UTF-8 level, sections for one character.
put("fuzz_check", "failures.bin",
    game("клетка\nсимвол a\nанимация -2\nдействие\n-клетка\nКАРТА\nab\n\n-карта\nначало 5\n", []))
put("fuzz_check", "utf8.bin", game(b"\xef\xbb\xbf" + crlf(EXAMPLE).encode("utf-8"), EXAMPLE_PICTURES[:2]))
put("fuzz_check", "sections.bin",
    game("подруга\nклетка\nсимвол q\nкартинка .\\images\\q.bmp\n-клетка\n-подруга\nтирва\nпредмет шарф\n"
         "приобрести\nдействие x\nконец\n-действие\n-предмет\n-тирва\nкарта\nqq\n-карта\nначало 0 0\n",
         [("q.bmp", solid24(2, 2, 0x334455))]))
# Pinned solutions, replayed by the check: one that reaches the end, and one
# that a wall now stops.
PINNED_LEVEL = ("клетка\nсимвол .\n-клетка\nклетка\nсимвол #\nдействие \"попытка пройти\"\nсказать Стена\n"
                "-действие\n-клетка\nклетка\nсимвол E\nдействие \"попытка пройти\"\nсказать Всё\nконец\n"
                "-действие\n-клетка\nкарта\n#####\n#..E#\n#####\n-карта\nначало 1 1\n")
SOLUTION = b"# found by tirva --explore\nkey ENTER\nkey ENTER\nkey RIGHT\ntick 10\nkey RIGHT\ntick 2\n"
put("fuzz_check", "pinned.bin", game(crlf(PINNED_LEVEL), [("solution-hero.txt", SOLUTION)]))
put("fuzz_check", "pinned_blocked.bin",
    game(crlf(PINNED_LEVEL.replace("#..E#", "#.#E#")),
         [("solution-hero.txt", SOLUTION), ("solution-friend.txt", b"key ENTER\nkey RIGHT\nkey ENTER\ntick 5\n")]))
