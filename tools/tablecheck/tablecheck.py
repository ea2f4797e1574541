#!/usr/bin/env python3
"""Lints content/tables/*.csv against the rules written down in docs/tables.md.

A scratch tool for the table author: run it after every edit. It prints one line per fault,
naming the table and the row (the Id), and exits non-zero when there is any.
Usage: tools/tablecheck/tablecheck.py [content/tables]
"""
import csv
import os
import re
import sys
from collections import Counter, defaultdict

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                           "tables")
faults = []


def fault(table, rid, msg):
    faults.append("%s row %s: %s" % (table, rid, msg))


T = {}
for fn in sorted(os.listdir(ROOT)):
    if not fn.endswith(".csv"):
        continue
    name = fn[:-4]
    with open(os.path.join(ROOT, fn), encoding="utf-8", newline="") as fh:
        text = fh.read()
    if text.startswith("\ufeff"):
        fault(name, "-", "byte order mark")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = list(csv.reader(lines))
    head, types = rows[0], rows[1]
    data = []
    for i, r in enumerate(rows[3:]):
        if len(r) != len(head):
            fault(name, i + 4, "has %d cells, header has %d" % (len(r), len(head)))
            continue
        d = dict(zip(head, r))
        for col, ty in zip(head, types):
            if ty == "int" and not re.fullmatch(r"-?\d+", d[col]):
                fault(name, d.get("Id"), "%s is not an integer: %r" % (col, d[col]))
            if ty == "float" and not re.fullmatch(r"-?\d+(\.\d+)?", d[col]):
                fault(name, d.get("Id"), "%s is not a number: %r" % (col, d[col]))
            if ty not in ("int", "float", "string"):
                fault(name, "-", "column %s has type %s" % (col, ty))
        data.append(d)
    for col in head:
        if col in ("isLocked", "isUsed", "isLeaded", "islead", "isused", "isget") or col.startswith("isLead0"):
            fault(name, "-", "bool column %s" % col)
    ids = Counter(d["Id"] for d in data)
    for k, n in ids.items():
        if n > 1:
            fault(name, k, "Id used %d times" % n)
    T[name] = data

EXPECTED = ["AchieveDataEntity", "CakeData", "ClothData", "CookingRoomData", "CropData", "DailyTaskDataEntity",
            "DailyTaskRewardEntity", "DallyAddText", "ElfData", "ElfEggData", "FavItemsData", "FishesData", "FruitData",
            "FurnitureDataEntity", "GudieForBeginningData", "GuestDataEntity", "GuestLevelDataEntity",
            "HandBookDataEntity", "HouseDataEntity", "IceData", "MapData", "OneKeyEntity", "RecipesData",
            "SpecialExploreThingData"]
for n in EXPECTED:
    if n not in T:
        fault(n, "-", "table missing")
if faults:
    print("\n".join(faults))
    sys.exit(1)


def by_id(t):
    return {d["Id"]: d for d in T[t]}


I = lambda v: int(v)
MAPS = by_id("MapData")
MAIN = [m for m, d in MAPS.items() if d["belongMap"] == "" and m != "3001"]
COPY = [m for m, d in MAPS.items() if d["belongMap"] != ""]
FRUIT, CROP, FISH, FAV = by_id("FruitData"), by_id("CropData"), by_id("FishesData"), by_id("FavItemsData")
CLOTH, FURN, ELF, EGG = by_id("ClothData"), by_id("FurnitureDataEntity"), by_id("ElfData"), by_id("ElfEggData")
GUEST, RECIPE = by_id("GuestDataEntity"), by_id("RecipesData")

# ---------------------------------------------------------------- text
PROSE = {"name", "desc", "seed_name", "seed_desc", "suit_name", "suit_desc", "bonus_desc", "favor_name", "birthday",
         "thing", "content", "result_desc", "txt", "room_name", "unlock_desc", "addonDesc", "favor",
         "like_string", "normal_string", "bad_string", "click_talk"}
FONT = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"  # the packaged game font
covered = None
try:
    import subprocess
    spans = subprocess.run(["fc-query", "--format=%{charset}", FONT], capture_output=True, text=True,
                           check=True).stdout.split()
    covered = set()
    for sp in spans:
        a, _, b = sp.partition("-")
        covered.update(range(int(a, 16), int(b or a, 16) + 1))
except (OSError, subprocess.CalledProcessError):
    pass


def drawable(c):
    if covered is not None:
        return ord(c) in covered
    try:
        c.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


for t, rows in T.items():
    for d in rows:
        for k, v in d.items():
            for c in set(v):
                if not c.isascii() and not drawable(c):
                    fault(t, d["Id"], "%s holds %r, which the game font lacks" % (k, c))
            if k in PROSE and (":" in v or ("|" in v and t != "GudieForBeginningData")):
                fault(t, d["Id"], "%s holds an ASCII ':' or '|'" % k)
            if k == "desc" and t in ("AchieveDataEntity", "DailyTaskDataEntity") and v.count("%s") != 1:
                fault(t, d["Id"], "desc needs exactly one %s")
            if k == "name" and re.search(r"[A-Za-z]*\d+$", v) and t not in ("AchieveDataEntity",):
                fault(t, d["Id"], "name %r looks like a numbered stand-in" % v)

# ---------------------------------------------------------------- maps
for m in ("1001", "2001", "2002"):
    if m not in MAPS:
        fault("MapData", m, "missing")
if MAPS.get("2002", {}).get("belongMap") != "2001":
    fault("MapData", 2002, "belongMap must be 2001")
if not MAPS.get("2001", {}).get("have_copy"):
    fault("MapData", 2001, "have_copy must be set")
for m, d in MAPS.items():
    if d["map_id"] != m:
        fault("MapData", m, "map_id differs from Id")
    mm = re.fullmatch(r"(\d+):(\d+)", d["unlock_method"])
    if not mm or mm.group(1) not in MAPS:
        fault("MapData", m, "unlock_method must be map:exp")
    if d["belongMap"] and "001" in m:
        fault("MapData", m, "a copy map id must not contain 001")
mm = re.fullmatch(r"1001:(\d+)", MAPS["2001"]["unlock_method"])
if not mm or int(mm.group(1)) > 100:
    fault("MapData", 2001, "unlock_method must be 1001:N with N <= 100")

# ---------------------------------------------------------------- fruit, seeds, fish
for f in ("1", "1001002", "1001005", "2001003", "2001004"):
    if f not in FRUIT:
        fault("FruitData", f, "missing")
for m in MAIN:
    if sum(1 for d in T["FruitData"] if d["map_id"] == m) < 6:
        fault("FruitData", m, "fewer than 6 fruits")
for f, d in FRUIT.items():
    if f == "1":
        continue
    dd = int(f) % 10
    for s in range(3 * dd - 2, 3 * dd + 1):
        sid = f[:4] + "%03d" % s
        if sid not in CROP or CROP[sid]["fruit_id"] != f:
            fault("CropData", sid, "seed of fruit %s missing or yields another fruit" % f)
for s in ["1001004", "1001005", "1001006", "1001013", "1001014", "1001015"] + ["2001%03d" % i for i in range(7, 13)]:
    if s not in CROP:
        fault("CropData", s, "missing")
c1 = CROP.get("1")
if not c1 or c1["MapId"] != "0" or c1["fruit_id"] != "1" or c1["level"] != "2":
    fault("CropData", 1, "seed 1 must be MapId 0, fruit 1, level 2")
for m in MAIN:
    lv = {d["level"] for d in T["CropData"] if d["MapId"] == m}
    if not {"1", "2", "3"} <= lv:
        fault("CropData", m, "levels 1, 2 and 3 needed")
for m in COPY:
    lv = {d["level"] for d in T["CropData"] if d["MapId"] == m}
    if "3" not in lv or not (lv - {"3"}):
        fault("CropData", m, "copy map needs seeds of level 3 and of another level")
for s, d in CROP.items():
    if d["fruit_id"] not in FRUIT:
        fault("CropData", s, "fruit missing")
    if not re.fullmatch(r"[01]\|[01]\|[01]", d["need_mask"]):
        fault("CropData", s, "need_mask must be three flags")
    if d["level"] not in ("1", "2", "3"):
        fault("CropData", s, "level must be 1..3")
for m in MAIN:
    sizes = {d["fish_type"] for d in T["FishesData"] if d["map_id"] == m}
    if sizes != {"1", "2", "3"}:
        fault("FishesData", m, "needs fish of sizes 1, 2 and 3")
for f in ["1001%03d" % i for i in range(1, 7)] + ["2001%03d" % i for i in range(1, 7)]:
    if f not in FAV:
        fault("FavItemsData", f, "missing")

# ---------------------------------------------------------------- recipes
order = [d["map_id"] for d in T["RecipesData"]]
rank = {m: i for i, m in enumerate(["1001", "2001"] + sorted(COPY))}
if order != sorted(order, key=lambda m: rank.get(m, 99)):
    fault("RecipesData", "-", "rows must run 1001, 2001, then the copy maps")
if T["RecipesData"][0]["Id"] != "1001001":
    fault("RecipesData", "-", "1001001 must be the first row")
per = defaultdict(list)
for d in T["RecipesData"]:
    per[d["map_id"]].append(int(d["Id"]))
for m, ids in per.items():
    if len(ids) < 3 or len(ids) % 3:
        fault("RecipesData", m, "recipe count must be 3 or more and a multiple of 3")
    if ids != [int(m) * 1000 + i + 1 for i in range(len(ids))]:
        fault("RecipesData", m, "ids must be map id + 001.. without gaps")
    if m in MAPS and int(MAPS[m]["have_recipe_num"]) != len(ids):
        fault("MapData", m, "have_recipe_num differs from the recipe count")
for r, d in RECIPE.items():
    crops = [x for x in d["crop_material"].split("|") if x]
    fishes = [x for x in d["fish_material"].split("|") if x]
    if len(crops) + len(fishes) not in (2, 3):
        fault("RecipesData", r, "needs exactly 2 or 3 materials")
    for c in crops:
        if c not in FRUIT or c == "1" or FRUIT[c]["map_id"] != d["map_id"]:
            fault("RecipesData", r, "fruit %s missing or of another map" % c)
    for f in fishes:
        if f not in FISH:
            fault("RecipesData", r, "fish %s missing" % f)
    if not re.fullmatch(r"coin:\d+", d["price"]) or int(d["sell_num"]) < 1:
        fault("RecipesData", r, "price coin:N and sell_num >= 1 needed")
for r, want in (("1001001", {"1001002", "1001005"}), ("2001001", {"2001003", "2001004"})):
    if set(RECIPE[r]["crop_material"].split("|")) != want or RECIPE[r]["fish_material"]:
        fault("RecipesData", r, "must be made of %s only" % "|".join(sorted(want)))
for r in RECIPE:
    if r < "1001002" and r != "1001001" and RECIPE[r]["fish_material"]:
        fault("RecipesData", r, "no fish before 1001002")

# ---------------------------------------------------------------- clothes
for c in ["1"] + ["1001%03d" % i for i in range(1, 7)] + [str(i) for i in range(114, 126)]:
    if c not in CLOTH:
        fault("ClothData", c, "missing")
worn = [CLOTH[c]["type"] for c in ["1"] + ["1001%03d" % i for i in range(1, 7)] if c in CLOTH]
if len(set(worn)) != 7 or not {"2", "3", "6", "13"} <= set(worn) or ("12" in worn and ({"7", "10"} & set(worn))):
    fault("ClothData", "1", "the seven first-run pieces need seven slots with 2, 3, 6 and 13")
suits = defaultdict(list)
for d in T["ClothData"]:
    if not re.fullmatch(r"[^|]+\|[^|]+", d["pre_path"]):
        fault("ClothData", d["Id"], "pre_path must be template|skin")
    if not 1 <= int(d["type"]) <= 15 or d["level"] not in ("1", "2", "3"):
        fault("ClothData", d["Id"], "slot 1..15 and level 1..3 needed")
    if d["map_id"] not in MAPS and d["map_id"] != "0":
        fault("ClothData", d["Id"], "map_id is no map")
    if d["suit_name"]:
        suits[d["suit_name"]].append(d)
    if not d["suit_name"] and d["type"] in ("14", "15"):
        fault("ClothData", d["Id"], "slots 14 and 15 are on no wardrobe tab: only suits may use them")
for n in ("初始工作服", "日常行动服", "平日行动服"):
    if n not in suits:
        fault("ClothData", n, "starter suit missing")
for n, ps in suits.items():
    slots = [p["type"] for p in ps]
    ids = [int(p["Id"]) for p in ps]
    if len(set(slots)) != len(slots) or "13" in slots or not {"2", "3", "6"} <= set(slots) or not (
            "12" in slots or {"7", "10"} <= set(slots)):
        fault("ClothData", ids[0], "suit %s needs slots 2, 3, 6 and 12 or 7 and 10, none twice, no 13" % n)
    if ids != list(range(ids[0], ids[0] + len(ids))):
        fault("ClothData", ids[0], "suit %s ids are not consecutive" % n)
    if any(int(p["suit_cloth_num"]) != len(ps) for p in ps):
        fault("ClothData", ids[0], "suit_cloth_num of %s differs from its count" % n)

# ---------------------------------------------------------------- furniture
MARKS = ("ispresent", "isqyg", "isjl", "isjhb", "issilver")
clean = lambda d: all(d[k] != "1" for k in MARKS)
for d in T["FurnitureDataEntity"]:
    if not re.fullmatch(r"-?\d+\|-?\d+", d["furniture"]):
        fault("FurnitureDataEntity", d["Id"], "furniture must be x|y")
    if d["type"] == "1" and d["outorin"] == "1":
        fault("FurnitureDataEntity", d["Id"], "no bar in the home")
    if int(d["faceMax"]) > 2 or d["level"] not in ("1", "2", "3"):
        fault("FurnitureDataEntity", d["Id"], "faceMax <= 2 and level 1..3 needed")
    if d["price"].startswith("silver:") != (d["issilver"] == "1"):
        fault("FurnitureDataEntity", d["Id"], "silver price and issilver must go together")
    if not re.fullmatch(r"\d+", d["skin"]) or not re.fullmatch(r"\d+\|\d+", d["suit_num"] or "0|0"):
        fault("FurnitureDataEntity", d["Id"], "skin and suit_num formats")
for m in MAIN:
    for t, table in (("ClothData", T["ClothData"]), ("FurnitureDataEntity", T["FurnitureDataEntity"])):
        pool = [d for d in table if d["map_id"] == m and clean(d) and d["price"] and d.get("type") != "1"]
        if len(pool) < 15:
            fault(t, m, "fewer than 15 store goods")
    icon_c = {d["level"] for d in T["ClothData"] if d["map_id"] == m and d["price"].startswith("icon:")}
    icon_f = {d["type"] for d in T["FurnitureDataEntity"] if d["map_id"] == m and d["price"].startswith("icon:")}
    if not {"1", "2", "3"} <= icon_c or not {"2", "3"} <= icon_f:
        fault("ClothData", m, "raffle pool needs clothes of levels 1-3, a desk and a seat")
if sum(1 for d in T["ClothData"] if d["isqyg"] == "1") < 4 or sum(
        1 for d in T["FurnitureDataEntity"] if d["isqyg"] == "1" and d["type"] != "1") < 4:
    fault("ClothData", "-", "4 kiwi clothes and 4 kiwi furniture needed")
for t in ("ClothData", "FurnitureDataEntity"):
    if not any(d["isjl"] == "1" and d["suit_name"] for d in T[t]):
        fault(t, "-", "an expedition find with a suit name is needed")
st = [d for d in T["FurnitureDataEntity"] if d["suit_name"] == "初始小木屋"]
if {d["suit_id"] for d in st} != {"1001001"} or [d["Id"] for d in st if d["type"] == "1"] != ["1001006"] or \
        sum(1 for d in st if d["type"] == "9") != 1 or \
        sorted(d["room"] for d in st if d["type"] == "10") != ["1001", "1002"]:
    fault("FurnitureDataEntity", 1001001, "初始小木屋 must be suit 1001001: bar 1001006, one wall, floors 1001 and 1002")
hm = [d for d in T["FurnitureDataEntity"] if d["suit_name"] == "木制小屋"]
if {d["suit_id"] for d in hm} != {"1001009"} or sum(1 for d in hm if d["type"] == "9") != 1 or \
        sum(1 for d in hm if d["type"] == "10") != 1:
    fault("FurnitureDataEntity", 1001009, "木制小屋 must be suit 1001009 with one wall and one floor")
for o in ("0", "1"):
    for ty in ("9", "10") if o == "1" else ("9",):
        rooms = {d["room"] for d in T["FurnitureDataEntity"] if d["outorin"] == o and d["type"] == ty}
        if len(rooms) > 1:
            fault("FurnitureDataEntity", "-", "walls or floors of outorin %s use rooms %s" % (o, sorted(rooms)))
fsuits = defaultdict(list)
for d in T["FurnitureDataEntity"]:
    if d["suit_id"]:
        fsuits[d["suit_id"]].append(d)
for s, ps in fsuits.items():
    ids = [int(p["Id"]) for p in ps]
    if ids != list(range(ids[0], ids[0] + len(ids))) or len({p["suit_name"] for p in ps}) != 1:
        fault("FurnitureDataEntity", ids[0], "suit %s: ids not consecutive or names differ" % s)
    if any(int(p["suit_num"].split("|")[0]) != len(ps) for p in ps):
        fault("FurnitureDataEntity", ids[0], "suit %s: suit_num must start with its count of kinds" % s)
hall_suits = {s for s, ps in fsuits.items() if ps[0]["outorin"] == "0"}
home_suits = {s for s, ps in fsuits.items() if ps[0]["outorin"] == "1"}
for s, ps in fsuits.items():
    if ps[0]["outorin"] == "0" and len(ps) < 8 or ps[0]["outorin"] == "1" and len(ps) < 8 and s != "1001099":
        fault("FurnitureDataEntity", s, "a suit needs 8 or more kinds")
if len(hall_suits) < 13 or len(home_suits) < 5:
    fault("FurnitureDataEntity", "-", "13 hall suits and 5 home suits needed")

# ---------------------------------------------------------------- one-key
OK = T["OneKeyEntity"]
if not any(d["Id"] == "1001006" and d["Fid"] == "1001006" for d in OK):
    fault("OneKeyEntity", 1001006, "the default bar's row is missing")


def hall_usable(x, y):
    return (0 <= x <= 13 and 0 <= y <= 21) or (25 <= x <= 37 and 17 <= y <= 28) or \
        (38 <= x <= 49 and 21 <= y <= 28) or (48 <= x <= 49 and 17 <= y <= 21) or (21 <= x <= 24 and 26 <= y <= 28)


occupied = defaultdict(dict)
count = Counter()
for d in OK:
    f = FURN.get(d["Fid"])
    if not f or f["suit_id"] != d["suit_id"]:
        fault("OneKeyEntity", d["Id"], "Fid %s is not a piece of suit %s" % (d["Fid"], d["suit_id"]))
        continue
    mm = re.fullmatch(r"(-?\d+)\|(-?\d+)", d["grid_pos"])
    if not mm or d["face"] not in ("1", "2", "3", "4"):
        fault("OneKeyEntity", d["Id"], "grid_pos x|y and face 1-4 needed")
        continue
    x, y = int(mm.group(1)), int(mm.group(2))
    count[(d["suit_id"], d["Fid"])] += 1
    ty = f["type"]
    if ty in ("9", "10"):
        continue
    w, h = int(f["size_x"]), int(f["size_y"])
    if d["face"] in ("2", "4"):
        w, h = h, w
    home = f["outorin"] == "1"
    if ty == "1":
        if d["grid_pos"] != f["furniture"]:
            fault("OneKeyEntity", d["Id"], "a bar's grid_pos must be its furniture cell")
        continue
    layer = "wall" if ty == "5" else "floor"
    for dx in range(w):
        for dy in range(h):
            cx, cy = x + dx, y + dy
            if layer == "wall":
                ok = (-18 <= cx <= 17) if home else (-18 <= cx <= 13)
                ok = ok and 0 <= cy <= (9 if home else 6)
            else:
                ok = (0 <= cx <= 18 and 0 <= cy <= 18) if home else hall_usable(cx, cy)
            if not ok:
                fault("OneKeyEntity", d["Id"], "cell %d,%d is not usable" % (cx, cy))
            key = (layer, cx, cy)
            prev = occupied[d["suit_id"]].get(key)
            if prev:
                fault("OneKeyEntity", d["Id"], "cell %d,%d overlaps row %s" % (cx, cy, prev))
            occupied[d["suit_id"]][key] = d["Id"]
for (s, fid), n in count.items():
    if n > int(FURN[fid]["need_num"]):
        fault("OneKeyEntity", s, "%d rows of %s, more than its need_num" % (n, fid))
for s in fsuits:
    if not any(d["suit_id"] == s for d in OK):
        fault("OneKeyEntity", s, "suit has no layout")

# ---------------------------------------------------------------- houses
H = by_id("HouseDataEntity")
if "1001" not in H or H["1001"]["lockstr"] != "":
    fault("HouseDataEntity", 1001, "must exist and be free")
for h, d in H.items():
    if d["lockstr"] and not re.fullmatch(r"[12]\|\d+", d["lockstr"]):
        fault("HouseDataEntity", h, "lockstr must be 1|N or 2|N")
    if any(m not in MAPS for m in d["map_id"].split("|")):
        fault("HouseDataEntity", h, "map_id names a missing map")
    if not re.fullmatch(r"\d+\|\w+:-?\d+", d["bonus_num"]):
        fault("HouseDataEntity", h, "bonus_num must be kind|key:int")

# ---------------------------------------------------------------- guests
if "1001001" not in GUEST or not GUEST["1001001"]["pre_path"].endswith("/Guest_A1") or \
        GUEST["1001001"]["need_recipe"] not in ("", "1001001"):
    fault("GuestDataEntity", 1001001, "the guide's guest needs template Guest_A1 and no other dish")
LV = by_id("GuestLevelDataEntity")


def check_talk(t, rid, s):
    parts = s.split("|")
    for i, p in enumerate(parts):
        f = p.split(":")
        if f[0] not in ("0", "1") or len(f) not in (2, 4) or any(not x for x in f[1:]):
            fault(t, rid, "talk line %r is malformed" % p)
        elif f[0] == "0" and len(f) == 4:
            if i + 1 >= len(parts) or not re.fullmatch(r"1:[^:]+:[^:]+:[^:]+", parts[i + 1]):
                fault(t, rid, "a choice must be followed by a three-way answer")
        elif f[0] == "1" and len(f) == 4 and (i == 0 or len(parts[i - 1].split(":")) != 4):
            fault(t, rid, "a three-way answer must follow a choice")


for g, d in GUEST.items():
    if d["map_id"] not in MAPS or not g.startswith(d["map_id"]):
        fault("GuestDataEntity", g, "map_id must be the guest's planet")
    if re.search("LGG|MK|LL|Gold|ti", d["pre_path"].split("/")[-1]):
        fault("GuestDataEntity", g, "template name holds a reserved substring")
    for k in ("like_present", "unlike_present"):
        ids = d[k].split(":")
        if len(ids) < 2 or any(i not in FAV for i in ids):
            fault("GuestDataEntity", g, "%s needs two or more gifts" % k)
    if not re.fullmatch(r"-?\d+\|-?\d+\|-?\d+\|-?\d+", d["photo_pos_scale"]):
        fault("GuestDataEntity", g, "photo_pos_scale must be four whole numbers")
    for k in ("first_talk", "talk_1", "talk_2", "talk_3"):
        check_talk("GuestDataEntity", g, d[k])
    for lv, fav in zip(range(1, 5), ("100", "200", "300", "0")):
        row = LV.get(str(int(g) * 100 + lv))
        if not row or row["favor"] != fav or row["guest_id"] != g or row["level"] != str(lv):
            fault("GuestLevelDataEntity", int(g) * 100 + lv, "level %d must exist with favor %s" % (lv, fav))
        else:
            check_talk("GuestLevelDataEntity", row["Id"], row["talk_str"])
            if len(row["talk_str"].split("|")) < 2:
                fault("GuestLevelDataEntity", row["Id"], "talk needs two or more lines")

# ---------------------------------------------------------------- kitchen, cakes, ice
themes = defaultdict(list)
for d in T["CookingRoomData"]:
    themes[d["map_id"]].append(d)
for m, rows in themes.items():
    ids = [int(d["Id"]) for d in rows]
    if ids != [int(m) * 1000 + i + 1 for i in range(len(ids))] or len(ids) % 7:
        fault("CookingRoomData", m, "ids must be map id + 001.. without gaps, 7 a theme")
    for i, d in enumerate(rows):
        if d["item_type"] != str(i % 7 + 1):
            fault("CookingRoomData", d["Id"], "types must run 1..7 in each theme")
        shape = "".join("F" if "Puppet" in p else "P" for p in d["items_path"].split("|"))
        pat = {"1": "PPF", "2": "[PF]F", "3": "F", "4": "P[PF]", "5": "PPP?", "6": "P(F(F)?)?", "7": "P"}
        if not re.fullmatch(pat[d["item_type"]], shape):
            fault("CookingRoomData", d["Id"], "items_path shape %s does not fit type %s" % (shape, d["item_type"]))
if not all(str(i) in by_id("CookingRoomData") for i in range(1001001, 1001008)):
    fault("CookingRoomData", 1001001, "the free theme 1001001-1001007 is missing")
CK = by_id("CakeData")
if sorted(int(i) for i in CK) != list(range(1, 26)) or any(
        CK[str(i)]["type"] != str((i - 1) // 5) for i in range(1, 26)):
    fault("CakeData", "-", "ids 1-25, five per type 0-4 in order")
for i, p in ((1, "UI/UIRes/_Cake/zb/zb01"), (6, "UI/UIRes/_Cake/dg/dg01"), (11, "UI/UIRes/_Cake/ny/ny01")):
    if CK.get(str(i), {}).get("img_path") != p:
        fault("CakeData", i, "must be " + p)
ICE = T["IceData"]
if not any(d["type"] == "1" and int(d["Id"]) <= 1001103 for d in ICE):
    fault("IceData", "-", "a base must start unlocked (Id <= 1001103)")
for d in ICE:
    if d["type"] not in ("1", "2") or d["map_id"] not in MAIN:
        fault("IceData", d["Id"], "type 1 or 2 and a main map needed")
    if d["type"] == "1" and not d["mood_img_path"]:
        fault("IceData", d["Id"], "a flavour needs mood_img_path")

# ---------------------------------------------------------------- elves and eggs
for k in "12345":
    d = ELF.get(k)
    if not d or d["map_id"] != "0" or int(d["level"]) < 1 or float(d["physical"]) <= 10:
        fault("ElfData", k, "starter: map 0, grown, stamina above 10")
if ELF.get("1", {}).get("name") != "嘟嘟" or float(ELF["1"]["physical"]) != 100 or any(
        int(ELF[k]["level"]) > int(ELF["1"]["level"]) for k in "2345"):
    fault("ElfData", 1, "kind 1 is 嘟嘟, stamina 100, not below the other starters")
if sum(1 for k in "12345" if ELF[k]["bonus_num"].startswith("4|")) < 2 or not ELF["1"]["bonus_num"].startswith("4|"):
    fault("ElfData", 1, "kind 1 and one more starter must be chefs")
others = [d for k, d in ELF.items() if int(k) > 1000]
if len(others) < 15:
    fault("ElfData", "-", "15 or more obtainable kinds needed")
for d in others:
    k = int(d["Id"])
    if k % 10 == 1:
        mm = re.fullmatch(r"(\d+)\+(\d+)(\|(\d+))?", d["leveltime"])
        if d["level"] != "0" or not mm or int(mm.group(1)) > 3600 or float(d["physical"]) > 10:
            fault("ElfData", k, "young: level 0, leveltime S+A|B with S <= 3600, stamina <= 10")
        elif any(t and t not in ELF for t in (mm.group(2), mm.group(4))):
            fault("ElfData", k, "grows into a missing kind")
    elif d["level"] not in ("1", "2", "3"):
        fault("ElfData", k, "a grown form needs level 1..3")
    if d["bonus_num"] and not re.fullmatch(r"[1-4]\|\w+:\d+", d["bonus_num"]):
        fault("ElfData", k, "bonus_num must be type|key:value")
for e in ("1001001", "1001002", "1001003"):
    if e not in EGG:
        fault("ElfEggData", e, "missing")
for planet in MAIN:
    if sum(1 for d in EGG.values() if d["map_id"] == planet) < 3:
        fault("ElfEggData", "-", f"planet {planet} needs three eggs")
for e, d in EGG.items():
    kinds = d["sprite_id"].split("|")
    if len(kinds) < 5 or any(k not in ELF for k in kinds) or d["state"] != "0" or d["map_id"] not in MAIN:
        fault("ElfEggData", e, "five existing kinds, state 0 and one main map needed")
if any(ELF[k]["level"] != "0" or ELF[k]["map_id"] != "1001" for k in EGG["1001001"]["sprite_id"].split("|")):
    fault("ElfEggData", 1001001, "must hatch young elves of map 1001")

# ---------------------------------------------------------------- handbook
HB = by_id("HandBookDataEntity")
if HB.get("8", {}).get("dataid") != "1003002" or HB["8"]["type"] != "1":
    fault("HandBookDataEntity", 8, "entry 8 must be elf kind 1003002")
elf_names = {d["name"] for d in others}
for h, d in HB.items():
    ty = d["type"]
    if d["categoryId"] not in ("0", "1001", "2001", "10012001"):
        fault("HandBookDataEntity", h, "categoryId must be 0, 1001, 2001 or 10012001")
    if d["quality"] not in "0123" or len(d["quality"]) != 1:
        fault("HandBookDataEntity", h, "quality 0..3")
    table = {"1": ELF, "2": RECIPE, "3": CLOTH, "4": FURN, "6": FURN, "5": GUEST}[ty]
    if d["dataid"] not in table:
        fault("HandBookDataEntity", h, "dataid %s is no row" % d["dataid"])
        continue
    if ty == "1":
        if ELF[d["dataid"]]["name"] != d["name"] or int(d["dataid"]) <= 10:
            fault("HandBookDataEntity", h, "elf entry must name an obtainable kind exactly")
        ks = d["keystr"].split("|")
        if not 2 <= len(ks) <= 3 or any(k not in HB for k in ks):
            fault("HandBookDataEntity", h, "keystr must be 2-3 entry ids")
        if d["addon"] and d["addon"][0] not in "1234":
            fault("HandBookDataEntity", h, "addon must start 1..4")
    if d["suittype"] == "1":
        first, n = int(d["dataid"]), int(d["suit_num"])
        for i in range(first, first + n):
            if str(i) not in table or table[str(i)]["suit_name"] != d["name"]:
                fault("HandBookDataEntity", h, "suit piece %d missing or named otherwise" % i)
        outside = [k for k, r in table.items() if r.get("suit_name") == d["name"] and not first <= int(k) < first + n]
        if outside:
            fault("HandBookDataEntity", h, "pieces outside the range share the suit name")
        if not re.fullmatch(r"coin:\d+", d["reward1"]):
            fault("HandBookDataEntity", h, "tier 1 must be coin:n")
    if ty == "5" and (d["reward1"] != "coin:3000" or d["reward2"] != "es_coin:23" or
                      not re.fullmatch(r"\w+:\d+(_\d+)*", d["reward3"])):
        fault("HandBookDataEntity", h, "guest rewards coin:3000, es_coin:23, c:id_id")
for d in others:
    if not any(h["type"] == "1" and h["dataid"] == d["Id"] for h in HB.values()):
        fault("HandBookDataEntity", d["Id"], "elf kind has no entry")
for t, ty in (("RecipesData", "2"), ("GuestDataEntity", "5")):
    for k in T[t]:
        if not any(h["type"] == ty and h["dataid"] == k["Id"] for h in HB.values()):
            fault("HandBookDataEntity", k["Id"], "%s row has no entry" % t)

# ---------------------------------------------------------------- every collectable has a source
granted = {"c": set(), "f": set(), "egg": set()}
for d in HB.values():
    if d["type"] == "5":
        kind, _, ids = d["reward3"].partition(":")
        for i in ids.split("_"):
            (granted["c"] if kind == "c" else granted["f"]).add(i)
            if i not in (CLOTH if kind == "c" else FURN):
                fault("HandBookDataEntity", d["Id"], "reward3 names a missing row %s" % i)
    if d["reward3"].startswith("bar:"):
        granted["f"].add(d["reward3"][4:])
for d in T["AchieveDataEntity"]:
    kind, _, v = d["reward"].partition(":")
    if kind in ("cloth", "furniture"):
        granted["c" if kind == "cloth" else "f"].add(v)
    if kind == "egg":
        granted["egg"].add(v)
STARTER_CLOTH = {"初始工作服", "日常行动服", "平日行动服"}
for c, d in CLOTH.items():
    if not (d["price"] or d["isjl"] == "1" or c in granted["c"] or d["suit_name"] in STARTER_CLOTH or c == "1"):
        fault("ClothData", c, "can never be obtained")
    if (d["ispresent"] == "1" or d["isjhb"] == "1") and c not in granted["c"]:
        fault("ClothData", c, "a present or planner piece that nothing grants")
for f, d in FURN.items():
    if not (d["price"] or d["isjl"] == "1" or f in granted["f"] or d["suit_name"] in ("初始小木屋", "木制小屋")):
        fault("FurnitureDataEntity", f, "can never be obtained")
    if (d["ispresent"] == "1" or d["isjhb"] == "1") and f not in granted["f"]:
        fault("FurnitureDataEntity", f, "a present or planner piece that nothing grants")
hatched = {k for d in EGG.values() for k in d["sprite_id"].split("|")[:5]}
for k, d in ELF.items():
    if int(k) > 1000 and int(k) % 10 == 1 and k not in hatched:
        fault("ElfData", k, "no egg hatches this young elf")
for s, d in CROP.items():
    if s != "1" and d["MapId"] not in MAPS:
        fault("CropData", s, "MapId is no map")

# ---------------------------------------------------------------- achievements
RAISED = {1001, 1002, 1003, 1004, 1010, 1011, 1012, 1013, 1014, 1015, 2002, 2004, 2006, 2007, 2009, 2011, 2013,
          2014, 2015, 3005, 3006, 3007, 3008, 3013} | set(range(4001, 4058))
LIVE = {1006, 1007, 1008, 1009, 2001, 2003, 2005, 2008, 2010, 2012, 3001, 3002, 3003, 3004, 3009, 3010, 3011, 3012}
lines = defaultdict(list)
for d in T["AchieveDataEntity"]:
    lines[int(d["typeId"])].append(d)
for t in RAISED | LIVE:
    if t not in lines:
        fault("AchieveDataEntity", t, "no line for this event")
for t, ds in lines.items():
    if t in (1005, 1016) or t not in RAISED | LIVE:
        fault("AchieveDataEntity", t, "event is never raised")
    ids = [int(d["Id"]) for d in ds]
    if ids != list(range(ids[0], ids[0] + len(ids))) or ids[0] == 0:
        fault("AchieveDataEntity", t, "tier ids must be consecutive and non-zero")
    for i, d in enumerate(ds):
        if d["categoryId"] != str(t // 1000) or d["actionType"] != ("0" if t in LIVE else "1"):
            fault("AchieveDataEntity", d["Id"], "categoryId or actionType wrong")
        if d["isLoop"] not in ("0", "1") or int(d["num"]) <= 0:
            fault("AchieveDataEntity", d["Id"], "isLoop 0/1 and num > 0 needed")
        if d["isLoop"] == "1" and (i != len(ds) - 1 or int(d["ratio"]) <= 0):
            fault("AchieveDataEntity", d["Id"], "a repeating tier must be last with ratio > 0")
        mm = re.fullmatch(r"(coin|es_coin|cloth|furniture|egg|raffle):(\d+)", d["reward"])
        if not mm:
            fault("AchieveDataEntity", d["Id"], "reward kind must be one of the six")
        elif mm.group(1) == "cloth" and mm.group(2) not in CLOTH or mm.group(1) == "furniture" and \
                mm.group(2) not in FURN or mm.group(1) == "egg" and mm.group(2) not in EGG:
            fault("AchieveDataEntity", d["Id"], "reward names a missing row")
        if i and int(d["num"]) <= int(ds[i - 1]["num"]):
            fault("AchieveDataEntity", d["Id"], "targets must rise")

# ---------------------------------------------------------------- daily tasks
DT = T["DailyTaskDataEntity"]
if {d["typeId"] for d in DT} != {str(t) for t in range(1001, 1009)} or sum(int(d["score"]) for d in DT) < 100:
    fault("DailyTaskDataEntity", "-", "types 1001-1008 and scores summing to 100 or more")
RW = {d["categoryId"]: d for d in T["DailyTaskRewardEntity"]}
if RW.get("1", {}).get("reward_conf") != "5|20|40|60|80|100" or len(RW["1"]["reward_str"].split("|")) != 6:
    fault("DailyTaskRewardEntity", 1, "day track 5|20|40|60|80|100 with six rewards")
w = [d for c, d in RW.items() if c != "1"]
if not w or w[0]["reward_conf"] != "100|250|400|550|700" or \
        w[0]["reward_str"] != "coin:2000|raffle:10|es_coin:20|pieces:20|raffle:10":
    fault("DailyTaskRewardEntity", 2, "week track thresholds and rewards")
for d in T["DailyTaskRewardEntity"]:
    for r in d["reward_str"].split("|"):
        if not re.fullmatch(r"(coin|pieces|raffle|es_coin|present):\d+", r):
            fault("DailyTaskRewardEntity", d["Id"], "reward %r" % r)

# ---------------------------------------------------------------- guide script
GUIDE = {0: (7, 7, {6}), 1: (8, 8, {5, 7}), 2: (8, 8, set(range(2, 8))), 3: (8, 8, {1, 2, 4, 5, 7}),
         5: (4, 4, {3}), 6: (4, 4, {1, 2, 3}), 7: (2, 2, {1}), 8: (5, 5, {0, 2, 3, 4}), 9: (1, 1, {0}),
         10: (5, 5, {0, 1, 2, 4}), 11: (5, 99, set()), 21: (5, 99, {1, 2, 3}), 22: (7, 99, set()),
         27: (5, 99, set()), 28: (3, 99, set()), 25: (9, 99, {8}), 26: (6, 6, {1, 3, 4, 5})}
for s in (12, 13, 14, 16, 17, 18, 19, 20, 23, 24):
    GUIDE[s] = (1, 99, set())
stages = defaultdict(list)
for d in T["GudieForBeginningData"]:
    stages[int(d["stage"])].append(d)
    if d["character"] not in ("c", "m", "k", "w"):
        fault("GudieForBeginningData", d["Id"], "speaker must be c, m, k or w")
for s, (lo, hi, ani) in GUIDE.items():
    rows = stages.get(s, [])
    if not lo <= len(rows) <= hi:
        fault("GudieForBeginningData", s, "stage has %d rows" % len(rows))
    got = {i for i, d in enumerate(rows) if d["have_ani"] == "1"}
    if got != ani:
        fault("GudieForBeginningData", s, "have_ani at %s, wanted %s" % (sorted(got), sorted(ani)))
    choice = False
    for i, d in enumerate(rows):
        bars = d["desc"].count("|")
        if d["character"] == "c" and bars:
            if bars != 2 or i == len(rows) - 1 or d["have_ani"] == "1":
                fault("GudieForBeginningData", d["Id"], "a choice has three parts and is no last or action row")
            choice = True
        if d["character"] == "k" and bars and (bars != 2 or not choice):
            fault("GudieForBeginningData", d["Id"], "alternatives need a choice before them and three parts")
        if d["character"] in ("m", "w") and bars:
            fault("GudieForBeginningData", d["Id"], "no '|' in this line")
    if s in (2, 3, 6, 7, 11) and rows and rows[0]["have_ani"] == "1":
        fault("GudieForBeginningData", rows[0]["Id"], "row 0 must be a plain line")
for s in stages:
    if s not in GUIDE:
        fault("GudieForBeginningData", s, "stage is never started")

# ---------------------------------------------------------------- small tables and pictures
if sorted(int(d["Id"]) for d in T["SpecialExploreThingData"]) != list(range(1, 13)):
    fault("SpecialExploreThingData", "-", "ids 1-12 needed")
if not T["DallyAddText"]:
    fault("DallyAddText", "-", "one row or more needed")
PIC = {"FruitData": ["img_path"], "CropData": ["seed_pic", "crop_puppet_a", "crop_puppet_b", "crop_puppet_c",
                                                 "flash_puppet"],
       "FishesData": ["img_path"], "RecipesData": ["img_path"], "FavItemsData": ["img_path"],
       "ClothData": ["img_path"], "FurnitureDataEntity": ["img_path"], "ElfData": ["img_path", "pre_path"],
       "ElfEggData": ["img_path"], "IceData": ["img_path_show", "img_path_item"], "CakeData": ["img_path"],
       "CookingRoomData": ["img_path"], "GuestDataEntity": ["pre_path", "photo_path"], "MapData": ["img_path"],
       "HouseDataEntity": ["img_path"]}
seen = {}
for t, cols in PIC.items():
    for d in T[t]:
        for c in cols:
            p = d[c]
            if not p:
                continue
            if t == "FurnitureDataEntity":
                p = "UI/UIRes/_fruniture/" + p
            if p in seen and seen[p] != (t, d["Id"]):
                fault(t, d["Id"], "picture %s is also used by %s row %s" % (p, *seen[p]))
            seen[p] = (t, d["Id"])

print("\n".join(faults) if faults else "tables ok: %d tables, %d rows" % (len(T), sum(len(v) for v in T.values())))
sys.exit(1 if faults else 0)
