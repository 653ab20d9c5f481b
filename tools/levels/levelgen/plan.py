"""The level plan: one row per level, read from and written to plan.csv.
make_plan() drafts the curve; the csv is the data the generator follows, so
rows may be edited by hand."""
import csv
import random

FIELDS = ["level", "kept", "layout", "cars", "white", "black", "excavator", "lifts", "gap", "obstacles", "key",
          "coins", "difficulty", "detour", "theme", "seed", "name"]
INT_FIELDS = {"level", "cars", "white", "black", "excavator", "lifts", "gap", "key", "coins", "difficulty",
              "detour", "seed"}

# The hand-made levels, described in the plan's terms; `kept` names the
# design in make_levels.py. The white-car and excavator designs are gentle
# introductions, so they sit where the tutorials bring those mechanics in.
KEPT = {
    1: dict(kept="first_drive", layout="straight", cars=1, coins=1, difficulty=1, theme="meadow",
            name="First drive"),
    2: dict(kept="crossroads", layout="crossroads", cars=2, difficulty=1, theme="village", name="Crossroads"),
    3: dict(kept="four_lanes", layout="lanes", cars=4, difficulty=2, theme="forest", name="Four lanes"),
    4: dict(kept="treasure_road", layout="corner", cars=1, coins=1, key=1, difficulty=1, theme="village",
            name="Treasure road"),
    5: dict(kept="roadblock", layout="straight", cars=1, obstacles="barrier", difficulty=2, theme="meadow",
            name="Roadblock"),
    6: dict(kept="rising_gate", layout="lanes", cars=2, lifts=1, difficulty=2, theme="village", name="Rising gate"),
    9: dict(kept="night_crossing", layout="crossroads", cars=1, black=1, difficulty=2, theme="forest",
            name="Night crossing"),
    10: dict(kept="around_the_lake", layout="lake", cars=1, gap=1, difficulty=2, theme="forest",
             name="Around the lake"),
    11: dict(kept="through_the_bay", layout="grid", cars=2, difficulty=3, theme="village", name="Through the bay"),
    12: dict(kept="serpentine", layout="serpentine", cars=1, coins=1, difficulty=2, theme="rocky", name="Serpentine"),
    25: dict(kept="right_of_way", layout="crossroads", cars=1, white=1, difficulty=1, theme="village",
             name="Right of way"),
    31: dict(kept="yard_work", layout="yard", cars=1, excavator=1, difficulty=1, theme="park", name="Yard work"),
}

# First levels of a mechanism or layout: easy on purpose. On 7 the shortest
# lines of the two cars meet, so lifting one away with the helicopter is the
# plain answer, while a detour wins by drawing alone.
INTROS = {
    7: dict(layout="grid", cars=2, difficulty=2, detour=2, name="Lift off"),
    8: dict(layout="grid", cars=1, difficulty=1, name="Easy street"),
    13: dict(layout="river", cars=1, difficulty=1, name="Over the bridge"),
    14: dict(layout="roundabout", cars=2, difficulty=2, name="Round and round"),
    15: dict(layout="lot", cars=2, difficulty=2, name="Parking lot"),
}

# First levels that stay easy whatever the rule on thought says.
EASY_INTROS = {13}

CYCLE = ["grid", "roundabout", "river", "lot", "serpentine", "grid", "lake", "roundabout", "lot", "plaza",
         "river", "grid"]
MAX_CARS = {"serpentine": 3, "lake": 3, "plaza": 3, "yard": 2, "lot": 5, "river": 4, "grid": 5, "roundabout": 5}
THEMES = ["meadow", "forest", "village", "rocky", "park"]
SAW = [0, 1, 2, 3, -1]

WORDS = {
    "grid": (["Back", "Side", "Main", "Cross", "Market", "Old", "Quiet", "Busy", "Long", "Narrow", "Corner", "Mill"],
             ["streets", "blocks", "junction", "corners", "grid", "avenue", "lanes", "town", "square", "turns"]),
    "roundabout": (["Round", "Spinning", "Circle", "Ring", "Merry", "Loop", "Orbit", "Whirl"],
                   ["about", "ring", "island", "circle", "wheel", "carousel", "turn", "spin"]),
    "river": (["River", "Canyon", "Stream", "Ford", "Gorge", "Brook", "Rift", "Channel"],
              ["crossing", "bridges", "banks", "span", "passage", "gap", "ferry road", "ledge"]),
    "lot": (["Parking", "Car park", "Garage", "Depot", "Station", "Mall", "Lot", "Bay"],
            ["rush", "rows", "bays", "spaces", "shuffle", "hour", "slots", "puzzle"]),
    "serpentine": (["Winding", "Zigzag", "Snake", "Hairpin", "Twisty", "Coil", "Switchback", "Meander"],
                   ["road", "trail", "pass", "climb", "path", "way", "ribbon", "curves"]),
    "lake": (["Lake", "Pond", "Lagoon", "Reservoir", "Pool", "Sink", "Crater", "Mere"],
             ["shore", "loop", "drive", "circuit", "side", "rim", "promenade", "walk"]),
    "plaza": (["Plaza", "Town", "Village", "Central", "Park", "Green", "Fountain", "Civic"],
              ["loop", "square", "block", "circuit", "green", "court", "ring", "yard"]),
    "yard": (["Yard", "Dock", "Cargo", "Freight", "Harbour", "Quarry", "Works", "Warehouse"],
             ["shift", "push", "clearance", "work", "job", "move", "sweep", "duty"]),
}


def make_plan():
    rows = []
    names = set()
    for n in range(1, 201):
        r = {f: 0 for f in FIELDS}
        r.update(level=n, kept="", obstacles="", seed=n * 7 + 3, theme="", name="")
        if n in KEPT:
            r.update(KEPT[n])
            r["seed"] = 0
            rows.append(r)
            names.add(r["name"])
            continue
        rng = random.Random(9001 + n)
        base = 1 + (n - 13) * 8.0 / 187.0
        d = int(round(base + SAW[(n - 13) % 5]))
        d = max(1, min(10, d))
        layout = CYCLE[(n - 13) % len(CYCLE)]
        if n >= 31 and (n - 31) % 8 == 5:
            layout = "yard"
        cars = {1: 1, 2: rng.choice([1, 2]), 3: 2, 4: 2, 5: rng.choice([2, 3]), 6: 3, 7: 3,
                8: rng.choice([3, 4]), 9: 4, 10: 4}[d]
        r.update(layout=layout, difficulty=d)
        if layout == "yard":
            r["excavator"] = 1
        if n >= 13 and rng.random() < 0.22 + 0.02 * d:
            r["black"] = 1
        if n >= 26 and rng.random() < 0.25 + 0.02 * d:
            r["white"] = 1
        if n >= 16 and rng.random() < 0.25:
            r["lifts"] = 1
        obstacles = []
        if n >= 16 and rng.random() < 0.3:
            obstacles.append("barrier")
        if n >= 16 and rng.random() < 0.3:
            obstacles.append("cones")
        r["obstacles"] = "+".join(obstacles)
        r["detour"] = int(d >= 5 and rng.random() < (0.4 if d < 7 else 0.7))
        if n in INTROS:
            r.update(white=0, black=0, excavator=0, lifts=0, obstacles="", detour=0)
            r.update(INTROS[n])
            cars = r["cars"]
        cap = MAX_CARS[r["layout"]]
        extra = r["white"] + r["black"]
        cars = max(1, min(cars, 4, cap - min(extra, cap - 1)))
        if cars + extra > cap:
            r["black"] = 0 if cars + r["white"] >= cap else r["black"]
            r["white"] = 0 if cars + r["black"] + r["white"] > cap else r["white"]
        r["cars"] = cars
        r["gap"] = int(r["layout"] in ("river", "lake"))
        r["key"] = int(n % 3 == 0)
        r["coins"] = int(rng.random() < 0.85 or r["key"] == 0 and n % 3 == 1)
        r["theme"] = rng.choice(THEMES)
        if not r["name"]:
            a, b = WORDS[r["layout"]]
            for k in range(100):
                name = f"{rng.choice(a)} {rng.choice(b)}"
                if name not in names:
                    break
            r["name"] = name
        names.add(r["name"])
        # A breather after every third step of the saw: no extras.
        if SAW[(n - 13) % 5] < 0 and n not in INTROS:
            r.update(lifts=0, detour=0, obstacles="")
        rows.append(r)
    for r in rows:
        ask_for_thought(r)
    return rows


def breather(n):
    return n >= 13 and SAW[(n - 13) % 5] < 0 and n not in INTROS


def must_think(n, row):
    """From level 11 on a generated level must defeat the obvious lines,
    except the saw's breathers and the bridge's first level."""
    return n >= 11 and not row["kept"] and not breather(n) and n not in EASY_INTROS


def ask_for_thought(r):
    """A level that must need thought has two colour cars or more whose
    shortest lines clash."""
    if not must_think(r["level"], r):
        return
    cap = MAX_CARS[r["layout"]]
    r["cars"] = max(2, r["cars"])
    if r["cars"] + r["white"] + r["black"] > cap:
        r["black"] = 0
    if r["cars"] + r["white"] + r["black"] > cap:
        r["white"] = 0
    r["cars"] = min(r["cars"], cap)
    r["detour"] = 2


def write_plan(path, rows):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS)
        w.writeheader()
        for r in rows:
            w.writerow(r)


def read_plan(path):
    rows = {}
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            for k in INT_FIELDS:
                r[k] = int(r[k])
            rows[r["level"]] = r
    return rows
