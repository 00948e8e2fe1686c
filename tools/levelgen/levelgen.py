#!/usr/bin/env python3
"""Writes the runner tracks of the level templates (content/levels/*.json).

Usage: tools/levelgen/levelgen.py [--out content/levels] [--check]

Every level is built from a short recipe (see LEVELS below) by a seeded generator, so a change of
a pattern reaches every level that uses it and the output is the same on every machine. --check
regenerates into memory and fails when a committed file differs from what the recipes give.

The track frame (shared with the main scene's plate, baskets and runner camera):
  * the road's top is y = 0, x in [-ROAD_HALF, ROAD_HALF], from z = ROAD_START to the finish;
  * the plate starts at z = 9.5 and the baskets ride beside the road at x = -/+BASKET_X,
    with their rim below the road, so a ball pushed off an edge drops into that side's basket;
  * the "TouchLayer" surface is a flat box whose top is y = 0, much wider and longer than the road,
    so the projected finger always hits it (the plate's clamps keep the target on the road);
  * balls are 0.8 across, tagged "Sphere"; coins are tagged "Coin".
"""
from __future__ import annotations

import argparse
import json
import math
import random
import sys
from pathlib import Path

ROAD_HALF = 3.5
ROAD_START = -14.0
BALL_SIZE = 0.8
BALL_Y = BALL_SIZE / 2
FIRST_BALL_Z = 17.0
LAST_BALL_Z = 176.0
PROGRESS_Z = 186.0
SPEEDER_Z = (189.0, 203.0)
FINISH_Z = 206.0
ROAD_END = FINISH_Z + 30.0
WALL_HEIGHT = 0.45
# The back death zone's distance ahead of the runner point: behind the plate's back clamp
# (runner + 6.5 in the main scene) and the baskets' back walls (runner + 3).
BACK_ZONE_OFFSET = 5.0
# Balls roll as on a rubber mat: a push carries them a few units, not off the far edge, and a
# ball the plate runs into slows before it leaves the plate's face.
BALL_DRAG = 2.0
# Wind blows over the middle of the road only, so a drifting ball comes to rest before the edge
# instead of being blown off before the plate arrives.
WIND_HALF = 1.6

LEFT_COLOR = "#3D8BFF"
RIGHT_COLOR = "#FFB020"
COIN_COLOR = "#FFD54A"
WALL_COLOR = "#E9EEF7"
ROAD_COLOR = "#B9C6DA"
WIND_COLOR = "#9FE3FF55"
BONUS_COLOR = "#C46BFF66"

# The look of the track. Every piece below is drawn from a unit box, sphere or cylinder scaled by
# its transform, and takes its material by name from a short list: meshes and materials are shared
# per size and per material, so all the kerb blocks of a level draw as one instanced batch, all the
# tree crowns as another, and the whole dressing adds a handful of draws, not hundreds.
UNIT = [1.0, 1.0, 1.0]
KERB_ACCENT = ("TrackKerbAccent", "#FF5A6E")
KERB_LIGHT = ("TrackKerbLight", "#F7F9FC")
CHEQUER_DARK = ("TrackChequerDark", "#2B2F3A")
VERGE = ("TrackVerge", "#BFE6C2")
# Bands across the road, one tone a level, so the player feels the speed and sees the sections
# change. The colours here are the fallback: every theme recolours these materials (and the kerbs,
# verges, foliage, trunks, cones and chequer) to its own palette (content/themes).
BAND_TONES = [("TrackBandA", "#A7B9D6"), ("TrackBandB", "#D9CBB8"), ("TrackBandC", "#A9D6C6")]
# Decorations stand beyond the baskets (their outer edge is x = 6), so balls falling off the road
# never meet one, and low beside the camera's line so the road stays in view.
DECOR_MIN_X = 7.6
DECOR_MAX_X = 9.4
KERB_WIDTH = 0.3
KERB_TOP = 0.04
KERB_BLOCK = 2.0
BAND_LENGTH = 3.0
BAND_EVERY = 18.0
ARCH_Z = FINISH_Z
# A second, lighter gate ahead of the finish tells the player it is coming.
NOTICE_Z = PROGRESS_Z - 4.0
# A strip of grass under the decorations (they would float in the sky otherwise), no wider than
# they need: a wide lit verge costs a software rasteriser several milliseconds a frame.
VERGE_INNER_X = 7.0
VERGE_WIDTH = 3.2


def r3(v):
    return [round(float(x), 3) for x in v]


class Level:
    def __init__(self, name: str, seed: int, stretch: float = 1.0):
        self.name = name
        self.rng = random.Random(seed)
        # Recipes are written compactly; the track is then stretched along z so that the balls
        # fill it from FIRST_BALL_Z to LAST_BALL_Z, whatever the recipe's own length.
        self.stretch = stretch
        self.balls: list[dict] = []
        self.coins: list[dict] = []
        self.walls: list[dict] = []
        self.zones: list[dict] = []
        self.winds: list[dict] = []
        self.extras: list[dict] = []
        # Decorations draw from their own generator so that dressing a level never moves a ball.
        self.decor_rng = random.Random(seed * 7919 + 17)

    def Z(self, z: float) -> float:
        return FIRST_BALL_Z + (z - FIRST_BALL_Z) * self.stretch

    # --- pieces -------------------------------------------------------------------------------

    def ball(self, x: float, z: float, left: bool):
        x = max(-ROAD_HALF + 0.45, min(ROAD_HALF - 0.45, x))
        i = len(self.balls)
        self.balls.append({
            "name": f"Ball_{i:03d}",
            "tag": "Sphere",
            "position": r3([x, BALL_Y, self.Z(z)]),
            "components": [
                {"type": "TrackShape", "fields": {
                    "shape": "Sphere", "size": r3([BALL_SIZE] * 3), "collider": "Solid", "body": "Dynamic",
                    "mass": 1.0, "drag": BALL_DRAG, "angularDrag": 2.0, "continuous": True,
                    "material": "LeftObjects" if left else "RightObjects",
                    "color": LEFT_COLOR if left else RIGHT_COLOR}},
                {"type": "MovableObject", "fields": {"objectType": "Left" if left else "Right"}},
            ],
        })

    def coin(self, x: float, z: float):
        i = len(self.coins)
        name = f"Coin_{i:03d}"
        self.coins.append({
            "name": name,
            "tag": "Coin",
            # Turned so that the coin's local z is the world's up: the bob and the spin run about it.
            "position": r3([x, 0.55, self.Z(z)]),
            "rotation": [-90, 0, 0],
            "components": [
                {"type": "TrackShape", "fields": {
                    "shape": "Box", "size": [1.0, 1.0, 2.2], "center": [0, 0, 0.6], "collider": "Trigger",
                    "body": "Static", "visible": False}},
                {"type": "CoinTrigger", "fields": {"wrapper": f"Coins/{name}/Wrapper", "hitPS": f"Coins/{name}/Sparkle",
                                                    "rotationSpeed": [0, 0, -60]}},
            ],
            "children": [
                {"name": "Wrapper", "components": [
                    {"type": "TrackShape", "fields": {
                        "shape": "Cylinder", "size": [0.7, 0.14, 0.7], "collider": "None", "body": "Static",
                        "color": COIN_COLOR, "metallic": 0.15, "smoothness": 0.9}}]},
                {"name": "Sparkle", "components": [
                    {"type": "TrackParticles", "fields": {"preset": "Sparkle", "color": COIN_COLOR}}]},
            ],
        })

    def coin_line(self, x0: float, z0: float, x1: float, z1: float, n: int):
        for k in range(n):
            t = k / max(1, n - 1)
            self.coin(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)

    def wall(self, x0: float, z0: float, x1: float, z1: float, thickness: float = 0.3):
        z0, z1 = self.Z(z0), self.Z(z1)
        length = math.hypot(x1 - x0, z1 - z0)
        angle = math.degrees(math.atan2(x1 - x0, z1 - z0))
        i = len(self.walls)
        self.walls.append({
            "name": f"Wall_{i:03d}",
            "position": r3([(x0 + x1) / 2, WALL_HEIGHT / 2, (z0 + z1) / 2]),
            "rotation": r3([0, angle, 0]),
            "components": [{"type": "TrackShape", "fields": {
                "shape": "Box", "size": r3([thickness, WALL_HEIGHT, length]), "collider": "Solid",
                "body": "Static", "color": WALL_COLOR}}],
        })

    def side_walls(self, z0: float, z1: float, left: bool = True, right: bool = True):
        if left:
            self.wall(-ROAD_HALF + 0.15, z0, -ROAD_HALF + 0.15, z1)
        if right:
            self.wall(ROAD_HALF - 0.15, z0, ROAD_HALF - 0.15, z1)

    def funnel(self, z0: float, length: float, throat: float):
        """Edge walls that lean in to `throat` half-width and open again: balls crowd the middle."""
        e = ROAD_HALF - 0.15
        third = length / 3
        for s in (-1, 1):
            self.wall(s * e, z0, s * throat, z0 + third)
            self.wall(s * throat, z0 + third, s * throat, z0 + 2 * third)
            self.wall(s * throat, z0 + 2 * third, s * e, z0 + length)

    def wind(self, z0: float, z1: float, force_x: float):
        z0, z1 = self.Z(z0), self.Z(z1)
        i = len(self.winds)
        zc, depth = (z0 + z1) / 2, z1 - z0
        self.winds.append({
            "name": f"Wind_{i:02d}",
            "position": r3([0, 1.0, zc]),
            "components": [
                {"type": "TrackShape", "fields": {
                    "shape": "Box", "size": r3([WIND_HALF * 2, 2.0, depth]), "collider": "Trigger",
                    "body": "Static", "visible": False}},
                {"type": "WindTrigger", "fields": {"force": r3([force_x, 0, 0])}},
            ],
            "children": [
                {"name": "Marker", "position": r3([0, -0.985, 0]), "components": [
                    {"type": "TrackShape", "fields": {
                        "shape": "Box", "size": r3([WIND_HALF * 2, 0.02, depth]), "collider": "None",
                        "body": "Static", "color": WIND_COLOR, "transparent": True}}]},
                {"name": "Gust", "position": r3([-math.copysign(WIND_HALF, force_x), -0.8, 0]),
                 "rotation": [0, 0, -90 if force_x > 0 else 90], "components": [
                    {"type": "TrackParticles", "fields": {"preset": "Gust", "color": "#DFF6FF",
                                                          "extent": r3([0.2, 0.2, depth])}}]},
            ],
        })

    def bonus_field(self, z: float):
        self.extras.append({
            "name": "BonusField",
            "position": r3([0, 1.0, z]),
            "components": [
                {"type": "TrackShape", "fields": {
                    "shape": "Box", "size": r3([ROAD_HALF * 2, 2.0, 2.0]), "collider": "Trigger",
                    "body": "Static", "visible": False}},
                {"type": "BonusField", "fields": {"particle1": "BonusField/Burst", "particle2": "BonusField/Confetti"}},
            ],
            "children": [
                {"name": "Marker", "position": [0, -0.985, 0], "components": [
                    {"type": "TrackShape", "fields": {
                        "shape": "Box", "size": r3([ROAD_HALF * 2 - 0.2, 0.02, 2.0]), "collider": "None",
                        "body": "Static", "color": BONUS_COLOR, "transparent": True}}]},
                {"name": "Burst", "components": [
                    {"type": "TrackParticles", "fields": {"preset": "Burst", "color": "#D89BFF"}}]},
                {"name": "Confetti", "position": [0, 2, 0], "components": [
                    {"type": "TrackParticles", "fields": {"preset": "Confetti", "color": "#FFFFFF"}}]},
            ],
        })

    # --- dressing (no colliders: balls, plate and triggers never see it) ------------------------

    @staticmethod
    def visual(name: str, shape: str, look: tuple[str, str], position, scale, rotation=None,
               shadows: bool = True) -> dict:
        o = {"name": name, "position": r3(position)}
        if rotation is not None:
            o["rotation"] = r3(rotation)
        o["scale"] = r3(scale)
        fields = {"shape": shape, "size": UNIT, "collider": "None", "body": "Static",
                  "material": look[0], "color": look[1]}
        if not shadows:
            fields["castShadows"] = False
        o["components"] = [{"type": "TrackShape", "fields": fields}]
        return o

    def kerbs(self) -> dict:
        """A light lip along both road edges, broken by blocks of the accent: the edge reads at a glance."""
        length = ROAD_END - ROAD_START
        zc = (ROAD_START + ROAD_END) / 2
        h = 0.3
        children = []
        for s, side in ((-1, "Left"), (1, "Right")):
            x = s * (ROAD_HALF + KERB_WIDTH / 2)
            children.append(self.visual(f"{side}Lip", "Box", KERB_LIGHT, [x, KERB_TOP - h / 2, zc],
                                        [KERB_WIDTH, h, length], shadows=False))
            z, k = ROAD_START + KERB_BLOCK / 2, 0
            while z < ROAD_END:
                # Slightly taller than the lip so the two never fight over the same pixels.
                children.append(self.visual(f"{side}Accent_{k:03d}", "Box", KERB_ACCENT,
                                            [x, KERB_TOP - h / 2 + 0.005, z],
                                            [KERB_WIDTH + 0.01, h + 0.01, KERB_BLOCK], shadows=False))
                z += KERB_BLOCK * 2
                k += 1
        return {"name": "Kerbs", "children": children}

    def bands(self, tone: tuple[str, str]) -> dict:
        children = []
        z, k = FIRST_BALL_Z - 4.0, 0
        while z < PROGRESS_Z - 6.0:
            children.append(self.visual(f"Band_{k:02d}", "Box", tone, [0, 0.002, z],
                                        [ROAD_HALF * 2, 0.02, BAND_LENGTH], shadows=False))
            z += BAND_EVERY
            k += 1
        return {"name": "Bands", "children": children}

    def chequer(self, name: str, z: float, rows: int) -> dict:
        """A chequered strip across the road, rows of half-unit squares, white and dark."""
        cols = int(ROAD_HALF * 2 / 0.5)
        children = []
        for r in range(rows):
            for c in range(cols):
                look = KERB_LIGHT if (r + c) % 2 == 0 else CHEQUER_DARK
                x = -ROAD_HALF + 0.25 + c * 0.5
                children.append(self.visual(f"Square_{r}_{c:02d}", "Box", look,
                                            [x, 0.012, (r - (rows - 1) / 2) * 0.5], [0.5, 0.02, 0.5],
                                            shadows=False))
        return {"name": name, "position": r3([0, 0, z]), "children": children}

    def decorations(self, kinds: list[str]) -> dict:
        """Trees, cones and flags beside the road, a few on each side, seeded per level."""
        rng = self.decor_rng
        children = []
        z = ROAD_START + 6.0
        k = 0
        while z < FINISH_Z - 8.0:
            for s in (-1, 1):
                if rng.random() < 0.35:
                    continue
                kind = rng.choice(kinds)
                x = s * rng.uniform(DECOR_MIN_X, DECOR_MAX_X)
                dz = rng.uniform(-2.5, 2.5)
                size = round(rng.uniform(0.85, 1.2), 2)
                children.append({"template": f"prefabs/{kind}", "name": f"{kind}_{k:03d}",
                                 "position": r3([x, 0, z + dz]),
                                 "rotation": r3([0, rng.uniform(0, 360), 0]), "scale": r3([size] * 3)})
                k += 1
            z += 9.0
        # Flags on both sides of the last stretch lead the eye to the finish.
        for j, zf in enumerate(range(int(NOTICE_Z) + 4, int(FINISH_Z) - 1, 5)):
            for s, side in ((-1, "L"), (1, "R")):
                children.append({"template": "prefabs/Flag", "name": f"FinishFlag{side}_{j:02d}",
                                 "position": r3([s * (ROAD_HALF + 1.0 + 2.6), 0, zf])})
        length = ROAD_END - ROAD_START
        for s, side in ((-1, "Left"), (1, "Right")):
            children.append(self.visual(f"{side}Verge", "Box", VERGE,
                                        [s * (VERGE_INNER_X + VERGE_WIDTH / 2), -0.1, (ROAD_START + ROAD_END) / 2],
                                        [VERGE_WIDTH, 0.2, length], shadows=False))
        return {"name": "Decorations", "children": children}

    # --- patterns (each fills a stretch of road starting at z) ----------------------------------

    def pattern_sorted_rows(self, z: float, rows: int, per_side: int = 1, gap: float = 4.0,
                            stagger: bool = False) -> float:
        """Teaching rows: blue balls already on the left, orange on the right. Staggered, the right
        ball of a row lies half a gap further on, so a new player meets one ball at a time instead
        of losing the other past the plate while carrying the first."""
        for r in range(rows):
            for k in range(per_side):
                off = 1.2 + k * 0.9
                self.ball(-off, z + r * gap, True)
                self.ball(off, z + r * gap + (gap / 2 if stagger else 0.0), False)
        return z + rows * gap

    def pattern_single_side(self, z: float, count: int, left: bool, gap: float = 3.0) -> float:
        for k in range(count):
            self.ball((-1 if left else 1) * (0.6 + (k % 2) * 1.2), z + k * gap, left)
        return z + count * gap

    def pattern_mixed_row(self, z: float, rows: int, gap: float = 5.0, swap_chance: float = 0.5) -> float:
        """Rows of two where a ball may sit on the other colour's side."""
        for r in range(rows):
            left_first = self.rng.random() >= swap_chance
            # The second ball sits a little further on, so the pair can be split one at a time.
            self.ball(-1.3, z + r * gap, left_first)
            self.ball(1.3, z + r * gap + 1.8, not left_first)
        return z + rows * gap + 1.8

    def pattern_cluster(self, z: float, n: int, spread: float = 1.1) -> float:
        """A tight mixed cluster in the middle of the road that the player has to split."""
        placed = []
        tries = 0
        while len(placed) < n and tries < 500:
            tries += 1
            x = self.rng.uniform(-spread, spread)
            dz = self.rng.uniform(0, spread * 2.2)
            if all(math.hypot(x - px, dz - pz) > BALL_SIZE * 1.8 for px, pz in placed):
                placed.append((x, dz))
        placed.sort(key=lambda p: p[1])
        colours = [k % 2 == 0 for k in range(len(placed))]
        self.rng.shuffle(colours)
        for (x, dz), left in zip(placed, colours):
            self.ball(x, z + dz, left)
        return z + spread * 2.2 + 4.0

    def pattern_crossing_lanes(self, z: float, length: float, per_lane: int) -> float:
        """Blue balls in a lane on the right and orange ones on the left: each must be carried across."""
        step = length / per_lane
        for k in range(per_lane):
            self.ball(2.2, z + k * step, True)
            self.ball(-2.2, z + k * step + step / 2, False)
        return z + length + 2.0

    def pattern_zigzag(self, z: float, n: int, gap: float = 2.6) -> float:
        """One ball at a time, alternating sides and colours at random: quick back-and-forth steering."""
        for k in range(n):
            left = self.rng.random() < 0.5
            x = self.rng.choice([-1.8, -0.6, 0.6, 1.8])
            self.ball(x, z + k * gap, left)
        return z + n * gap

    def pattern_centre_column(self, z: float, n: int, gap: float = 1.6) -> float:
        """A column in the middle of the road, colours mixed: every ball needs a decision."""
        for k in range(n):
            self.ball(self.rng.uniform(-0.25, 0.25), z + k * gap, self.rng.random() < 0.5)
        return z + n * gap + 2.0

    # --- output -------------------------------------------------------------------------------

    tone = BAND_TONES[0]
    decor_kinds = ["Tree"]

    def dress(self, tone: tuple[str, str], kinds: list[str]):
        self.tone, self.decor_kinds = tone, kinds

    def build(self, display: str, difficulty: int) -> dict:
        road_len = ROAD_END - ROAD_START
        children = [
            {"name": "TouchSurface", "layer": "TouchLayer",
             "position": r3([0, -0.05, (ROAD_START + ROAD_END) / 2]),
             "components": [{"type": "TrackShape", "fields": {
                 "shape": "Box", "size": r3([80, 0.1, road_len + 80]), "collider": "Solid", "body": "Static",
                 "visible": False}}]},
            {"name": "Road", "position": r3([0, -0.5, (ROAD_START + ROAD_END) / 2]),
             "components": [{"type": "TrackShape", "fields": {
                 "shape": "Box", "size": r3([ROAD_HALF * 2, 1.0, road_len]), "collider": "Solid", "body": "Static",
                 "material": "Ground", "color": ROAD_COLOR, "castShadows": False}}]},
            {"name": "Walls", "children": self.walls},
            {"name": "Balls", "children": self.balls},
            {"name": "Coins", "children": self.coins},
            {"name": "Winds", "children": self.winds},
            {"name": "DeathZones", "children": [
                {"name": "Down", "position": r3([0, -9, (ROAD_START + ROAD_END) / 2]),
                 "components": [
                     {"type": "TrackShape", "fields": {
                         "shape": "Box", "size": r3([120, 4, road_len + 120]), "collider": "Trigger",
                         "body": "Static", "visible": False}},
                     {"type": "DeathZone", "fields": {"zonePosition": "DOWN", "particle": "DeathZones/Down/Splash"}}],
                 "children": [{"name": "Splash", "position": [0, 2, 0], "components": [
                     {"type": "TrackParticles", "fields": {"preset": "Smoke", "color": "#FF5A5A"}}]}]},
                # Rides with the runner point just behind the plate's reach: a ball the plate has
                # passed is lost here. It spans the road only, so the baskets' balls ride past it.
                {"name": "Back", "position": r3([0, 1.0, BACK_ZONE_OFFSET]),
                 "components": [
                     {"type": "TrackShape", "fields": {
                         "shape": "Box", "size": r3([ROAD_HALF * 2 + 0.2, 2.0, 2.0]), "collider": "Trigger",
                         "body": "Kinematic", "visible": False}},
                     {"type": "FollowRunner", "fields": {"offsetZ": BACK_ZONE_OFFSET}},
                     {"type": "DeathZone", "fields": {"zonePosition": "BACK", "particle": "DeathZones/Back/Smoke"}}],
                 "children": [{"name": "Smoke", "components": [
                     {"type": "TrackParticles", "fields": {"preset": "Smoke", "color": "#C9D3E6"}}]}]},
            ]},
            {"name": "ProgressLine", "position": r3([0, 0, PROGRESS_Z]),
             "components": [
                 {"type": "TrackShape", "fields": {
                     "shape": "Box", "size": r3([ROAD_HALF * 2 + 12, 8, 1.0]), "collider": "Trigger",
                     "body": "Static", "visible": False}},
                 {"type": "ProgressTrigger"}]},
            {"name": "FinishSpeeder", "position": r3([0, 0, (SPEEDER_Z[0] + SPEEDER_Z[1]) / 2]),
             "components": [
                 {"type": "TrackShape", "fields": {
                     "shape": "Box", "size": r3([ROAD_HALF * 2 + 12, 8, SPEEDER_Z[1] - SPEEDER_Z[0]]),
                     "collider": "Trigger", "body": "Static", "visible": False}},
                 {"type": "FinishSpeeder"}]},
            {"name": "FinishLine", "position": r3([0, 0, FINISH_Z]),
             "components": [
                 {"type": "TrackShape", "fields": {
                     "shape": "Box", "size": r3([ROAD_HALF * 2 + 12, 6, 1.0]), "collider": "Trigger",
                     "body": "Static", "visible": False}},
                 {"type": "FinishLine"},
                 {"type": "FinishLineTrigger"},
                 {"type": "FinishCoinChecker", "fields": {"finishLine": "FinishLine"}}],
             "children": [
                self.chequer("Chequer", 0, 3),
                {"template": "prefabs/FinishArch", "name": "Arch"},
             ]},
        ]
        children.extend(self.extras)
        children += [
            self.kerbs(),
            self.bands(self.tone),
            {"name": "FinishNotice", "position": r3([0, 0, NOTICE_Z]), "children": [
                self.chequer("Chequer", 0, 1),
                {"template": "prefabs/FinishArch", "name": "Arch", "scale": [1, 0.8, 1]}]},
            self.decorations(self.decor_kinds),
        ]
        return {
            "name": self.name,
            "components": [{"type": "LevelInfo", "fields": {"displayName": display, "difficulty": difficulty}}],
            "children": children,
        }


# --- the levels, in playing order -----------------------------------------------------------------

def level_01(L: Level):
    # Teaches steering: every ball already lies on its own side, a few coins show the plate's path.
    z = FIRST_BALL_Z + 4
    z = L.pattern_sorted_rows(z, rows=4, gap=9.0, stagger=True)
    L.coin_line(0, z + 2, 0, z + 14, 5)
    z = L.pattern_single_side(z + 20, 3, True, gap=8.0)
    z = L.pattern_single_side(z + 6, 3, False, gap=8.0)
    L.coin_line(-1.5, z + 4, 1.5, z + 16, 5)
    z = L.pattern_sorted_rows(z + 24, rows=2, gap=10.0, stagger=True)


def level_02(L: Level):
    # Teaches carrying a ball across: a few rows where one ball lies on the wrong side.
    z = FIRST_BALL_Z + 4
    z = L.pattern_sorted_rows(z, rows=2, gap=9.0)
    z = L.pattern_mixed_row(z + 6, rows=4, gap=10.0, swap_chance=0.5)
    L.coin_line(1.5, z + 2, -1.5, z + 12, 5)
    z = L.pattern_single_side(z + 16, 2, False, gap=7.0)
    z = L.pattern_mixed_row(z + 8, rows=3, gap=10.0, swap_chance=0.6)
    L.coin_line(0, z + 2, 0, z + 12, 4)


def level_03(L: Level):
    # Teaches side walls and a first small cluster.
    z = FIRST_BALL_Z + 4
    z = L.pattern_mixed_row(z, rows=3, gap=9.0, swap_chance=0.3)
    L.side_walls(z + 2, z + 20)
    L.coin_line(0, z + 4, 0, z + 18, 6)
    z = L.pattern_cluster(z + 24, 4, spread=0.9)
    z = L.pattern_mixed_row(z + 8, rows=3, gap=9.0, swap_chance=0.5)
    L.side_walls(z, z + 14, left=False)
    z = L.pattern_single_side(z + 2, 3, True, gap=4.0)
    z = L.pattern_mixed_row(z + 8, rows=2, gap=9.0, swap_chance=0.5)


def level_04(L: Level):
    # Lanes that cross and a funnel.
    z = FIRST_BALL_Z + 3
    z = L.pattern_mixed_row(z, rows=3, gap=7.0, swap_chance=0.5)
    z = L.pattern_crossing_lanes(z + 6, 24.0, 3)
    L.coin_line(-2, z, 2, z + 10, 5)
    L.funnel(z + 12, 15.0, 1.9)
    z = L.pattern_cluster(z + 30, 5, spread=1.0)
    z = L.pattern_zigzag(z + 6, 6, gap=5.0)
    L.coin_line(0, z + 2, 0, z + 10, 4)
    z = L.pattern_mixed_row(z + 14, rows=1, gap=6.0, swap_chance=1.0)


def level_05(L: Level):
    # Wind from the left, more clusters, a bonus field before the finish.
    z = FIRST_BALL_Z + 3
    z = L.pattern_cluster(z, 5, spread=1.0)
    L.wind(z + 2, z + 16, 0.9)
    z = L.pattern_mixed_row(z + 4, rows=3, gap=5.0, swap_chance=0.5)
    L.coin_line(2, z + 2, -2, z + 12, 6)
    z = L.pattern_crossing_lanes(z + 14, 24.0, 3)
    L.side_walls(z, z + 18)
    z = L.pattern_zigzag(z + 20, 7, gap=4.0)
    z = L.pattern_cluster(z + 4, 4, spread=0.9)
    L.bonus_field(LAST_BALL_Z + 6)


def level_06(L: Level):
    # Centre columns between funnels: every ball needs a decision, with little room.
    z = FIRST_BALL_Z + 3
    z = L.pattern_centre_column(z, 5, gap=3.5)
    L.funnel(z, 15.0, 2.0)
    L.coin_line(0, z + 2, 0, z + 13, 5)
    z = L.pattern_cluster(z + 18, 6, spread=1.1)
    L.wind(z, z + 14, -0.9)
    z = L.pattern_mixed_row(z + 2, rows=3, gap=5.0, swap_chance=0.5)
    z = L.pattern_crossing_lanes(z + 8, 20.0, 3)
    z = L.pattern_centre_column(z + 4, 5, gap=3.2)
    L.coin_line(-2, z, 2, z + 8, 4)


def level_07(L: Level):
    # Long crossings under side walls, wind both ways.
    z = FIRST_BALL_Z + 3
    z = L.pattern_zigzag(z, 6, gap=3.5)
    L.side_walls(z, z + 24)
    z = L.pattern_crossing_lanes(z + 2, 22.0, 3)
    z = L.pattern_cluster(z + 4, 5, spread=1.1)
    L.wind(z, z + 12, 1.1)
    L.coin_line(0, z, 0, z + 10, 5)
    L.wind(z + 12, z + 24, -1.1)
    z = L.pattern_mixed_row(z + 12, rows=4, gap=4.5, swap_chance=0.5)
    z = L.pattern_centre_column(z + 4, 5, gap=3.0)


def level_08(L: Level):
    # Everything at once, densest of the set, with a bonus field to finish on.
    z = FIRST_BALL_Z + 3
    z = L.pattern_cluster(z, 6, spread=1.1)
    z = L.pattern_centre_column(z + 4, 4, gap=3.0)
    L.funnel(z + 2, 14.0, 2.0)
    z = L.pattern_crossing_lanes(z + 18, 20.0, 3)
    L.wind(z, z + 12, 1.1)
    z = L.pattern_zigzag(z + 2, 7, gap=3.2)
    L.side_walls(z, z + 16, right=False)
    z = L.pattern_cluster(z + 4, 5, spread=1.1)
    L.coin_line(2, z, -2, z + 10, 6)
    z = L.pattern_mixed_row(z + 10, rows=3, gap=4.5, swap_chance=0.5)
    L.bonus_field(LAST_BALL_Z + 6)


def level_test(L: Level):
    # The developer test level: one of everything, short and calm.
    z = FIRST_BALL_Z + 3
    z = L.pattern_sorted_rows(z, rows=2, gap=8.0)
    L.coin_line(0, z, 0, z + 6, 3)
    L.wind(z + 8, z + 16, 0.8)
    z = L.pattern_cluster(z + 20, 3, spread=0.8)
    L.side_walls(z, z + 10)
    L.bonus_field(LAST_BALL_Z + 6)


# name, title, difficulty, recipe, and the dressing: the band tone and what stands beside the road
# (the early levels are a park, the later ones a race course).
PARK, MIXED, RACE = ["Tree"], ["Tree", "Tree", "Cone", "Flag"], ["Cone", "Flag", "Flag"]
LEVELS = [
    ("Level_01", "First Steps", 1, level_01, 0, PARK),
    ("Level_02", "Over To You", 2, level_02, 1, PARK),
    ("Level_03", "Walls", 3, level_03, 2, MIXED),
    ("Level_04", "Crossroads", 4, level_04, 0, RACE),
    ("Level_05", "Tailwind", 5, level_05, 1, MIXED),
    ("Level_06", "Narrows", 6, level_06, 2, RACE),
    ("Level_07", "Crosswinds", 7, level_07, 1, PARK),
    ("Level_08", "Rush Hour", 8, level_08, 0, MIXED),
]
TEST_LEVEL = ("Level_Test", "Test Track", 0, level_test, 0, MIXED)


def generate() -> dict[str, str]:
    out = {}
    for i, (name, display, difficulty, recipe, tone, kinds) in enumerate(LEVELS + [TEST_LEVEL]):
        probe = Level(name, seed=1000 + i)
        recipe(probe)
        last = max(b["position"][2] for b in probe.balls)
        stretch = 1.0 if recipe is level_test else (LAST_BALL_Z - FIRST_BALL_Z) / (last - FIRST_BALL_Z)
        level = Level(name, seed=1000 + i, stretch=stretch)
        recipe(level)
        if any(b["position"][2] > LAST_BALL_Z + 0.01 for b in level.balls):
            raise SystemExit(f"{name}: a ball lies beyond z = {LAST_BALL_Z}; shorten the recipe")
        level.dress(BAND_TONES[tone], kinds)
        doc = level.build(display, difficulty)
        out[f"{name}.json"] = json.dumps(doc, indent=1) + "\n"
    return out


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(Path(__file__).resolve().parents[2] / "content" / "levels"))
    ap.add_argument("--check", action="store_true", help="fail when the committed files are stale")
    args = ap.parse_args()
    out_dir = Path(args.out)
    files = generate()
    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
    import contentgen  # tools/contentgen.py

    status = contentgen.write_or_check(files, out_dir, args.check, "level", "tools/levelgen/levelgen.py")
    if not args.check:
        print(f"wrote {len(files)} files to {out_dir}")
    return status


if __name__ == "__main__":
    sys.exit(main())
