#!/usr/bin/env python3
"""Writes content/castles/Castle_0{1,2,3}.json.

Every castle is a closed keep around the diamond (walls on four sides and a roof, so a shot aimed
at the gem meets stone first) with a gate on the side facing the cannon (-z). The origin is the top
of the castle platform; the diamond floats about 1.4 above it and drifts by up to 0.8, so the keep's
inner room is at least 2 wide and 2.6 high. Blocks never overlap and rest exactly on each other:
the castle is held still until the first hit and must then stand, not burst.

The platform is hardly wider than a keep (half-width 2.27), so a block the shots knock loose falls
off it and counts: an aimed salvo of the fewest bullets (80) brings each castle down to its last
three parts, which the reveal then pushes away. Keep every block within that half-width, and check
a changed castle with the finish tests' aimed salvos (CastleShield).

Usage: python3 tools/castles/make_castles.py [--out content/castles] [--check]
"""
import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import contentgen  # noqa: E402  (tools/contentgen.py)

STONE = "finish/CastleStone"
DARK = "finish/CastleStoneDark"
ROOF = "finish/CastleRoof"
WOOD = ROOF  # the door in the roofs colour reads as a gate set in the wall


def part(name, pos, size, material):
    return {
        "name": name,
        "tag": "CastlePart",
        "position": [round(v, 3) for v in pos],
        "scale": [round(v, 3) for v in size],
        "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": material}},
            {"type": "BoxCollider", "fields": {}},
            {"type": "Rigidbody", "fields": {"mass": 0.6}},
            {"type": "CastlePart"},
        ],
    }


def keep(parts, inner, thick, heights, material, alt_material):
    """Four walls per course, laid in a bond: even courses run the front and back walls through the
    corners, odd courses the side walls, so every corner is tied and no two blocks overlap."""
    y = 0.0
    outer = inner + thick
    for course, h in enumerate(heights):
        cy = y + h / 2
        mat = material if course % 2 == 0 else alt_material
        if course % 2 == 0:
            long_z = [(-inner - thick / 2), (inner + thick / 2)]
            for i, z in enumerate(long_z):
                parts.append(part(f"Wall{course}_{'FB'[i]}", (0, cy, z), (2 * outer, h, thick), mat))
            for i, x in enumerate([-inner - thick / 2, inner + thick / 2]):
                parts.append(part(f"Wall{course}_{'LR'[i]}", (x, cy, 0), (thick, h, 2 * inner), mat))
        else:
            for i, x in enumerate([-inner - thick / 2, inner + thick / 2]):
                parts.append(part(f"Wall{course}_{'LR'[i]}", (x, cy, 0), (thick, h, 2 * outer), mat))
            for i, z in enumerate([-inner - thick / 2, inner + thick / 2]):
                parts.append(part(f"Wall{course}_{'FB'[i]}", (0, cy, z), (2 * inner, h, thick), mat))
        y += h
    return y, outer


def roof(parts, top, outer, steps):
    """Stepped roof slabs, each narrower than the one below."""
    y = top
    width = 2 * outer + 0.2
    for i, (h, shrink) in enumerate(steps):
        parts.append(part(f"Roof{i}", (0, y + h / 2, 0), (width, h, width), ROOF))
        y += h
        width -= shrink
    return y


def gate(parts, outer, width, height, pillar, material):
    """Two pillars and a lintel in front of the keep's front wall, a wooden door between them."""
    z = -outer - pillar / 2
    for i, sx in enumerate((-1, 1)):
        x = sx * (width / 2 + pillar / 2)
        parts.append(part(f"GatePillar{'LR'[i]}", (x, height / 2, z), (pillar, height, pillar), material))
    lintel_h = 0.5
    parts.append(part("GateLintel", (0, height + lintel_h / 2, z),
                      (width + 2 * pillar, lintel_h, pillar), material))
    door_t = 0.25
    parts.append(part("GateDoor", (0, (height - 0.05) / 2, -outer - door_t / 2),
                      (width - 0.05, height - 0.05, door_t), WOOD))


def castle_01():
    # A square keep under a slab roof, its gate in front.
    p = []
    top, outer = keep(p, inner=1.05, thick=0.6, heights=[1.0, 1.0, 1.0], material=STONE, alt_material=DARK)
    roof(p, top, outer, [(0.4, 1.2), (0.5, 0)])
    gate(p, outer, width=1.1, height=1.9, pillar=0.55, material=DARK)
    return p


def castle_02():
    # A low, wide keep under a flat roof with two turrets over its broad gate.
    p = []
    top, outer = keep(p, inner=1.1, thick=0.6, heights=[0.9, 0.9, 0.9], material=DARK, alt_material=STONE)
    roof(p, top, outer, [(0.45, 0)])
    gate(p, outer, width=1.4, height=1.7, pillar=0.5, material=STONE)
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1))):
        p.append(part(f"Turret{i}", (sx * (outer - 0.3), top + 0.45 + 0.45, sz * (outer - 0.3)),
                      (0.6, 0.9, 0.6), DARK))
    return p


def castle_03():
    # A tall keep with a stepped spire over its gate.
    p = []
    top, outer = keep(p, inner=1.0, thick=0.6, heights=[1.1, 1.1, 1.0], material=STONE, alt_material=DARK)
    roof(p, top, outer, [(0.35, 1.4), (0.45, 0.8), (0.6, 0)])
    gate(p, outer, width=1.0, height=2.0, pillar=0.5, material=DARK)
    return p


def generate():
    out = {}
    for i, make in enumerate((castle_01, castle_02, castle_03), start=1):
        name = f"Castle_0{i}"
        data = {"name": name, "children": make()}
        out[name + ".json"] = json.dumps(data, indent=1) + "\n"
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(Path(__file__).resolve().parents[2] / "content" / "castles"))
    ap.add_argument("--check", action="store_true", help="fail when the committed files are stale")
    args = ap.parse_args()
    files = generate()
    status = contentgen.write_or_check(files, args.out, args.check, "castle", "tools/castles/make_castles.py")
    if not args.check:
        for n, text in files.items():
            print(n[:-5], len(json.loads(text)["children"]), "parts")
    return status


if __name__ == "__main__":
    sys.exit(main())
