#!/usr/bin/env python3
"""Writes the text tables of a large benchmark catalog under OUTPUT_FOLDER/CDATA.

At scale 1 the catalog has 4 days of about 12000 circles each, a hall layout of about
7000 spaces in 200 blocks, 5 hall maps, 10 areas and 30 genres. The files are
tab-separated Shift-JIS (code page 932) text with CR LF line ends, as the catalog
application keeps them. Everything comes from a fixed seed: running the script again with
the same options gives the same bytes.

The catalog is described by a Plan (days, first page of each day, blocks, areas, maps);
other generators (the pictures of the same catalog) can import this module and call
make_plan() to draw pages and maps that fit the tables.

usage: python3 tools/gen_large_catalog.py OUTPUT_FOLDER [--scale S] [--seed N] [--days D]
                                          [--number NN]
  --scale   multiplies circles, spaces and blocks (blocks at most 256); default 1
  --seed    random seed; default 4812
  --days    number of days, 1 to 4; default 4
  --number  catalog number (two characters); default 90
"""
import argparse
import os
import random
from dataclasses import dataclass, field

CIRCLES_PER_DAY = 12000
HALL_SPACES = 7000
BLOCKS = 200
CUTS_PER_PAGE = 36  # 6 x 6 cuts on one catalog page
FIRST_PAGE = 2
SPACE_W, SPACE_H = 20, 20

EVENT_NAME = "冬の同人誌即売会ベンチマーク"
WEEKDAYS = ["金", "土", "日", "月"]
# map key, map title, hall text of its circles
MAPS = [("E123", "東123", "東"), ("E456", "東456", "東"), ("W12", "西1･2", "西"),
        ("W34", "西3･4", "西"), ("S12", "南1･2", "")]
AREA_NAMES = ["東1", "東2", "東3", "東456", "東ﾎｰﾙ", "西1", "西2", "西34", "南ｴﾘｱ", "南2"]
AREA_MAP = [0, 0, 0, 1, 1, 2, 2, 3, 4, 4]

BLOCK_CHARS = ([chr(c) for c in range(ord("Ａ"), ord("Ｚ") + 1)] +
               [chr(c) for c in range(ord("ａ"), ord("ｚ") + 1)] +
               [chr(c) for c in range(ord("ぁ"), ord("ん") + 1)] +
               [chr(c) for c in range(ord("ァ"), ord("ヶ") + 1)] +
               [chr(c) for c in range(ord("Α"), ord("Ω") + 1) if c != 0x3A2] +
               [chr(c) for c in range(ord("α"), ord("ω") + 1) if c != 0x3C2])

SYLLABLES = ["か", "さ", "な", "み", "ゆ", "り", "ほ", "し", "と", "く", "も", "は", "る", "あ", "そ"]
KANA = ["ｶ", "ｻ", "ﾅ", "ﾐ", "ﾕ", "ﾘ", "ﾎ", "ｼ", "ﾄ", "ｸ", "ﾓ", "ﾊ", "ﾙ", "ｱ", "ｿ"]
WORDS = ["工房", "堂", "屋", "製作所", "組", "舎", "研究会", "企画", "書房", "ラボ"]
SURNAMES = ["青木", "石田", "上野", "大川", "加藤", "木村", "小林", "佐野", "高橋", "中村", "野口", "藤田"]
GIVEN = ["あかり", "健", "さくら", "翔", "ななみ", "陽介", "みお", "亮", "ゆい", "蓮"]
TITLES = ["夏の終わりに", "星を数える", "鉄路の記憶", "放課後の実験", "青い地図", "迷宮探索記録",
          "猫と魔法", "砂時計", "はじまりの歌", "月面喫茶"]


@dataclass
class Block:
    name: str
    area: int
    spaces: list = field(default_factory=list)  # (space number, x, y, layout code)


@dataclass
class Plan:
    number: str
    days: int
    circles_per_day: int
    blocks: list                                   # Block, in hall layout order
    genres: list                                   # (code, name)
    first_pages: list = field(default_factory=list)  # first page (cut picture number) per day
    day_circles: list = field(default_factory=list)  # circles per day, once drawn


def line(*fields):
    return "\t".join(str(f) for f in fields)


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("cp932"))


def make_plan(scale=1.0, days=4, number="90"):
    """The shape of the catalog: blocks with their spaces and areas, genres, day sizes."""
    n_blocks = max(1, min(256, round(BLOCKS * scale)))
    per_block = max(2, round(HALL_SPACES * scale / n_blocks))
    blocks = []
    on_map = [0] * len(MAPS)  # blocks placed on each map so far
    half = (per_block + 1) // 2
    for b in range(n_blocks):
        area = b * len(AREA_NAMES) // n_blocks
        block = Block(BLOCK_CHARS[b], area)
        # Blocks stand in rows of 20 on their map; each block is two facing columns of
        # spaces, and the end space of each column turns the corner.
        k = on_map[AREA_MAP[area]]
        on_map[AREA_MAP[area]] += 1
        x0 = 40 + (k % 20) * 3 * SPACE_W
        y0 = 40 + (k // 20) * (half + 2) * SPACE_H
        for s in range(1, per_block + 1):
            facing = (s - 1) // half
            step = (s - 1) % half
            code = 1 if facing == 0 else 3
            if step == half - 1:
                code = 2 if facing == 0 else 4
            block.spaces.append((s, x0 + facing * SPACE_W, y0 + step * SPACE_H, code))
        blocks.append(block)
    genres = [(str(100 + 10 * g), "ジャンル%02d" % g) for g in range(30)]
    circles = max(1, round(CIRCLES_PER_DAY * scale))
    return Plan(number, days, circles, blocks, genres)


def hall_layout(plan):
    """Rows of C<nn>MAP.TXT: block, space number, x, y, layout code."""
    return [line(b.name, s, x, y, code) for b in plan.blocks for (s, x, y, code) in b.spaces]


def definition_text(plan):
    lines = ["# 定義ファイル (ベンチマーク)", "*Comiket", line(plan.number, EVENT_NAME),
             "*cutInfo", line(211, 300, 12, 18, 6, 6),
             "*mapTableInfo", line(SPACE_W, SPACE_H, 12, 12), "*ComiketDate"]
    for d in range(plan.days):
        lines.append(line(2026, 12, 28 + d, WEEKDAYS[d], plan.first_pages[d]))
    lines.append("*ComiketMap")
    lines += [line(key, title, "") for key, title, _ in MAPS]
    lines.append("*ComiketArea")
    for a, name in enumerate(AREA_NAMES):
        names = "".join(b.name for b in plan.blocks if b.area == a)
        lines.append(line(name, MAPS[AREA_MAP[a]][0], names))
    lines.append("*ComiketGenre")
    lines += [line(code, name) for code, name in plan.genres]
    return lines


def circles(plan, rng, day):
    """Lines of C<nn>ROM<d>.TXT for day index `day` (0-based); sets the day's size."""
    slots = [(b, s) for b in plan.blocks for (s, _, _, _) in b.spaces for _ in range(2)]
    keep = min(1.0, plan.circles_per_day / len(slots))
    lines = ["# サークルデータ %d日目" % (day + 1), "*Circle"]
    first_page = plan.first_pages[day]
    n = 0
    for block, space in slots:
        if rng.random() >= keep:
            continue
        page = first_page + n // CUTS_PER_PAGE
        cut = n % CUTS_PER_PAGE + 1
        picks = [rng.randrange(len(SYLLABLES)) for _ in range(rng.randint(2, 5))]
        name = "".join(SYLLABLES[i] for i in picks) + rng.choice(WORDS)
        kana = "".join(KANA[i] for i in picks)
        author = rng.choice(SURNAMES) + rng.choice(GIVEN)
        title = rng.choice(TITLES)
        genre = "" if n % 23 == 5 else rng.choice(plan.genres)[0]
        url = "http://example.jp/~c%d%05d/" % (day + 1, n) if n % 3 else ""
        mail = "c%d%05d@example.jp" % (day + 1, n) if n % 4 == 1 else ""
        note = "%s の新刊「%s」を頒布します。" % (name, title)
        if n % 11 == 7:
            note += "既刊もあります。" * 12
        hall = MAPS[AREA_MAP[block.area]][2]
        lines.append(line("%d%06d" % (day + 1, n), page, cut, WEEKDAYS[day], hall, block.name, space,
                          genre, name, kana, author, title, url, mail, note))
        n += 1
    return lines, n


def generate(out, scale=1.0, seed=4812, days=4, number="90"):
    """Writes OUT/CDATA/C<nn>{DEF,MAP,ROM<d>}.TXT and returns the plan."""
    plan = make_plan(scale, days, number)
    cdata = os.path.join(out, "CDATA")
    os.makedirs(cdata, exist_ok=True)
    rng = random.Random(seed)
    page = FIRST_PAGE
    for d in range(days):
        plan.first_pages.append(page)
        lines, n = circles(plan, rng, d)
        plan.day_circles.append(n)
        write(os.path.join(cdata, "C%sROM%d.TXT" % (number, d + 1)), lines)
        page += -(-n // CUTS_PER_PAGE)
    write(os.path.join(cdata, "C%sMAP.TXT" % number), hall_layout(plan))
    write(os.path.join(cdata, "C%sDEF.TXT" % number), definition_text(plan))
    return plan


def main():
    ap = argparse.ArgumentParser(description="Writes a large benchmark catalog's text tables.")
    ap.add_argument("out")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--seed", type=int, default=4812)
    ap.add_argument("--days", type=int, default=4, choices=[1, 2, 3, 4])
    ap.add_argument("--number", default="90")
    args = ap.parse_args()
    plan = generate(args.out, args.scale, args.seed, args.days, args.number)
    spaces = sum(len(b.spaces) for b in plan.blocks)
    print("%d blocks, %d spaces, circles per day %s, first pages %s" %
          (len(plan.blocks), spaces, plan.day_circles, plan.first_pages))


if __name__ == "__main__":
    main()
