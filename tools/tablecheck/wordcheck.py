#!/usr/bin/env python3
"""Reads the game's own words the way a player meets them: every text cell of content/tables/*.csv, every
label text of content/templates and the names that the pictures of content/art draw. It prints one line per
fault, naming the file and the row (or line), and exits non-zero when there is any.

- Chinese prose takes full-width punctuation: no ASCII ! ? , ; ( ) " ' next to a Chinese character, and no
  "..." or "···" for the ellipsis (it is "…" or "……").
- A question (吗, 好不好, 要不要 ...) closes with "？", not "。".
- No space between a Chinese character and another Chinese character, a digit or "%" ("有 2 %概率").
- A name is the one the screen shows: the words in WRONG_NAMES are what a text once called a thing that the
  screens name otherwise. The words that the pictures under content/art draw are held to these names too.
- An elf's or a house's bonus line says the number its bonus holds, as "百分之N".
- A handbook entry's name and description are its item's own.
- A story guest's spoken lines end with an end mark.
Usage: tools/tablecheck/wordcheck.py [content]
"""
import csv
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
faults = []

HAN = "\u4e00-\u9fff"
CJK_PUNCT = "，。！？：；、…—～“”‘’（）《》「」"
NEAR = "[%s%s]" % (HAN, CJK_PUNCT)
HALF_WIDTH = re.compile(r"(?<=%s)[!?,;()\"']|[!?,;()\"'](?=%s)" % (NEAR, NEAR))
ELLIPSIS = re.compile(r"\.\.\.|···")
# A question closes with "？": 吗, 好不好 and the like, 要不要 or 能不能 up to the end of the sentence.
QUESTION = re.compile(r"(?:吗|好不好|行不行|对不对|是不是|(?:要不要|能不能)[^，。！？：；|]*)。")
SPACE = re.compile(r"(?<=[%s]) +(?=[%s\d%%])|(?<=[\d%%]) +(?=[%s])" % (HAN, HAN, HAN))

# A name a text once used (a pattern), and the name on the screen it means.
WRONG_NAMES = {
    "毛毛(?!雨)": "帽帽先生",  # the cat's name plate; 毛毛雨 is the drizzle of a little cloud elf
    "云朵星球": "云朵小馆",  # the first planet, map 1001
    "棉花糖星": "云朵小馆",  # map 1001's old name: its unlock rules and the arrival screen say 云朵小馆
    "灯笼湾": "山海居",  # map 2001's old name: its unlock rules and the arrival screen say 山海居
    "回餐厅": "回小馆",  # the way back from the station and the home
    "建造按钮": "装修",  # the builder's button
    "(?<!球)星币": "星球币",  # the planet coins, as the refusals and the rewards name them
    "小费箱": "小费罐",  # the tip jar by the door
    "菜单地图": "大地图",  # the menu map, as its button 去大地图 says
    "冰淇淋车": "冰淇淋小站",  # the ice-cream stand's title, over which the guide speaks of it
    "挚友": "知心好友",  # a story guest's last favour level
    "荣誉": "成就",  # the achievements, as the HUD's button names them
}

# Talk cells are lines joined by "|" whose fields are joined by ":" (docs/tables.md), and a guide choice joins
# its three answers by "|": these separators are structure, not prose, and are read apart.
STRUCTURED = {("GuestDataEntity", c) for c in ("first_talk", "talk_1", "talk_2", "talk_3")}
STRUCTURED |= {("GuestLevelDataEntity", "talk_str"), ("GudieForBeginningData", "desc")}

# Lines a guest says aloud end as speech does (a question with "？").
SPOKEN = {t: ("click_talk", "like_string", "normal_string", "bad_string")
          for t in ("GuestDataEntity", "GuestLevelDataEntity")}
END_MARKS = "。！？…～”"

CN_DIGITS = {"零": 0, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9}


def cn_number(s):
    """A Chinese numeral below a hundred ("五", "十", "十二", "二十五") as a number."""
    if "十" in s:
        tens, _, ones = s.partition("十")
        return (CN_DIGITS[tens] if tens else 1) * 10 + (CN_DIGITS[ones] if ones else 0)
    return CN_DIGITS[s]


def check_text(where, text, structured=False):
    pieces = re.split(r"[|:]", text) if structured else [text]
    for p in pieces:
        for m in HALF_WIDTH.finditer(p):
            faults.append("%s: half-width %r in %r" % (where, m.group(), p))
        if ELLIPSIS.search(p):
            faults.append("%s: an ellipsis of dots in %r (write …)" % (where, p))
        for m in QUESTION.finditer(p):
            faults.append("%s: the question %r closes with 。" % (where, m.group()))
        if SPACE.search(p):
            faults.append("%s: a stray space in %r" % (where, p))
    check_names(where, text)


def check_names(where, text):
    for wrong, right in WRONG_NAMES.items():
        for m in re.finditer(wrong, text):
            faults.append("%s: %r is called %r on the screen" % (where, m.group(), right))


def check_bonus(where, desc, bonus):
    """bonus_num is "type|key:value"; a desc that gives a number gives that value, as 百分之N."""
    value = bonus.split(":")[-1] if ":" in bonus else ""
    said = re.findall(r"百分之([零一二两三四五六七八九十]+)", desc)
    if re.search(r"\d", desc):
        faults.append("%s: %r gives its number in digits (write 百分之N)" % (where, desc))
    elif re.search(r"(增加|提高|减少|多)$", desc):
        faults.append("%s: %r does not say by how much" % (where, desc))
    for s in said:
        if not value or cn_number(s) != int(value):
            faults.append("%s: %r says %d where the bonus is %r" % (where, desc, cn_number(s), bonus))


tables = os.path.join(ROOT, "tables")


def read_table(name):
    """A table's data rows by Id, each a dict from field name to cell."""
    with open(os.path.join(tables, name + ".csv"), encoding="utf-8", newline="") as fh:
        rows = list(csv.reader(fh))
    return {r[0]: dict(zip(rows[0], r)) for r in rows[3:]}


for fn in sorted(os.listdir(tables)):
    if not fn.endswith(".csv"):
        continue
    name = fn[:-4]
    with open(os.path.join(tables, fn), encoding="utf-8", newline="") as fh:
        rows = list(csv.reader(fh))
    head, types = rows[0], rows[1]
    for r in rows[3:]:
        d = dict(zip(head, r))
        for col, ty in zip(head, types):
            if ty == "string" and re.search("[%s]" % HAN, d.get(col, "")):
                check_text("%s row %s %s" % (name, d.get("Id"), col), d[col], (name, col) in STRUCTURED)
        for col in SPOKEN.get(name, ()):
            if d.get(col) and d[col][-1] not in END_MARKS:
                faults.append("%s row %s %s: the spoken line %r has no end mark" % (name, d.get("Id"), col, d[col]))
        if name in ("ElfData", "HouseDataEntity") and d.get("bonus_desc"):
            check_bonus("%s row %s bonus_desc" % (name, d.get("Id")), d["bonus_desc"], d.get("bonus_num", ""))

# A handbook entry names and describes its item in the words of the item's own row (a suit's entry in its
# suit's words; an elf's bonus line too), so the book and the screens that show the item agree.
sources = {}
for entry in read_table("HandBookDataEntity").values():
    kind = entry["dataname"]
    if kind not in sources:
        sources[kind] = read_table(kind) if os.path.exists(os.path.join(tables, kind + ".csv")) else {}
    item = sources[kind].get(entry["dataid"])
    if item is None:
        continue
    same = [("name", "name"), ("desc", "desc")]
    if item.get("suit_name") and entry["name"] == item["suit_name"]:
        same = [("name", "suit_name"), ("desc", "suit_desc")]
    if kind == "ElfData":
        same.append(("addonDesc", "bonus_desc"))
    for mine, theirs in same:
        if theirs in item and entry[mine] != item[theirs]:
            faults.append("HandBookDataEntity row %s %s: %r where %s row %s says %r" %
                          (entry["Id"], mine, entry[mine], kind, entry["dataid"], item[theirs]))

templates = os.path.join(ROOT, "templates")
for base, _, files in sorted(os.walk(templates)):
    for fn in sorted(files):
        if not fn.endswith(".xml"):
            continue
        path = os.path.join(base, fn)
        rel = os.path.relpath(path, templates)
        # The line of each element: the parser keeps none, so each text is found again in the source.
        with open(path, encoding="utf-8") as fh:
            source = fh.read().split("\n")
        for el in ET.parse(path).iter():
            text = el.get("text") or ""
            if not re.search("[%s]" % HAN, text):
                continue
            line = next((i + 1 for i, s in enumerate(source) if 'text="' in s and text[:8] in s), "?")
            check_text("%s line %s" % (rel, line), text.replace("\\n", "\n"))

# A picture that draws words (a sign, a plate) draws the names the screens use.
art = os.path.join(ROOT, "art")
for base, _, files in sorted(os.walk(art)):
    for fn in sorted(files):
        if fn.endswith(".svg"):
            path = os.path.join(base, fn)
            with open(path, encoding="utf-8") as fh:
                for i, line in enumerate(fh, 1):
                    for m in re.finditer(r"<text[^>]*>([^<]*)</text>", line):
                        check_names("%s line %d" % (os.path.relpath(path, art), i), m.group(1))

if faults:
    print("\n".join(faults))
    sys.exit(1)
