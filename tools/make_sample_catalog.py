#!/usr/bin/env python3
"""Writes the small sample catalog under samples/catalog/CDATA.

The files are tab-separated Shift-JIS (code page 932) text with CR LF line ends, as the
catalog application keeps them. The content is generated from a fixed seed, so running the
script again gives the same bytes.

usage: python3 tools/make_sample_catalog.py [OUTPUT_FOLDER]   (default samples/catalog)
"""
import os
import random
import sys

NUMBER = "88"
CUTS_PER_PAGE = 6

EVENT = ("88", "夏の同人誌即売会サンプル88")
CUT_INFO = ("211", "300", "12", "18", "4", "6")
MAP_TABLE = ("26", "26", "12", "12")
# year, month, day, weekday, first page of the day
DAYS = [("2025", "8", "15", "金", 2), ("2025", "8", "16", "土", 41), ("2025", "8", "17", "日", 81)]
MAPS = [("E123", "東123"), ("E456", "東456"), ("W12", "西1･2")]
# area name, map key, blocks of the area
AREAS = [("東123", "E123", "ＡＢＣ"), ("東456", "E456", "ＤＥ"), ("西ｴﾘｱ", "W12", "あいう")]
GENRES = [("100", "創作（少年）"), ("110", "創作（少女）"), ("200", "アニメ（サンライズ）"),
          ("210", "アニメ（その他）"), ("300", "ゲーム（RPG）"), ("310", "ゲーム（その他）"),
          ("400", "評論・情報"), ("500", "鉄道・旅行・ミリタリー"), ("900", "その他")]
SPACES_PER_BLOCK = 8
HALL_OF = {"E123": "東", "E456": "東", "W12": "西"}
# circles per day, blocks used that day
DAY_PLAN = [(44, "ＡＢＣあい"), (40, "ＤＥあいう"), (36, "ＡＢＤう")]

SYLLABLES = ["か", "さ", "な", "み", "ゆ", "り", "ほ", "し", "と", "く", "も", "は", "る", "あ", "そ"]
KANA = ["ｶ", "ｻ", "ﾅ", "ﾐ", "ﾕ", "ﾘ", "ﾎ", "ｼ", "ﾄ", "ｸ", "ﾓ", "ﾊ", "ﾙ", "ｱ", "ｿ"]
WORDS = ["工房", "堂", "屋", "製作所", "組", "舎", "研究会", "企画", "書房", "ラボ"]
SURNAMES = ["青木", "石田", "上野", "大川", "加藤", "木村", "小林", "佐野", "高橋", "中村", "野口", "藤田"]
GIVEN = ["あかり", "健", "さくら", "翔", "ななみ", "陽介", "みお", "亮", "ゆい", "蓮"]
TITLES = ["夏の終わりに", "星を数える", "鉄路の記憶", "放課後の実験", "青い地図", "迷宮探索記録",
          "猫と魔法", "砂時計", "はじまりの歌", "月面喫茶"]


def line(*fields):
    return "\t".join(fields)


def write(path, lines):
    data = "".join(l + "\r\n" for l in lines).encode("cp932")
    with open(path, "wb") as f:
        f.write(data)


def hall_layout():
    """Rows of C<nn>MAP.TXT: block, space number, x, y, layout code."""
    rows = []
    origin = {"E123": (40, 60), "E456": (40, 60), "W12": (60, 40)}
    for area, key, blocks in AREAS:
        x0, y0 = origin[key]
        for b, block in enumerate(blocks):
            for s in range(1, SPACES_PER_BLOCK + 1):
                # Two rows of spaces per block, facing each other.
                col = (s - 1) % (SPACES_PER_BLOCK // 2)
                facing = (s - 1) // (SPACES_PER_BLOCK // 2)
                x = x0 + b * 80 + facing * 26
                y = y0 + col * 26
                code = 1 if facing == 0 else 3
                if s == SPACES_PER_BLOCK // 2 or s == SPACES_PER_BLOCK:
                    code = 2 if facing == 0 else 4  # the end space of a row turns
                rows.append((block, str(s), str(x), str(y), str(code)))
    return rows


def definition_text():
    lines = ["# 定義ファイル (サンプル)", "*Comiket", line(*EVENT), "*cutInfo", line(*CUT_INFO),
             "*mapTableInfo", line(*MAP_TABLE), "*ComiketDate"]
    lines += [line(y, m, d, w, str(p)) for y, m, d, w, p in DAYS]
    lines.append("*ComiketMap")
    lines += [line(key, title, "") for key, title in MAPS]
    lines.append("*ComiketArea")
    lines += [line(name, key, blocks) for name, key, blocks in AREAS]
    lines.append("*ComiketGenre")
    lines += [line(code, name) for code, name in GENRES]
    return lines


def block_hall(block):
    for _, key, blocks in AREAS:
        if block in blocks:
            return HALL_OF[key]
    return ""


def circles(rng, day_index):
    count, blocks = DAY_PLAN[day_index]
    year, month, day, weekday, first_page = DAYS[day_index]
    lines = ["# サークルデータ %d日目" % (day_index + 1), "*Circle"]
    per_block = -(-count // len(blocks))
    n = 0
    for block in blocks:
        for k in range(per_block):
            if n == count:
                break
            page = first_page + n // CUTS_PER_PAGE
            cut = n % CUTS_PER_PAGE + 1
            space = k // 2 + 1
            length = rng.randint(2, 4)
            picks = [rng.randrange(len(SYLLABLES)) for _ in range(length)]
            name = "".join(SYLLABLES[i] for i in picks) + rng.choice(WORDS)
            kana = "".join(KANA[i] for i in picks)
            author = rng.choice(SURNAMES) + rng.choice(GIVEN)
            title = rng.choice(TITLES)
            genre = rng.choice(GENRES)[0]
            if n % 17 == 5:
                genre = ""  # genre not given in the catalog
            url = "http://example.jp/~c%d%03d/" % (day_index + 1, n) if n % 3 else ""
            mail = "c%d%03d@example.jp" % (day_index + 1, n) if n % 4 == 1 else ""
            note = "%s の新刊「%s」を頒布します。" % (name, title)
            if n % 11 == 7:
                note += "既刊もあります。" * 12  # longer than the detail field
            circle_id = "%d%05d" % (day_index + 1, 100 + n)
            lines.append(line(circle_id, str(page), str(cut), weekday, block_hall(block), block,
                              str(space), genre, name, kana,
                              author, title, url, mail, note))
            n += 1
    return lines


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "samples", "catalog")
    cdata = os.path.join(out, "CDATA")
    os.makedirs(cdata, exist_ok=True)
    rng = random.Random(8808)
    write(os.path.join(cdata, "C%sDEF.TXT" % NUMBER), definition_text())
    write(os.path.join(cdata, "C%sMAP.TXT" % NUMBER), [line(*r) for r in hall_layout()])
    for d in range(len(DAY_PLAN)):
        write(os.path.join(cdata, "C%sROM%d.TXT" % (NUMBER, d + 1)), circles(rng, d))


if __name__ == "__main__":
    main()
