#!/usr/bin/env python3
"""Writes the game's composed models and prefabs (cars, lines, effects,
scenery) under assets/. The files are plain JSON and are committed; run this
again after changing a design here. Deterministic output."""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

COLORS = {
    "R": [0.93, 0.22, 0.22, 1],
    "Y": [1.0, 0.80, 0.10, 1],
    "B": [0.20, 0.50, 0.95, 1],
    "G": [0.22, 0.78, 0.35, 1],
}
WHITE = [0.96, 0.96, 0.96, 1]
BLACK = [0.20, 0.20, 0.24, 1]
ORANGE = [1.0, 0.62, 0.10, 1]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


def dumps(data, indent=0):
    """JSON with one item per line for lists of objects, short lists inline."""
    pad = "  " * indent
    if isinstance(data, dict):
        if not data:
            return "{}"
        simple = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v)) for v in data.values())
        if simple and len(json.dumps(data)) < 110:
            return json.dumps(data)
        items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(data, list):
        if all(not isinstance(x, (dict, list)) for x in data):
            return json.dumps([round(x, 4) if isinstance(x, float) else x for x in data])
        if all(isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x) for x in data) and len(json.dumps(data)) < 110:
            return json.dumps(data)
        items = [pad + "  " + dumps(x, indent + 1) for x in data]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(data, float):
        return json.dumps(round(data, 4))
    return json.dumps(data)


# ---------------------------------------------------------------- car models

def part(shape, pos, material=None, **kw):
    p = {"shape": shape}
    for k in ("size", "radius", "height", "topRadius", "segments", "rings"):
        if k in kw:
            p[k] = kw[k]
    p["position"] = pos
    for k in ("rotation", "scale", "color"):
        if k in kw:
            p[k] = kw[k]
    if material:
        p["material"] = material
    return p


DETAIL_MATERIALS = {
    "glass": {"color": [0.55, 0.75, 0.95, 1], "emissive": [0.05, 0.07, 0.1]},
    "rubber": {"color": [0.16, 0.16, 0.18, 1]},
    "metal": {"color": [0.78, 0.80, 0.84, 1]},
    "lamp": {"color": [1, 0.96, 0.75, 1], "shading": "unlit"},
    "tail": {"color": [0.95, 0.15, 0.12, 1], "shading": "unlit"},
    "dark": {"color": [0.25, 0.26, 0.30, 1]},
}


def wheels(x, zs, r=0.38, w=0.32, y=None):
    out = []
    y = r if y is None else y
    for z in zs:
        for sx in (-1, 1):
            out.append(part("cylinder", [sx * x, y, z], "rubber", radius=r, height=w, rotation=[0, 0, 90], segments=18))
            out.append(part("cylinder", [sx * (x + w * 0.5 + 0.005), y, z], "metal", radius=r * 0.5, height=0.04, rotation=[0, 0, 90], segments=12))
    return out


def lights(x, y, zf, zb):
    out = []
    for sx in (-1, 1):
        out.append(part("box", [sx * x, y, zf], "lamp", size=[0.38, 0.18, 0.06]))
        out.append(part("box", [sx * x, y, zb], "tail", size=[0.36, 0.16, 0.06]))
    return out


def bumpers(w, y, zf, zb):
    return [part("roundedBox", [0, y, zf], "dark", size=[w, 0.2, 0.18], radius=0.06),
            part("roundedBox", [0, y, zb], "dark", size=[w, 0.2, 0.18], radius=0.06)]


def car_design(skin):
    """Body parts (tinted with the car's colour) and detail parts of a skin."""
    shade = [0.82, 0.82, 0.82, 1]
    if skin == 1:  # hatchback
        body = [part("roundedBox", [0, 0.68, 0], size=[1.9, 0.72, 3.4], radius=0.26),
                part("roundedBox", [0, 1.47, -0.35], size=[1.66, 0.12, 1.7], radius=0.06)]
        det = [part("roundedBox", [0, 1.2, -0.3], "glass", size=[1.62, 0.5, 1.8], radius=0.18)]
        det += wheels(0.86, [1.1, -1.1]) + lights(0.6, 0.78, 1.7, -1.7) + bumpers(1.8, 0.4, 1.68, -1.68)
    elif skin == 2:  # sedan
        body = [part("roundedBox", [0, 0.64, 0], size=[1.9, 0.62, 3.9], radius=0.22),
                part("roundedBox", [0, 1.38, -0.15], size=[1.6, 0.1, 1.6], radius=0.05)]
        det = [part("roundedBox", [0, 1.12, -0.15], "glass", size=[1.58, 0.5, 1.9], radius=0.2)]
        det += wheels(0.86, [1.25, -1.25]) + lights(0.6, 0.72, 1.95, -1.95) + bumpers(1.8, 0.38, 1.93, -1.93)
    elif skin == 3:  # pickup
        body = [part("roundedBox", [0, 0.72, 0.55], size=[1.95, 0.78, 2.5], radius=0.2),
                part("roundedBox", [0, 1.45, 0.55], size=[1.75, 0.7, 1.3], radius=0.16),
                part("box", [0, 0.62, -1.15], size=[1.95, 0.55, 1.7]),
                part("box", [0.91, 1.0, -1.15], size=[0.12, 0.3, 1.7], color=shade),
                part("box", [-0.91, 1.0, -1.15], size=[0.12, 0.3, 1.7], color=shade),
                part("box", [0, 1.0, -1.95], size=[1.95, 0.3, 0.12], color=shade)]
        det = [part("box", [0, 1.5, 0.62], "glass", size=[1.78, 0.46, 1.1]),
               part("box", [0, 0.92, -1.1], "dark", size=[1.7, 0.05, 1.55])]
        det += wheels(0.9, [1.25, -1.25], r=0.42) + lights(0.62, 0.8, 1.81, -2.0) + bumpers(1.9, 0.42, 1.82, -2.02)
    elif skin == 4:  # van
        body = [part("roundedBox", [0, 1.1, -0.1], size=[1.95, 1.5, 3.7], radius=0.3),
                part("roundedBox", [0, 0.68, 1.65], size=[1.9, 0.72, 0.6], radius=0.22)]
        det = [part("box", [0, 1.42, 1.63], "glass", size=[1.6, 0.5, 0.1], rotation=[-20, 0, 0]),
               part("box", [0.985, 1.45, 0.2], "glass", size=[0.03, 0.45, 2.2]),
               part("box", [-0.985, 1.45, 0.2], "glass", size=[0.03, 0.45, 2.2])]
        det += wheels(0.88, [1.25, -1.3]) + lights(0.62, 0.8, 1.96, -1.96) + bumpers(1.9, 0.4, 1.96, -1.98)
    elif skin == 5:  # sports car
        body = [part("roundedBox", [0, 0.55, -0.1], size=[2.0, 0.5, 3.6], radius=0.22),
                part("wedge", [0, 0.55, 1.95], size=[1.9, 0.45, 0.6], rotation=[0, 180, 0]),
                part("box", [0, 1.12, -1.75], size=[1.9, 0.08, 0.4]),
                part("box", [0.7, 0.95, -1.75], size=[0.1, 0.35, 0.2], color=shade),
                part("box", [-0.7, 0.95, -1.75], size=[0.1, 0.35, 0.2], color=shade)]
        det = [part("roundedBox", [0, 0.98, -0.25], "glass", size=[1.5, 0.42, 1.5], radius=0.2)]
        det += wheels(0.9, [1.2, -1.2], r=0.36, w=0.36) + lights(0.65, 0.62, 1.75, -1.92)
        det.append(part("box", [0, 0.5, -1.96], "dark", size=[1.2, 0.14, 0.08]))
    elif skin == 6:  # taxi-like cab
        body = [part("roundedBox", [0, 0.64, 0], size=[1.9, 0.62, 3.9], radius=0.22),
                part("roundedBox", [0, 1.38, -0.15], size=[1.6, 0.1, 1.6], radius=0.05)]
        det = [part("roundedBox", [0, 1.12, -0.15], "glass", size=[1.58, 0.5, 1.9], radius=0.2),
               part("roundedBox", [0, 1.56, -0.15], "lamp", size=[0.9, 0.28, 0.4], radius=0.08)]
        for i in range(8):
            det.append(part("box", [0.958, 0.72, -1.4 + i * 0.4], "dark" if i % 2 else "metal", size=[0.02, 0.14, 0.4]))
            det.append(part("box", [-0.958, 0.72, -1.4 + i * 0.4], "dark" if i % 2 else "metal", size=[0.02, 0.14, 0.4]))
        det += wheels(0.86, [1.25, -1.25]) + lights(0.6, 0.72, 1.95, -1.95) + bumpers(1.8, 0.38, 1.93, -1.93)
    elif skin == 7:  # jeep
        body = [part("roundedBox", [0, 0.95, 0], size=[2.0, 0.8, 3.5], radius=0.12),
                part("box", [0, 1.85, -0.35], size=[1.9, 0.1, 2.1]),
                part("box", [0.9, 0.6, 0], size=[0.35, 0.1, 2.2], color=shade),
                part("box", [-0.9, 0.6, 0], size=[0.35, 0.1, 2.2], color=shade)]
        det = [part("box", [0, 1.58, -0.35], "glass", size=[1.86, 0.46, 2.0]),
               part("cylinder", [0, 1.1, -1.9], "rubber", radius=0.45, height=0.28, rotation=[90, 0, 0], segments=18),
               part("box", [0.7, 1.95, -0.35], "metal", size=[0.08, 0.08, 2.0]),
               part("box", [-0.7, 1.95, -0.35], "metal", size=[0.08, 0.08, 2.0]),
               part("box", [0, 0.9, 1.76], "dark", size=[1.2, 0.4, 0.05])]
        det += wheels(0.92, [1.15, -1.15], r=0.48, w=0.4) + lights(0.7, 1.05, 1.76, -1.76)
    elif skin == 8:  # bus
        body = [part("roundedBox", [0, 1.25, 0], size=[2.0, 1.9, 4.6], radius=0.25),
                part("box", [0, 0.55, 0], size=[2.02, 0.2, 4.5], color=[0.7, 0.7, 0.7, 1])]
        det = [part("box", [0, 1.6, 2.29], "glass", size=[1.7, 0.8, 0.05])]
        for i in range(4):
            z = 1.35 - i * 0.95
            det.append(part("box", [1.005, 1.62, z], "glass", size=[0.03, 0.65, 0.8]))
            det.append(part("box", [-1.005, 1.62, z], "glass", size=[0.03, 0.65, 0.8]))
        det.append(part("box", [0, 2.26, 0], "metal", size=[1.2, 0.12, 1.4]))
        det += wheels(0.9, [1.5, -1.5], r=0.42) + lights(0.65, 0.75, 2.3, -2.3) + bumpers(1.95, 0.42, 2.31, -2.31)
    elif skin == 9:  # race car
        body = [part("roundedBox", [0, 0.5, 0.1], size=[0.95, 0.42, 3.6], radius=0.18),
                part("roundedBox", [0, 0.48, -0.35], size=[1.6, 0.36, 1.3], radius=0.15),
                part("box", [0, 0.3, 2.0], size=[1.9, 0.08, 0.45]),
                part("box", [0, 1.05, -1.75], size=[1.8, 0.08, 0.45]),
                part("box", [0, 0.8, -1.6], size=[0.12, 0.5, 0.3], color=shade),
                part("cone", [0, 0.5, 2.05], radius=0.47, height=0.6, topRadius=0.15, rotation=[90, 0, 0], scale=[1, 1, 0.8])]
        det = [part("roundedBox", [0, 0.82, 0.05], "dark", size=[0.6, 0.3, 0.9], radius=0.1),
               part("sphere", [0, 0.92, -0.05], "metal", radius=0.24),
               part("box", [0, 0.9, 0.5], "glass", size=[0.55, 0.2, 0.05], rotation=[-30, 0, 0])]
        det += wheels(0.9, [1.3, -1.25], r=0.4, w=0.42)
    else:
        raise ValueError(skin)
    return body, det


def excavator_design():
    body = [part("roundedBox", [0, 0.95, -0.3], size=[1.9, 0.6, 2.4], radius=0.12),
            part("roundedBox", [0.35, 1.7, -0.1], size=[1.1, 1.0, 1.2], radius=0.1),
            part("box", [-0.5, 1.4, -1.1], size=[0.8, 0.5, 0.8], color=[0.85, 0.85, 0.85, 1]),
            part("box", [-0.45, 1.55, 0.55], size=[0.3, 0.3, 1.4], rotation=[-25, 0, 0]),
            part("box", [-0.45, 1.45, 1.35], size=[0.28, 0.28, 0.9], rotation=[45, 0, 0]),
            part("box", [-0.45, 0.75, 1.7], size=[1.3, 0.5, 0.3], rotation=[-10, 0, 0], color=[0.8, 0.8, 0.8, 1])]
    det = [part("box", [0.35, 1.85, 0.5], "glass", size=[0.95, 0.5, 0.04]),
           part("box", [0.905, 1.85, -0.1], "glass", size=[0.02, 0.5, 0.9]),
           part("roundedBox", [0.8, 0.42, -0.2], "rubber", size=[0.45, 0.62, 3.0], radius=0.28),
           part("roundedBox", [-0.8, 0.42, -0.2], "rubber", size=[0.45, 0.62, 3.0], radius=0.28),
           part("box", [0, 2.25, -0.1], "tail", size=[0.2, 0.12, 0.2]),
           part("box", [-0.45, 0.55, 1.86], "metal", size=[1.3, 0.08, 0.1])]
    for z in (-1.3, -0.4, 0.5):
        for sx in (-1, 1):
            det.append(part("cylinder", [sx * 1.035, 0.42, z], "metal", radius=0.2, height=0.04, rotation=[0, 0, 90], segments=12))
    return body, det


def model_files():
    for skin in range(1, 10):
        body, det = car_design(skin)
        write(f"Models/Cars/C{skin}_Body.json", {"materials": {}, "parts": body})
        write(f"Models/Cars/C{skin}_Details.json", {"materials": DETAIL_MATERIALS, "parts": det})
    body, det = excavator_design()
    write("Models/Cars/Excavator_Body.json", {"materials": {}, "parts": body})
    write("Models/Cars/Excavator_Details.json", {"materials": DETAIL_MATERIALS, "parts": det})


# ------------------------------------------------------------- car prefabs

# Every colour car has the same collider, whatever its skin: the levels are
# solved and checked with this footprint, so a skin can never change whether
# two cars touch. Each model is scaled down until it fits the footprint.
COLOUR_CAR_COLLIDER = [1.9, 1.5, 3.5]
SKIN_MAX_LENGTH = 3.65
SKIN_MAX_WIDTH = 2.15
SPECIAL_CAR_COLLIDER = [1.9, 1.45, 3.95]


def rotated_half(half, rot):
    """Half extents of a box after turning it by Euler degrees (z, then x, then y)."""
    import math
    ax, ay, az = (math.radians(a) for a in rot)
    rx = [[1, 0, 0], [0, math.cos(ax), -math.sin(ax)], [0, math.sin(ax), math.cos(ax)]]
    ry = [[math.cos(ay), 0, math.sin(ay)], [0, 1, 0], [-math.sin(ay), 0, math.cos(ay)]]
    rz = [[math.cos(az), -math.sin(az), 0], [math.sin(az), math.cos(az), 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    r = mul(ry, mul(rx, rz))
    return [sum(abs(r[i][j]) * half[j] for j in range(3)) for i in range(3)]


def part_extent(p):
    """Half extents of a part along x, y and z (other rotations taken at their widest)."""
    scale = p.get("scale", [1, 1, 1])
    rot = p.get("rotation", [0, 0, 0])
    if "size" in p:
        half = rotated_half([p["size"][i] * 0.5 for i in range(3)], rot)
    else:
        r = p.get("radius", 0.5)
        h = p.get("height", 2 * r) * 0.5
        if p["shape"] == "sphere" or not any(rot):
            half = [r, h if p["shape"] != "sphere" else r, r]
        elif rot == [0, 0, 90]:
            half = [h, r, r]
        elif rot == [90, 0, 0]:
            half = [r, r, h]
        else:
            half = [max(r, h)] * 3
    return [half[i] * scale[i] for i in range(3)]


def model_fit_scale(skin):
    """How much a skin's model shrinks to fit the shared footprint."""
    body, det = car_design(skin)
    lo = [1e9] * 3
    hi = [-1e9] * 3
    for p in body + det:
        half = part_extent(p)
        for i in range(3):
            lo[i] = min(lo[i], p["position"][i] - half[i])
            hi[i] = max(hi[i], p["position"][i] + half[i])
    length, width = hi[2] - lo[2], hi[0] - lo[0]
    return round(min(1.0, SKIN_MAX_LENGTH / length, SKIN_MAX_WIDTH / width), 3)


def car_prefab(name, body_model, details_model, color, size, model_scale=1.0):
    model_node = {}
    if model_scale != 1.0:
        model_node["scale"] = model_scale
    return {
        "name": name,
        "layer": "Car",
        "components": [
            {"type": "Rigidbody", "mass": 1.0, "drag": 0.1, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": size, "center": [0, size[1] * 0.5 + 0.02, 0], "friction": 0.5},
            {"type": "UCar"},
        ],
        "children": [
            {
                "name": "CarMode",
                "layer": "Car",
                "components": [{"type": "Animator", "controller": "Anim/CarMode", "state": "shake"}],
                "children": [
                    {"name": "Body", "layer": "Car", **model_node,
                     "components": [{"type": "MeshRenderer", "mesh": body_model, "color": color}]},
                    {"name": "Details", "layer": "Car", **model_node,
                     "components": [{"type": "MeshRenderer", "mesh": details_model}]},
                ],
            }
        ],
    }


def kf(time, value):
    return {"time": time, "value": value}


def car_animations():
    """The car's animator: the idle shake of a waiting car, and the showroom's
    moves (dropping onto a stand, driving off it, being thrown onto it)."""
    zero = [0, 0, 0]
    return {
        "defaultState": "shake",
        "states": {
            "shake": {"loop": True, "duration": 0.24, "timelines": {"": {
                "position": [kf(0, zero), kf(0.12, [0, 0.035, 0]), kf(0.24, zero)],
                "rotation": [kf(0, zero), kf(0.06, [0, 0, 0.6]), kf(0.18, [0, 0, -0.6]), kf(0.24, zero)]}}},
            "static": {"loop": True, "duration": 1, "timelines": {"": {
                "position": [kf(0, zero)], "rotation": [kf(0, zero)]}}},
            # Falls onto the stand, squashes a little and settles.
            "drop": {"loop": False, "duration": 0.5, "next": "static", "timelines": {"": {
                "position": [kf(0, [0, 3.0, 0]), kf(0.22, [0, 0, 0]), kf(0.32, [0, 0.25, 0]),
                             kf(0.42, zero), kf(0.5, zero)],
                "scale": [kf(0, [1, 1, 1]), kf(0.22, [1.08, 0.86, 1.08]), kf(0.32, [0.97, 1.04, 0.97]),
                          kf(0.42, [1, 1, 1]), kf(0.5, [1, 1, 1])],
                "rotation": [kf(0, zero), kf(0.5, zero)]}}},
            # Drives forward off the stand and shrinks away.
            "remove": {"loop": False, "duration": 0.333, "timelines": {"": {
                "position": [kf(0, zero), kf(0.08, [0, 0.1, -0.4]), kf(0.333, [0, 0.3, 7.0])],
                "scale": [kf(0, [1, 1, 1]), kf(0.2, [0.9, 0.9, 0.9]), kf(0.333, [0.2, 0.2, 0.2])],
                "rotation": [kf(0, zero), kf(0.08, [-6, 0, 0]), kf(0.333, [4, 0, 0])]}}},
            # Thrown in from above and behind, bounces once and rocks to a stop.
            "eject": {"loop": False, "duration": 0.417, "next": "shake", "timelines": {"": {
                "position": [kf(0, [0, 4.0, -3.0]), kf(0.2, zero), kf(0.29, [0, 0.3, 0]),
                             kf(0.36, zero), kf(0.417, zero)],
                "scale": [kf(0, [0.6, 0.6, 0.6]), kf(0.2, [1.1, 0.85, 1.1]), kf(0.29, [0.96, 1.05, 0.96]),
                          kf(0.36, [1, 1, 1]), kf(0.417, [1, 1, 1])],
                "rotation": [kf(0, [-20, 0, 0]), kf(0.2, [4, 0, 0]), kf(0.29, [-2, 0, 0]),
                             kf(0.417, zero)]}}},
        },
        "transitions": [],
    }


def car_prefabs():
    for skin in range(1, 10):
        for key, color in COLORS.items():
            write(f"Cars/C_{skin}/Car_{key}.prefab.json",
                  car_prefab(f"Car_{key}", f"Models/Cars/C{skin}_Body", f"Models/Cars/C{skin}_Details", color,
                             COLOUR_CAR_COLLIDER, model_fit_scale(skin)))
    write("Cars/Special/Car_White.prefab.json",
          car_prefab("Car_White", "Models/Cars/C2_Body", "Models/Cars/C2_Details", WHITE, SPECIAL_CAR_COLLIDER))
    write("Cars/Special/Car_Black.prefab.json",
          car_prefab("Car_Black", "Models/Cars/C2_Body", "Models/Cars/C2_Details", BLACK, SPECIAL_CAR_COLLIDER))
    write("Cars/Special/Car_Excavator.prefab.json",
          car_prefab("Car_Excavator", "Models/Cars/Excavator_Body", "Models/Cars/Excavator_Details", ORANGE,
                     [1.95, 2.0, 3.4]))
    # The excavator's pushing blade: a heavy body that slides flat on the road,
    # on a layer that only meets the movable obstacles.
    write("Cars/ExcavatorRbPower.prefab.json", {
        "name": "ExcavatorRbPower",
        "layer": "ExcavatorPush",
        "components": [
            {"type": "Rigidbody", "mass": 40.0, "drag": 4.0, "useGravity": False, "constraints": 58},
            {"type": "BoxCollider", "size": [2.2, 1.2, 0.8], "center": [0, 0.6, 0]},
        ],
    })
    write("Anim/CarMode.json", car_animations())


# ------------------------------------------------------------------ lines

LINES = {"Line_R": COLORS["R"], "Line_Y": COLORS["Y"], "Line_B": COLORS["B"], "Line_G": COLORS["G"],
         "Line_White": [0.98, 0.98, 0.98, 1], "Line_Blcak": [0.22, 0.22, 0.26, 1], "Line_Excavator": ORANGE}


def line_prefabs():
    for name, color in LINES.items():
        write(f"Line/{name}.prefab.json", {
            "name": name,
            "components": [
                {"type": "LineRenderer", "startWidth": 1, "endWidth": 1, "startColor": color, "endColor": color,
                 "cornerVertices": 6, "capVertices": 6, "alignment": "flat"},
                {"type": "ULine"},
            ],
        })


# ---------------------------------------------------------------- effects

def particles(**kw):
    main = {"duration": kw.get("duration", 1.0), "looping": kw.get("looping", False), "playOnAwake": True,
            "startLifetime": kw.get("lifetime", [0.4, 0.8]), "startSpeed": kw.get("speed", [4, 9]),
            "startSize": kw.get("size", [0.2, 0.4]), "startColor": kw.get("color", [1, 1, 1, 1]),
            "gravityModifier": kw.get("gravity", 0.0), "drag": kw.get("drag", 0.0),
            "simulationSpace": kw.get("space", "world"), "maxParticles": kw.get("max", 200)}
    if "rotation" in kw:
        main["startRotation"] = kw["rotation"]
    ps = {"type": "ParticleSystem", "main": main,
          "emission": {"rateOverTime": kw.get("rate", 0), "bursts": kw.get("bursts", [])},
          "shape": kw.get("shape", {"type": "sphere", "radius": 0.3}),
          "renderer": kw.get("renderer", {"blend": "additive", "texture": "sprite:soft"})}
    if "sizeCurve" in kw:
        ps["sizeOverLifetime"] = kw["sizeCurve"]
    if "fade" in kw:
        ps["colorOverLifetime"] = kw["fade"]
    if "spin" in kw:
        ps["rotationOverLifetime"] = kw["spin"]
    return ps


FADE = {"alphas": [[0, 1], [0.7, 1], [1, 0]]}


def effect(name, components, children=None, effect_component=False):
    node = {"name": name, "components": components + ([{"type": "UEffect"}] if effect_component else [])}
    if children:
        node["children"] = children
    return node


def effect_prefabs():
    out = "Effect/Prefabs_3d/"
    write(out + "3D_02_Car_collision.prefab.json", effect("3D_02_Car_collision", [particles(
        duration=0.5, bursts=[{"time": 0, "count": [26, 34]}], lifetime=[0.25, 0.55], speed=[7, 14],
        size=[0.15, 0.3], color={"min": [1, 0.95, 0.5, 1], "max": [1, 0.55, 0.1, 1]}, gravity=1.5,
        shape={"type": "hemisphere", "radius": 0.3}, renderer={"blend": "additive", "texture": "sprite:disc",
                                                              "mode": "stretched", "velocityScale": 0.05},
        fade=FADE)], [
        {"name": "Flash", "components": [particles(duration=0.3, bursts=[{"time": 0, "count": 1}], lifetime=0.18,
                                                  speed=0, size=3.2, color=[1, 0.9, 0.6, 0.9],
                                                  sizeCurve=[[0, 0.4], [1, 1.2]], fade={"alphas": [[0, 1], [1, 0]]})]},
        {"name": "Puff", "components": [particles(duration=0.5, bursts=[{"time": 0, "count": 6}], lifetime=[0.5, 0.8],
                                                 speed=[1, 2.5], size=[0.8, 1.3], color=[0.85, 0.85, 0.85, 0.6],
                                                 renderer={"blend": "alpha", "texture": "sprite:puff"},
                                                 sizeCurve=[[0, 0.6], [1, 1.4]], fade={"alphas": [[0, 0.8], [1, 0]]})]},
    ]))
    write(out + "3D_03_Car_explosion.prefab.json", effect("3D_03_Car_explosion", [], [
        {"name": "Fire", "position": [0, 1.0, 0], "components": [particles(
            duration=1.0, looping=True, rate=38, lifetime=[0.4, 0.75], speed=[1.5, 3.0], size=[0.8, 1.4],
            color={"min": [1, 0.85, 0.3, 1], "max": [1, 0.35, 0.05, 1]}, space="world",
            shape={"type": "cone", "radius": 0.6, "angle": 15}, sizeCurve=[[0, 1], [1, 0.3]],
            fade={"colors": [[0, 1, 1, 1], [1, 1, 0.4, 0.2]], "alphas": [[0, 1], [1, 0]]})]},
        {"name": "Smoke", "position": [0, 1.8, 0], "components": [particles(
            duration=1.0, looping=True, rate=10, lifetime=[1.2, 1.8], speed=[1.5, 2.5], size=[1.0, 1.6],
            color=[0.3, 0.3, 0.32, 0.7], space="world", shape={"type": "cone", "radius": 0.5, "angle": 12},
            renderer={"blend": "alpha", "texture": "sprite:puff"}, sizeCurve=[[0, 0.6], [1, 2.0]],
            fade={"alphas": [[0, 0], [0.15, 0.8], [1, 0]]}, spin=[-40, 40])]},
        {"name": "Embers", "position": [0, 1.0, 0], "components": [particles(
            duration=1.0, looping=True, rate=12, lifetime=[0.5, 1.0], speed=[3, 5], size=[0.1, 0.18],
            color=[1, 0.7, 0.2, 1], space="world", shape={"type": "cone", "radius": 0.5, "angle": 25},
            fade=FADE)]},
    ]))
    gold = {"palette": [[1, 0.85, 0.2, 1], [1, 0.95, 0.6, 1], [1, 0.7, 0.1, 1]]}
    for name, count in (("3D_04_Eat_Gold", 24), ("3D_04_Eat_key", 36)):
        write(out + name + ".prefab.json", effect(name, [particles(
            duration=0.8, bursts=[{"time": 0, "count": count}], lifetime=[0.4, 0.8], speed=[3, 7], size=[0.2, 0.45],
            color=gold, gravity=0.6, shape={"type": "sphere", "radius": 0.4},
            renderer={"blend": "additive", "texture": "sprite:star"}, fade=FADE, spin=[-180, 180])], [
            {"name": "Ring", "components": [particles(duration=0.5, bursts=[{"time": 0, "count": 1}], lifetime=0.35,
                                                     speed=0, size=2.6, color=[1, 0.85, 0.3, 0.8],
                                                     renderer={"blend": "additive", "texture": "sprite:ring"},
                                                     sizeCurve=[[0, 0.3], [1, 1.3]],
                                                     fade={"alphas": [[0, 1], [1, 0]]})]}]))
    write(out + "3D_05_succeed.prefab.json", effect("3D_05_succeed", [particles(
        duration=1.0, bursts=[{"time": 0, "count": 60}, {"time": 0.15, "count": 30}], lifetime=[0.9, 1.3],
        speed=[8, 13], size=[0.25, 0.45],
        color={"palette": [[0.95, 0.25, 0.3, 1], [1, 0.85, 0.15, 1], [0.25, 0.6, 1, 1], [0.3, 0.85, 0.4, 1],
                           [1, 1, 1, 1], [0.9, 0.4, 0.95, 1]]},
        gravity=1.4, drag=0.6, shape={"type": "cone", "radius": 0.8, "angle": 35},
        renderer={"blend": "alpha", "texture": "sprite:square"}, rotation=[0, 360], spin=[-360, 360],
        fade={"alphas": [[0, 1], [0.8, 1], [1, 0]]})]))
    for key, color in list(COLORS.items()) + [("E", ORANGE)]:
        name = "3D_06_box_" + key
        write(out + name + ".prefab.json", {
            "name": name,
            "components": [{"type": "MeshRenderer", "mesh": "Models/Effects/DrawMarker", "color": color}],
            "children": [{"name": "xing", "components": [particles(
                duration=0.6, looping=True, rate=24, lifetime=[0.3, 0.6], speed=[1, 3], size=[0.25, 0.5],
                color=[min(1, c * 0.5 + 0.5) for c in color[:3]] + [1], space="world",
                shape={"type": "circle", "radius": 0.8, "radiusThickness": 1},
                renderer={"blend": "additive", "texture": "sprite:star"}, fade=FADE)]}],
        })
    write(out + "3D_11_light_Gold.prefab.json", {
        "name": "3D_11_light_Gold",
        "components": [particles(duration=1.0, looping=True, rate=6, lifetime=[0.8, 1.2], speed=[0.2, 0.6],
                                 size=[2.4, 3.2], color=[1, 0.8, 0.3, 0.55], space="local",
                                 shape={"type": "sphere", "radius": 0.2},
                                 renderer={"blend": "additive", "texture": "sprite:soft"},
                                 fade={"alphas": [[0, 0], [0.4, 1], [1, 0]]})],
        "children": [{"name": "Sparkle", "position": [0, 0.5, 0], "components": [particles(
            duration=1.0, looping=True, rate=8, lifetime=[0.5, 0.9], speed=[0.5, 1.5], size=[0.2, 0.35],
            color=[1, 0.95, 0.6, 1], space="local", shape={"type": "sphere", "radius": 1.0},
            renderer={"blend": "additive", "texture": "sprite:star"}, fade=FADE)]}],
    })
    # The puff under the showroom car as it lands on its stand.
    write(out + "3D_09_smoke.prefab.json", effect("3D_09_smoke", [particles(
        duration=0.6, bursts=[{"time": 0, "count": 18}], lifetime=[0.6, 1.1], speed=[1.5, 3.5], size=[0.7, 1.3],
        color=[0.95, 0.95, 0.95, 0.75], drag=1.5, gravity=-0.1, shape={"type": "circle", "radius": 1.4},
        renderer={"blend": "alpha", "texture": "sprite:puff"}, sizeCurve=[[0, 0.5], [1, 1.6]],
        fade={"alphas": [[0, 0.9], [1, 0]]}, spin=[-60, 60])]))
    write("Models/Effects/DrawMarker.json", {
        "materials": {"glow": {"color": [1, 1, 1, 0.85], "shading": "unlit", "blend": "alpha"}},
        "parts": [part("cylinder", [0, 0, 0], "glow", radius=0.9, height=0.08, segments=28),
                  part("cylinder", [0, 0.02, 0], radius=0.45, height=0.1, segments=20,
                       color=[1, 1, 1, 1])],
    })


# -------------------------------------------------------------- helicopter

HELI_MATERIALS = {
    "paint": {"color": [0.16, 0.30, 0.55, 1]},
    "stripe": {"color": [0.97, 0.97, 0.97, 1]},
    "trim": {"color": [1.0, 0.55, 0.12, 1]},
    "glass": {"color": [0.55, 0.78, 0.95, 1], "emissive": [0.05, 0.08, 0.12]},
    "metal": {"color": [0.70, 0.72, 0.76, 1]},
    "dark": {"color": [0.20, 0.21, 0.24, 1]},
    "rope": {"color": [0.85, 0.75, 0.50, 1]},
    "lamp": {"color": [1, 0.3, 0.25, 1], "shading": "unlit"},
}


def helicopter_design():
    """Body, main rotor and tail rotor. The origin is where the hook hangs
    from: the helicopter hovers with it over a car. The cabin sits ahead of
    it (nose towards +z, the way it flies) and the car hangs behind and below
    the cabin under the thin tail boom, so the level camera, looking down,
    sees the car it carries."""
    z = HELI_CABIN_Z
    body = [
        part("roundedBox", [0, 1.35, z], "paint", size=[1.9, 1.6, 3.1], radius=0.5),
        part("roundedBox", [0, 1.0, z], "stripe", size=[1.94, 0.2, 2.9], radius=0.1),
        part("sphere", [0, 1.5, z + 1.3], "glass", radius=0.92, scale=[1.0, 0.85, 0.95], segments=20, rings=12),
        part("roundedBox", [0, 2.2, z - 0.4], "paint", size=[1.2, 0.45, 1.6], radius=0.2),
        part("cone", [0, 1.7, z - 3.4], "paint", radius=0.32, height=4.2, topRadius=0.14, rotation=[-90, 0, 0],
             segments=14),
        part("box", [0, 2.25, z - 5.45], "paint", size=[0.12, 1.1, 0.7], rotation=[-15, 0, 0]),
        part("box", [0, 1.75, z - 5.0], "paint", size=[1.5, 0.08, 0.45]),
        part("box", [0.75, 1.75, z - 5.0], "trim", size=[0.12, 0.28, 0.5]),
        part("box", [-0.75, 1.75, z - 5.0], "trim", size=[0.12, 0.28, 0.5]),
        part("box", [0, 2.75, z - 5.55], "trim", size=[0.14, 0.28, 0.55]),
        part("cylinder", [0, 2.6, z - 0.2], "dark", radius=0.13, height=0.6, segments=12),
        part("sphere", [0, 2.75, z - 5.7], "lamp", radius=0.1, segments=8, rings=6),
    ]
    for sx in (-1, 1):
        body.append(part("cylinder", [sx * 0.95, 0.2, z], "metal", radius=0.08, height=3.6, rotation=[90, 0, 0],
                         segments=10))
        body.append(part("sphere", [sx * 0.95, 0.2, z + 1.8], "metal", radius=0.08, segments=8, rings=6))
        for dz in (0.9, -0.9):
            body.append(part("box", [sx * 0.8, 0.45, z + dz], "metal", size=[0.08, 0.5, 0.1],
                             rotation=[0, 0, sx * 25]))
    # The hoist: a winch at the back of the belly, the rope slanting back and
    # down to the hook over the car's roof.
    top = [0, 0.55, z - 1.2]
    hook = [0, -2.45, 0]
    dy, dz = top[1] - hook[1], top[2] - hook[2]
    length = math.hypot(dy, dz)
    body += [
        part("cylinder", top, "dark", radius=0.2, height=0.32, rotation=[0, 0, 90], segments=12),
        part("cylinder", [0, (top[1] + hook[1]) / 2, (top[2] + hook[2]) / 2], "rope", radius=0.05, height=length,
             rotation=[math.degrees(math.atan2(dz, dy)), 0, 0], segments=8),
        part("box", [0, hook[1] - 0.1, 0], "trim", size=[0.36, 0.2, 0.36]),
        part("cone", [0, hook[1] - 0.28, 0], "metal", radius=0.16, height=0.18, topRadius=0.05, rotation=[180, 0, 0],
             segments=10),
    ]
    rotor = [part("cylinder", [0, 0, 0], "dark", radius=0.26, height=0.18, segments=14)]
    for angle in (0, 90):
        rotor.append(part("box", [0, 0.02, 0], "dark", size=[0.28, 0.05, 7.0], rotation=[0, angle, 0]))
    for angle in (0, 90, 180, 270):
        # Bright blade tips show the rotor's turn from the level camera.
        rotor.append(part("box", [3.25 * SIN[angle], 0.03, 3.25 * COS[angle]], "trim", size=[0.3, 0.06, 0.5],
                          rotation=[0, angle, 0]))
    tail = [part("cylinder", [0, 0, 0], "dark", radius=0.1, height=0.12, rotation=[0, 0, 90], segments=10),
            part("box", [0, 0, 0], "dark", size=[0.04, 1.2, 0.15]),
            part("box", [0, 0, 0], "dark", size=[0.04, 0.15, 1.2])]
    return body, rotor, tail


HELI_CABIN_Z = 2.6


SIN = {0: 0.0, 90: 1.0, 180: 0.0, 270: -1.0}
COS = {0: 1.0, 90: 0.0, 180: -1.0, 270: 0.0}


def helicopter_files():
    body, rotor, tail = helicopter_design()
    write("Models/Other/Helicopter_Body.json", {"materials": HELI_MATERIALS, "parts": body})
    write("Models/Other/Helicopter_Rotor.json", {"materials": HELI_MATERIALS, "parts": rotor})
    write("Models/Other/Helicopter_TailRotor.json", {"materials": HELI_MATERIALS, "parts": tail})
    write("Models/Other/Helicopter_RotorBlur.json", {
        "materials": {"blur": {"color": [0.9, 0.92, 0.95, 0.16], "shading": "unlit", "blend": "alpha"}},
        "parts": [part("cylinder", [0, 0, 0], "blur", radius=3.5, height=0.02, segments=36)]})
    write("Other/Helicopter.prefab.json", {
        "name": "Helicopter",
        "components": [{"type": "Helicopter", "mPropellerName": "Propeller", "mPropellerSpeed": 23,
                        "mAudioClip": "Audio/Helicopter", "mFurthestVolume": 0.12, "mLatelyVolume": 0.75}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "Models/Other/Helicopter_Body"}]},
            {"name": "Propeller", "position": [0, 2.93, HELI_CABIN_Z - 0.2],
             "components": [{"type": "MeshRenderer", "mesh": "Models/Other/Helicopter_Rotor"}],
             "children": [{"name": "Blur", "components": [
                 {"type": "MeshRenderer", "mesh": "Models/Other/Helicopter_RotorBlur"}]}]},
            {"name": "TailPropeller", "position": [0.14, 2.3, HELI_CABIN_Z - 5.55],
             "components": [{"type": "MeshRenderer", "mesh": "Models/Other/Helicopter_TailRotor"}]},
        ],
    })


# ---------------------------------------------------------------- scenery

def scenery_models():
    trunk = [0.55, 0.38, 0.22, 1]
    write("Models/Scenery/tree.json", {"materials": {}, "parts": [
        part("cylinder", [0, 0.6, 0], radius=0.22, height=1.2, color=trunk, segments=10),
        part("sphere", [0, 1.9, 0], radius=1.15, color=[0.30, 0.68, 0.28, 1], segments=14, rings=10),
        part("sphere", [0.55, 1.55, 0.3], radius=0.75, color=[0.36, 0.74, 0.30, 1], segments=12, rings=8),
        part("sphere", [-0.5, 1.6, -0.35], radius=0.7, color=[0.27, 0.62, 0.26, 1], segments=12, rings=8)]})
    write("Models/Scenery/pine.json", {"materials": {}, "parts": [
        part("cylinder", [0, 0.4, 0], radius=0.2, height=0.8, color=trunk, segments=10),
        part("cone", [0, 1.3, 0], radius=1.1, height=1.4, topRadius=0.0, color=[0.18, 0.52, 0.30, 1], segments=14),
        part("cone", [0, 2.1, 0], radius=0.85, height=1.2, topRadius=0.0, color=[0.22, 0.58, 0.33, 1], segments=14),
        part("cone", [0, 2.8, 0], radius=0.6, height=1.0, topRadius=0.0, color=[0.26, 0.64, 0.36, 1], segments=14)]})
    write("Models/Scenery/bush.json", {"materials": {}, "parts": [
        part("sphere", [0, 0.45, 0], radius=0.7, color=[0.34, 0.70, 0.30, 1], segments=12, rings=8),
        part("sphere", [0.55, 0.35, 0.2], radius=0.5, color=[0.40, 0.76, 0.32, 1], segments=10, rings=8),
        part("sphere", [-0.5, 0.32, -0.1], radius=0.45, color=[0.30, 0.64, 0.28, 1], segments=10, rings=8)]})
    write("Models/Scenery/rock.json", {"materials": {}, "parts": [
        part("sphere", [0, 0.35, 0], radius=0.7, scale=[1.3, 0.7, 1.0], color=[0.62, 0.64, 0.68, 1], segments=8, rings=6),
        part("sphere", [0.7, 0.2, 0.4], radius=0.4, scale=[1.2, 0.8, 1.0], color=[0.70, 0.72, 0.75, 1], segments=8, rings=6)]})
    write("Models/Scenery/flowers.json", {"materials": {}, "parts": [
        part("cylinder", [0, 0.05, 0], radius=0.9, height=0.1, color=[0.38, 0.70, 0.30, 1], segments=16)] + [
        part("sphere", [0.6 * ((i * 37) % 7 - 3) / 3, 0.2, 0.6 * ((i * 53) % 7 - 3) / 3], radius=0.14,
             color=[[1, 0.4, 0.5, 1], [1, 0.9, 0.3, 1], [1, 1, 1, 1], [0.7, 0.5, 1, 1]][i % 4], segments=8, rings=6)
        for i in range(10)]})
    write("Models/Scenery/lamp.json", {"materials": {"lamp": {"color": [1, 0.95, 0.7, 1], "shading": "unlit"}}, "parts": [
        part("cylinder", [0, 1.6, 0], radius=0.08, height=3.2, color=[0.35, 0.37, 0.42, 1], segments=10),
        part("box", [0, 3.2, 0.45], size=[0.14, 0.1, 0.9], color=[0.35, 0.37, 0.42, 1]),
        part("box", [0, 3.12, 0.85], "lamp", size=[0.3, 0.1, 0.4])]})
    walls = {"": [0.95, 0.93, 0.88, 1], "red": [0.95, 0.55, 0.45, 1], "blue": [0.60, 0.75, 0.95, 1],
             "yellow": [1.0, 0.88, 0.55, 1], "white": [0.97, 0.97, 0.97, 1]}
    roofs = {"": [0.80, 0.35, 0.28, 1], "red": [0.70, 0.25, 0.22, 1], "blue": [0.30, 0.40, 0.70, 1],
             "yellow": [0.85, 0.45, 0.20, 1], "white": [0.45, 0.50, 0.58, 1]}
    for key in walls:
        name = "house" if not key else "house_" + key
        write(f"Models/Scenery/{name}.json", {
            "materials": {"glass": {"color": [0.55, 0.75, 0.95, 1]}},
            "parts": [
                part("roundedBox", [0, 1.1, 0], size=[3.2, 2.2, 2.8], radius=0.08, color=walls[key]),
                part("wedge", [0, 2.75, 0.7], size=[3.5, 1.1, 1.5], color=roofs[key]),
                part("wedge", [0, 2.75, -0.7], size=[3.5, 1.1, 1.5], rotation=[0, 180, 0], color=roofs[key]),
                part("box", [0, 0.65, -1.41], size=[0.8, 1.3, 0.05], color=[0.55, 0.36, 0.22, 1]),
                part("box", [-1.0, 1.4, -1.41], "glass", size=[0.6, 0.6, 0.05]),
                part("box", [1.0, 1.4, -1.41], "glass", size=[0.6, 0.6, 0.05]),
                part("box", [1.61, 1.4, 0], "glass", size=[0.05, 0.6, 0.8]),
                part("box", [-1.61, 1.4, 0], "glass", size=[0.05, 0.6, 0.8]),
                part("box", [0.9, 3.1, 0.3], size=[0.4, 0.9, 0.4], color=[0.75, 0.72, 0.70, 1])]})


def main():
    model_files()
    car_prefabs()
    line_prefabs()
    effect_prefabs()
    helicopter_files()
    scenery_models()
    return 0


if __name__ == "__main__":
    sys.exit(main())
