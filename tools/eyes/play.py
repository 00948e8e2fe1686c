#!/usr/bin/env python3
"""A player that only looks at the screen and moves one finger.

It plays the game running in a window on an X display the way a first-time
player would after reading "How to play": press, drag to steer the plate
under the nearest ball ahead, then carry that ball towards the side whose
gutter has its colour. Between looks it waits about a quarter of a second.
It reads nothing but screenshots (xwd) and acts only through xdotool.

Usage: start the game in a window on an X display, then start the player on it:
    Xvfb :77 -screen 0 720x1280x24 &
    DISPLAY=:77 build/release/app/plate-runner --data-dir "$(mktemp -d)" &
    python3 tools/eyes/play.py --display :77 --shots /tmp/shots --minutes 4 --stop-after-levels 1
Options:
    --stop-after-levels N   stop after N "Level complete!" dialogs
    --wrong                 carry every ball to the other side (to see a miss and the failed dialog)
    --shots DIR             where the pictures worth seeing go (runner, misses, dialogs, cannon)
    --verbose               log every look (plate, road edges, the ball chosen) and a picture every 4 s
What it answers by looking: the terms message box (its left button), green buttons, the
"later" button of the rating dialog, TRY AGAIN, the "AD" offer (it takes "No, thanks"), GRIND,
full-screen adverts (their close button), and the cannon's "Tap to start firing, then drag to
aim!" (a tap on the castle, then a held finger swept across it).
Needs: xwd, xdotool, ImageMagick's convert (for the saved PNGs), Python 3.
"""

import argparse
import os
import struct
import subprocess
import sys
import time

STEP = 3  # look at every third pixel in both directions: balls are 10-30 px wide


def log(*args):
    print(time.strftime("%H:%M:%S"), *args, flush=True)


class Screen:
    """One look at the whole X screen."""

    def __init__(self, display, raw=None):
        if raw is None:
            raw = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                                 capture_output=True, check=True).stdout
        head = struct.unpack(">25I", raw[:100])
        header_size, width, height = head[0], head[4], head[5]
        self.bpl, self.bpp, ncolors = head[12], head[11] // 8, head[19]
        self.w, self.h = width, height
        self.data = raw[header_size + ncolors * 12:]
        self.raw = raw

    def px(self, x, y):
        o = y * self.bpl + x * self.bpp
        d = self.data
        return d[o + 2], d[o + 1], d[o]

    def window_box(self):
        """The game's picture: the bounding box of everything that is not black."""
        xs, ys = [], []
        for y in range(0, self.h, 8):
            for x in range(0, self.w, 8):
                r, g, b = self.px(x, y)
                if r + g + b > 30:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 8, max(ys) + 8


def classify(r, g, b):
    if b > 215 and r < 115 and 120 < g < 185:
        return "B"  # blue ball
    if r > 215 and 135 < g < 222 and b < 95:
        return "O"  # orange ball
    if r > 170 and g < 105 and b < 105:
        return "P"  # the red plate
    if r > 230 and 80 < g < 135 and 105 < b < 155:
        return "K"  # pink kerb stripe
    if r > 240 and 105 < g < 140 and 70 < b < 105:
        return "T"  # orange-red button (try again)
    if 160 < r < 180 and 172 < g < 190 and 190 < b < 210:
        return "L"  # grey-blue "later" button
    if 30 < r < 55 and 15 < g < 35 and 60 < b < 95:
        return "A"  # the full-screen advert's purple
    if 105 < r < 125 and 115 < g < 135 and 140 < b < 160:
        return "H"  # the grey hint pill over the cannon
    if 130 < r < 215 and 60 < g < 125 and 40 < b < 90 and r - g > 55:
        return "C"  # the castle's bricks
    if g > 170 and r < 130 and b < 140:
        return "G"  # green button
    if 45 < r < 75 and 45 < g < 72 and 42 < b < 70 and abs(r - b) < 12:
        return "D"  # dark message box
    return None


_KINDS = {}  # colour (as B, G, R bytes) -> kind, filled as colours are met


def components(cells):
    """Groups of touching grid cells: list of (kind, count, cx, cy, x0, y0, x1, y1)."""
    seen = set()
    out = []
    for key, kind in cells.items():
        if key in seen:
            continue
        stack = [key]
        seen.add(key)
        pts = []
        while stack:
            cx, cy = stack.pop()
            pts.append((cx, cy))
            for dx, dy in ((STEP, 0), (-STEP, 0), (0, STEP), (0, -STEP)):
                n = (cx + dx, cy + dy)
                if n not in seen and cells.get(n) == kind:
                    seen.add(n)
                    stack.append(n)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        out.append((kind, len(pts), sum(xs) / len(xs), sum(ys) / len(ys),
                    min(xs), min(ys), max(xs), max(ys)))
    return out


def fit_line(points, tries=3):
    """x = a + b*y through the points, least squares, dropping the far-off ones."""
    line = _fit(points)
    for _ in range(tries):
        if line is None:
            return None
        keep = [p for p in points if abs(p[0] - line[0] - line[1] * p[1]) < 8]
        if len(keep) == len(points):
            break
        points = keep
        line = _fit(points)
    return line


def _fit(points):
    n = len(points)
    if n < 4:
        return None
    sy = sum(p[1] for p in points)
    sx = sum(p[0] for p in points)
    syy = sum(p[1] * p[1] for p in points)
    sxy = sum(p[0] * p[1] for p in points)
    den = n * syy - sy * sy
    if abs(den) < 1e-6:
        return None
    b = (n * sxy - sx * sy) / den
    a = (sx - b * sy) / n
    return a, b


class Look:
    """What a player picks out of one screenshot."""

    def __init__(self, screen, box):
        self.screen = screen
        x0, y0, x1, y1 = box
        self.box = box
        cells = {}
        kerb_l, kerb_r = [], []
        mid = (x0 + x1) / 2
        data, bpl, bpp = screen.data, screen.bpl, screen.bpp
        cache = _KINDS
        for y in range(y0, y1, STEP):
            row = y * bpl
            for x in range(x0, x1, STEP):
                o = row + x * bpp
                key = data[o:o + 3]
                k = cache.get(key, 0)
                if k == 0:
                    k = cache[key] = classify(key[2], key[1], key[0])
                if k is None:
                    continue
                cells[(x, y)] = k
                if k == "K" and y > y0 + 0.2 * (y1 - y0):
                    (kerb_l if x < mid else kerb_r).append((x, y))
        self.comps = components(cells)
        self.kinds = {}
        for c in self.comps:
            self.kinds.setdefault(c[0], []).append(c)
        # the road's edges: innermost kerb pixels per row, one line per side
        self.left = fit_line(self._inner(kerb_l, max))
        self.right = fit_line(self._inner(kerb_r, min))

    @staticmethod
    def _inner(pts, pick):
        rows = {}
        for x, y in pts:
            rows[y] = pick(rows[y], x) if y in rows else x
        return [(x, y) for y, x in rows.items()]

    def edges_at(self, y):
        if not self.left or not self.right:
            return None
        return self.left[0] + self.left[1] * y, self.right[0] + self.right[1] * y

    def big(self, kind, min_cells):
        return sorted((c for c in self.kinds.get(kind, []) if c[1] >= min_cells),
                      key=lambda c: -c[1])

    def plate(self):
        """The plate: the biggest red shape in the lower half, with the red bits beside it.

        Returns (cx, cy, x0, y0, x1, y1)."""
        if hasattr(self, "_plate"):
            return self._plate
        _, y0, _, y1 = self.box
        reds = [c for c in self.kinds.get("P", []) if c[3] > y0 + 0.3 * (y1 - y0) and c[1] >= 3]
        self._plate = None
        if reds:
            best = max(reds, key=lambda c: c[1])
            if best[1] >= 12:
                part = [c for c in reds if abs(c[3] - best[3]) < 40 and abs(c[2] - best[2]) < 150]
                bx0 = min(c[4] for c in part)
                bx1 = max(c[6] for c in part)
                by0 = min(c[5] for c in part)
                by1 = max(c[7] for c in part)
                self._plate = ((bx0 + bx1) / 2, (by0 + by1) / 2, bx0, by0, bx1, by1)
        return self._plate

    def balls(self):
        out = []
        for kind in ("B", "O"):
            for c in self.kinds.get(kind, []):
                if c[1] < 2 or c[3] < self.box[1] + 0.21 * (self.box[3] - self.box[1]):
                    continue  # too far ahead to matter yet, and the HUD's coloured rounds sit there
                e = self.edges_at(c[3])
                if e and not (e[0] + 2 < c[2] < e[1] - 2):
                    continue  # already in a gutter, or beside the road
                out.append((kind, c[2], c[3], c[1]))
        return out


class Finger:
    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)
        self.down = False
        self.x = self.y = 0

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def tap(self, x, y):
        self.release()
        self.xdo("mousemove", int(x), int(y), "mousedown", 1)
        time.sleep(0.08)
        self.xdo("mouseup", 1)

    def press(self, x, y):
        self.xdo("mousemove", int(x), int(y), "mousedown", 1)
        self.down, self.x, self.y = True, x, y

    def move(self, x, y):
        self.xdo("mousemove", int(x), int(y))
        self.x, self.y = x, y

    def slide(self, dx, steps=3):
        self.glide(self.x + dx, self.y, steps)

    def glide(self, x, y, steps=5):
        sx, sy = self.x, self.y
        for i in range(1, steps + 1):
            self.move(sx + (x - sx) * i / steps, sy + (y - sy) * i / steps)
            time.sleep(0.015)

    def release(self):
        if self.down:
            self.xdo("mouseup", 1)
            self.down = False


class Player:
    def __init__(self, args):
        self.args = args
        self.finger = Finger(args.display)
        self.shots = args.shots
        os.makedirs(self.shots, exist_ok=True)
        self.shot_no = 0
        self.target = None  # (kind, x, y) of the ball being carried
        self.carry = False
        self.pushed = 0
        self.red_lives = None
        self.failed = 0
        self.firing = False
        self.levels_done = 0
        self.last_state = None
        self.state_since = time.time()
        self.taken = set()

    def save(self, name, screen=None):
        self.shot_no += 1
        path = os.path.join(self.shots, "%03d_%s.png" % (self.shot_no, name))
        if screen is not None:
            # write the look as it is and let ImageMagick make the PNG while the game goes on
            raw = path[:-4] + ".xwd"
            with open(raw, "wb") as f:
                f.write(screen.raw)
            subprocess.Popen(["sh", "-c", 'convert "xwd:$0" "$1" && rm "$0"', raw, path])
        else:
            subprocess.run(["import", "-display", self.args.display, "-window", "root", path],
                           check=True)
        log("shot", path)
        return path

    def once(self, name, screen):
        if name not in self.taken:
            self.taken.add(name)
            self.save(name, screen)

    def run(self):
        end = time.time() + self.args.minutes * 60
        while time.time() < end:
            t0 = time.time()
            screen = Screen(self.args.display)
            box = screen.window_box()
            if box is None:
                time.sleep(0.5)
                continue
            look = Look(screen, box)
            state = self.step(screen, look)
            if self.args.verbose and time.time() - t0 > 0.6:
                log("slow look: %.2f s" % (time.time() - t0))
            if state != self.last_state:
                log("state", state)
                self.last_state = state
                self.state_since = time.time()
            if self.args.stop_after_levels and self.levels_done >= self.args.stop_after_levels:
                break
            # a look and a thought take about a quarter of a second; wait out the rest
            time.sleep(max(0.02, 0.25 - (time.time() - t0)))
        self.finger.release()
        log("levels completed %d, failed tries %d" % (self.levels_done, self.failed))

    def step(self, screen, look):
        # a message box is one flat dark rectangle; a dimmed scene has dark patches too
        dark = [d for d in look.big("D", 400)
                if all(classify(*screen.px(int(x), int(y))) == "D"
                       for x in (d[4] + 2, d[6] - 2) for y in (d[5] + 2, d[7] - 2))]
        if dark:
            # a message box: its first (left) button says OK
            d = dark[0]
            self.once("terms", screen)
            self.finger.tap(d[4] + (d[6] - d[4]) * 0.29, d[5] + (d[7] - d[5]) * 0.74)
            time.sleep(1.0)
            return "message box"
        plate = look.plate()
        green = sorted(look.big("G", 600) + look.big("T", 600), key=lambda c: -c[1])
        if green and (plate is None or green[0][1] > 1500):
            g = green[0]
            self.finger.release()
            self.target, self.carry = None, False
            gx0, gy0, gx1, gy1 = g[4], g[5], g[6], g[7]
            label = screen.px(int(gx0 + 0.15 * (gx1 - gx0)), int(g[3]))
            if g[0] == "G" and min(label) > 235:
                # a green offer with a white "AD" tag: the plain way on is the text below it
                self.levels_done += 1
                log("level completed")
                self.save("level_complete", screen)
                self.finger.tap(g[2], gy1 + 0.65 * (gy1 - gy0))
                time.sleep(1.5)
                return "no thanks"
            if g[0] == "T":
                self.failed += 1
                log("level failed (%d so far)" % self.failed)
                self.save("failed", screen)
            else:
                self.save("button", screen)
            self.finger.tap(g[2], g[3])
            time.sleep(1.5)
            return "button"
        later = look.big("L", 150)
        if plate is None and later:
            self.save("asked", screen)
            self.finger.tap(later[0][2], later[0][3])
            time.sleep(1.0)
            return "later"
        if plate is not None and look.edges_at(plate[1]):
            return self.steer(screen, look, plate)
        self.unknown(screen, look)
        return "other"

    def unknown(self, screen, look):
        x0, y0, x1, y1 = look.box
        w, h = x1 - x0, y1 - y0
        if look.big("A", 3000):
            # a full-screen advert: wait for its close button in the top right corner
            self.finger.release()
            self.once("advert", screen)
            pts = [(x, y) for y in range(int(y0), int(y0 + 0.2 * h), 3)
                   for x in range(int(x0 + 0.6 * w), int(x1), 3) if min(screen.px(x, y)) > 225]
            if len(pts) > 20:
                self.finger.tap(sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))
                time.sleep(1.0)
            return
        hint = [c for c in look.big("H", 300) if c[3] > y0 + 0.5 * h]
        castle = look.big("C", 20)
        if hint or (self.firing and castle):
            self.cannon(screen, look, castle)
            return
        if self.firing:
            self.finger.release()
            self.firing = False
        pink = [c for c in look.big("K", 600) if c[3] > y0 + 0.6 * (y1 - y0)]
        if pink:
            # a big pink button at the bottom ("GRIND")
            self.finger.release()
            self.save("grinder", screen)
            self.finger.tap(pink[0][2], pink[0][3])
            time.sleep(1.0)
            return
        if time.time() - self.state_since > 4 and self.last_state == "other":
            self.save("other", screen)
            self.state_since = time.time()

    def cannon(self, screen, look, castle):
        """"Tap to start firing, then drag to aim!": tap, then keep the aim on the castle."""
        x0, y0, x1, y1 = look.box
        h = y1 - y0
        if not castle:
            return
        c = castle[0]
        if not self.firing:
            self.save("cannon", screen)
            self.finger.tap(c[2], c[3])
            time.sleep(0.3)
            self.finger.press(c[2], y0 + 0.6 * h)
            self.firing = True
            self.fire_start = time.time()
            self.aim = 0
            return
        # sweep the aim a little across the castle's body, as a player correcting the shots
        self.aim += 1
        t = time.time() - self.fire_start
        if 1.5 < t < 2.5:
            self.once("cannon_firing", screen)
        offset = ((self.aim % 6) - 2.5) * 6
        self.finger.glide(self.finger.x + offset, self.finger.y + (3 if self.aim % 4 < 2 else -3))

    def lives_watch(self, screen, look):
        """The five life icons top left: fewer red ones means a ball just went wrong."""
        x0, y0, x1, y1 = look.box
        red = 0
        for y in range(int(y0 + 0.08 * (y1 - y0)), int(y0 + 0.11 * (y1 - y0)), 2):
            for x in range(int(x0 + 0.02 * (x1 - x0)), int(x0 + 0.24 * (x1 - x0)), 2):
                r, g, b = screen.px(x, y)
                if r > 200 and g < 120 and b < 140:
                    red += 1
        if self.red_lives is not None and red < 0.85 * self.red_lives:
            self.save("miss", screen)
        self.red_lives = red

    def steer(self, screen, look, plate):
        self.lives_watch(screen, look)
        x0, y0, x1, y1 = look.box
        h = y1 - y0
        px, py, top, bottom = plate[0], plate[1], plate[3], plate[5]
        plate_w = plate[4] - plate[2]
        le, re = look.edges_at(py)
        width = re - le
        home = y0 + 0.8 * h
        if not self.finger.down:
            self.finger.press((x0 + x1) / 2, y0 + 0.85 * h)
        ahead = [b for b in look.balls() if b[2] < bottom + 4]
        if self.target is not None:
            # follow the ball we chose: the one nearest where it was
            if self.carry:
                # a carried ball rides in the hollow: only a ball there is still ours
                near = [b for b in ahead if b[0] == self.target[0] and
                        abs(b[1] - px) < 0.7 * plate_w and abs(b[2] - py) < 0.6 * plate_w]
            else:
                near = [b for b in ahead if b[0] == self.target[0] and
                        abs(b[1] - self.target[1]) < 45 and abs(b[2] - self.target[2]) < 80]
            if near:
                self.target = min(near, key=lambda b: abs(b[1] - self.target[1]) +
                                  abs(b[2] - self.target[2]))
            else:
                if self.carry:
                    self.pushed += 1
                self.target, self.carry = None, False
        if self.target is None and ahead:
            # the nearest ball ahead: the lowest on screen, then the one nearest the plate
            lowest = max(b[2] for b in ahead)
            row = [b for b in ahead if b[2] > lowest - 15]
            self.target = min(row, key=lambda b: abs(self._lateral(look, b, plate) - px))
            self.carry = False
            self.once("runner", screen)
        goal_y = home
        if self.target is not None:
            b = self.target
            bx = self._lateral(look, b, plate)
            side_left = (b[0] == "B") != self.args.wrong
            if b[2] > top - 14 and abs(bx - px) < 0.4 * plate_w:
                self.carry = True  # it is in the plate's hollow: take it to its side
            if self.carry:
                goal = (le - 0.12 * width) if side_left else (re + 0.12 * width)
                goal_y = py - 8  # keep leaning forward so the ball stays against the face
            else:
                goal = bx
                if abs(bx - px) < 0.25 * plate_w:
                    goal_y = b[2] + (bottom - top) * 0.8  # go and meet it
                elif b[2] > top - 0.08 * h:
                    # about to slip past the plate: drop back fast to get in front of it again
                    goal_y = y0 + 0.86 * h
                else:
                    goal_y = min(home, py + 40)  # hang back while lining up
        else:
            goal = (le + re) / 2
        if self.args.verbose:
            log("plate %.0f,%.0f edges %.0f-%.0f target %s carry %s goal %.0f,%.0f" %
                (px, py, le, re, self.target and "%s %.0f,%.0f" % self.target[:3], self.carry,
                 goal, goal_y))
            if time.time() - getattr(self, "_vshot", 0) > 4:
                self._vshot = time.time()
                self.save("debug", screen)
        goal_y = max(goal_y, y0 + 0.55 * h)  # never so far up that the next balls are out of sight
        # the finger moves the plate by as much as it moves, across and along the road
        # sideways with a ball in the hollow, a flick leaves the ball behind: carry it steadily
        limit = 0.22 * width if self.carry else 0.35 * width
        dx = max(-limit, min(limit, 0.65 * (goal - px)))
        dy = max(-0.1 * h, min(0.12 * h, 0.6 * (goal_y - py)))
        if abs(dx) > 2 or abs(dy) > 4:
            nx, ny = self.finger.x + dx, self.finger.y + dy
            if not (x0 + 10 < nx < x1 - 10 and y0 + 0.4 * h < ny < y1 - 90):
                # out of room: lift the finger and put it down again further in
                self.finger.release()
                self.finger.press(x1 - 0.25 * (x1 - x0) if dx < 0 else x0 + 0.25 * (x1 - x0),
                                  y0 + 0.75 * h)
                nx, ny = self.finger.x + dx, self.finger.y + dy
            self.finger.glide(nx, ny)
        return "runner"

    @staticmethod
    def _lateral(look, ball, plate):
        """Where the plate must be for the ball: its place across the road, at the plate's depth."""
        e = look.edges_at(ball[2])
        pe = look.edges_at(plate[1])
        u = (ball[1] - e[0]) / max(1.0, e[1] - e[0])
        return pe[0] + u * (pe[1] - pe[0])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--display", default=os.environ.get("DISPLAY", ":77"))
    ap.add_argument("--shots", default="/tmp/eyes_shots")
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--stop-after-levels", type=int, default=0)
    ap.add_argument("--wrong", action="store_true")
    ap.add_argument("--verbose", action="store_true")
    Player(ap.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
