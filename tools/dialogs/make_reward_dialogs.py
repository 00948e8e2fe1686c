#!/usr/bin/env python3
"""Writes the level-completed and shop dialog templates (content/resources/Dialogs/).

The two dialogs are large, regular trees (fifteen skin entries, two pages, two phases); laying
them out here keeps the positions consistent and the references right. Run from the repository
root after changing the layout:

    python3 tools/dialogs/make_reward_dialogs.py [--check]
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import contentgen  # noqa: E402  (tools/contentgen.py)

OUT = os.path.join(ROOT, "content", "resources", "Dialogs")

PANEL = {"texture": "ui/panel_rounded", "border": [64, 64, 64, 64]}
CIRCLE = {"texture": "ui/circle"}
BLUE, GREEN, GOLD, INK, GREY = "#3D8BFF", "#56CC62", "#FFC42E", "#3A3E5C", "#A9B4C8"
SHEET = "#DCEBFF"
SHADOW = {"effect": "Shadow", "effectColor": [0, 0, 0, 0.25], "effectDistance": [0, -5]}


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax or amin),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(color, sprite=PANEL, border_scale=0.7, raycast=False, **extra):
    f = {"color": color, "sprite": sprite, "raycastTarget": raycast}
    if sprite is PANEL:
        f.update({"type": "Sliced", "borderScale": border_scale})
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size, color=INK, shadow=False, **extra):
    f = {"text": value, "fontSize": size, "color": color, "raycastTarget": False}
    if shadow:
        f.update(SHADOW)
    f.update(extra)
    return {"type": "Text", "fields": f}


def button(component, operation, target=".", arg=None):
    """The two components of a pressable element: the HalvioButtonEventTrigger that runs the action
    when a press is released inside the button, then the HalvioButton that gives the press its
    feel (shrinks while held, ignores the input lock and drags out). Returns a list to splice in."""
    op = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        op["arg"] = arg
    return [{"type": "HalvioButtonEventTrigger", "fields": {"entries": [{"event": "Up", "operations": [op]}]}},
            {"type": "HalvioButton"}]


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def label(name, value, size, color="#FFFFFF", shadow=True):
    return node(name, [full(), text(value, size, color, shadow)])


def big_button(name, pos, size, color, caption, component, operation, extra_children=None, active=True):
    kids = [label("Label", caption, 72)] + (extra_children or [])
    return node(name, [rect(pos, size), image(color, raycast=True)] + button(component, operation), kids, active)


# [SECTION] Level completed

def level_completed():
    lc = "LevelCompletedDialog"
    coins_panel = node("CoinsUpperPanel", [rect((0, -120), (420, 120), (0.5, 1)), image("#FFFFFF", border_scale=0.5)], [
        node("Coin", [rect((-150, 0), (84, 84)), image(GOLD, CIRCLE)]),
        node("CoinsUpperValue", [rect((40, 0), (280, 100)), text("0", 64, INK)]),
    ])

    phase1 = node("Phase1", [full()], [
        node("Title", [rect((0, 330), (900, 160)), text("Level complete!", 96, "#FFFFFF", True)]),
        node("CoinsRow", [rect((0, 110), (700, 220)), image("#FFFFFF")], [
            node("Coin", [rect((-180, 0), (130, 130)), image(GOLD, CIRCLE)]),
            node("CoinsEarned", [rect((70, 0), (380, 160)), text("+0", 110, "#FFB020", True)]),
        ]),
        big_button("DoubleCoins", (0, -200), (640, 200), GREEN, "", lc, "DoubleCoinsAdClicked", [
            node("AdBadge", [rect((-220, 0), (140, 90)), image("#FFFFFF", border_scale=0.4)], [
                node("Text", [full(), text("AD", 52, GREEN)])]),
            node("Coin", [rect((-40, 0), (84, 84)), image(GOLD, CIRCLE)]),
            node("Amount", [rect((130, 0), (260, 120)), text("0", 84, "#FFFFFF", True)]),
            node("Times", [rect((0, 130), (300, 70)), text("x3 coins", 50, "#FFFFFF", True)]),
        ]),
        node("NoThanks", [rect((0, -430), (520, 120)), image("#FFFFFF", raycast=True, border_scale=0.5)] +
                         button(lc, "CompletePhase1"), [
            node("Label", [full(), text("No, thanks", 60, INK)]),
        ]),
    ])
    # The image is the touch area; its colour is see-through so only the label shows.
    phase1["children"][3]["components"][1]["fields"]["color"] = [1, 1, 1, 0]

    smokes = node("GiftSmokes", [rect((0, 0), (10, 10))], [
        node("Puff%d" % i, [rect((x, y), (s, s)), image([1, 1, 1, 0.55], CIRCLE)])
        for i, (x, y, s) in enumerate([(-170, -40, 90), (170, -30, 80), (-120, 90, 70), (130, 100, 66), (0, -110, 96)])
    ], active=False)
    gift_icon = node("GiftIcon", [rect((0, 90), (220, 220))], [
        node("Box", [rect((0, -20), (200, 160)), image("#FF5C8A", border_scale=0.35)]),
        node("Lid", [rect((0, 70), (230, 60)), image("#FF7FA3", border_scale=0.3)]),
        node("RibbonV", [rect((0, 0), (40, 220)), image(GOLD, border_scale=0.2)]),
        node("RibbonH", [rect((0, 70), (230, 26)), image(GOLD, border_scale=0.2)]),
    ])
    progress = node("GiftProgress", [rect((0, 0), (900, 620)), image("#FFFFFF")], [
        node("Title", [rect((0, 250), (800, 100)), text("New skin", 72, BLUE)]),
        smokes,
        gift_icon,
        node("Slider", [rect((0, -80), (700, 56)), image("#E3E8F2", border_scale=0.3),
                        {"type": "Slider", "fields": {"fillRect": "Phase2/GiftProgress/Slider/Fill", "interactable": False}}], [
            node("Fill", [full(), image(GREEN, border_scale=0.3)]),
        ]),
        node("Percent", [rect((0, -170), (400, 110)), text("0%", 84, INK)]),
        node("SkinUnlocked", [rect((0, -262), (800, 70)), text("Skin unlocked!", 60, "#FF5C8A")], active=False),
    ])
    preview = node("GiftPreview", [rect((0, 0), (900, 620)), image("#FFFFFF")], [
        node("Title", [rect((0, 250), (800, 100)), text("New skin!", 80, BLUE)]),
        node("Frame", [rect((0, -10), (380, 380)), image(GOLD, CIRCLE)], [
            node("Icon", [rect((0, 0), (330, 330)), image("#FFFFFF", CIRCLE)]),
        ]),
        node("Hint", [rect((0, -250), (800, 80)), text("Now on your plate", 54, INK)]),
    ], active=False)
    phase2 = node("Phase2", [full()], [
        node("Title", [rect((0, 420), (900, 150)), text("Great job!", 96, "#FFFFFF", True)]),
        node("Center", [rect((0, -20), (10, 10))], [progress, preview]),
        big_button("Continue", (0, -470), (560, 170), GREEN, "CONTINUE", lc, "ContinuePhase2Clicked"),
        big_button("Collect", (0, -470), (560, 170), GOLD, "COLLECT", lc, "CollectGiftClicked", active=False),
    ], active=False)
    # Paths below are relative to the dialog's root.
    progress_path = "Phase2/Center/GiftProgress"
    preview_path = "Phase2/Center/GiftPreview"
    progress["children"][3]["components"][2]["fields"]["fillRect"] = progress_path + "/Slider/Fill"

    fields = {
        "newSkinProgressValueText": progress_path + "/Percent",
        "newSkinProgressSlider": progress_path + "/Slider",
        "skinUnlockedWrapper1": progress_path + "/SkinUnlocked",
        "coinsEarnedText": "Phase1/CoinsRow/CoinsEarned",
        "uICoinsAnimation": "CoinsBurst",
        "animatedElements1": ["Phase1/Title", "Phase1/CoinsRow", "Phase1/DoubleCoins", "Phase1/NoThanks"],
        "animatedElements2": ["Phase2/Title", "Phase2/Center", "Phase2/Continue"],
        "coinsAnimationTarget": "CoinsUpperPanel/Coin",
        "buttonPhase1": "Phase1/NoThanks",
        "buttonPhase2": "Phase2/Continue",
        "wrapperPhase1": "Phase1",
        "wrapperPhase2": "Phase2",
        "coinsUpperPanel": "CoinsUpperPanel",
        "coinsUpperValue": "CoinsUpperPanel/CoinsUpperValue",
        "giftProgressWrapper": progress_path,
        "giftPreview": preview_path,
        "giftPreviewIcon": preview_path + "/Frame/Icon",
        "buttonCollectGift": "Phase2/Collect",
        "giftSmokes": progress_path + "/GiftSmokes",
        "giftIcon": progress_path + "/GiftIcon",
        "buttonAdCoinsAmount": "Phase1/DoubleCoins/Amount",
        "doubleCoinsButton": "Phase1/DoubleCoins",
        "noThanksButton": "Phase1/NoThanks",
        "noThanksButtonText": "Phase1/NoThanks/Label",
        "noThanksHalvioButton": "Phase1/NoThanks",
    }
    return node(lc, [full(), {"type": "CanvasGroup"}, {"type": lc, "fields": fields}],
                [phase1, phase2, coins_panel, {"template": "prefabs/UICoinsAnimation", "name": "CoinsBurst"}])


# [SECTION] Shop

NORMAL = list(range(0, 9))
EPIC = list(range(9, 15))
ENTRY = 250  # UI units per grid cell


def skin_entry(skin, col, row, page_path):
    name = "Skin_%d" % skin
    path = page_path + "/Grid/" + name
    x = (col - 1) * ENTRY
    y = 250 - row * ENTRY
    entry = node(name, [
        rect((x, y), (220, 220)),
        image("#FFFFFF", raycast=True, border_scale=0.45),
        {"type": "ShopSkinButton", "fields": {
            "iconWrapper": "%s/Scale/IconWrapper" % path,
            "icon": "%s/Scale/IconWrapper/Icon" % path,
            "selectedFrame": "%s/Scale/Selected" % path,
            "rollFrame": "%s/Scale/Roll" % path,
            "padlock": "%s/Scale/Padlock" % path,
        }},
        {"type": "ShopEntryButton", "fields": {"gobToScale": "%s/Scale" % path, "skinButton": path}},
    ], [
        node("Scale", [full()], [
            node("Back", [full(), image("#EEF2F8", border_scale=0.45)]),
            node("IconWrapper", [full()], [
                node("Icon", [rect((0, 0), (170, 170)), image("#FFFFFF", CIRCLE)]),
            ]),
            node("Padlock", [rect((0, 0), (170, 170)), image("#DDE3EE", CIRCLE)], [
                node("Body", [rect((0, -18), (96, 78)), image(GREY, border_scale=0.25)]),
                node("Shackle", [rect((0, 36), (70, 70)), image(GREY, CIRCLE)], [
                    node("Hole", [rect((0, 0), (40, 40)), image("#EEF2F8", CIRCLE)])]),
                node("Question", [rect((0, -18), (60, 70)), text("?", 56, "#FFFFFF")]),
            ], active=False),
            node("Selected", [rect((0, 0), (20, 20), (0, 0), (1, 1)), image(GREEN, border_scale=0.45, fillCenter=False)],
                 active=False),
            node("Roll", [rect((0, 0), (28, 28), (0, 0), (1, 1)), image(GOLD, border_scale=0.45, fillCenter=False)],
                 active=False),
        ]),
    ])
    return entry, path


def page(name, skins, price_text):
    page_path = "Pages/Content/" + name
    entries, paths = [], []
    for i, skin in enumerate(skins):
        e, p = skin_entry(skin, i % 3, i // 3, page_path)
        entries.append(e)
        paths.append(p)
    return node(name, [rect((0, 0), (0, 0), (0, 0), (1, 1))], [
        node("Grid", [rect((0, -40), (760, 760))], entries),
        node("Caption", [rect((0, 380), (700, 60)), text(price_text, 44, GREY)]),
    ]), paths


def tab(name, x, page_index, caption):
    return node(name, [rect((x, 0), (300, 100)), image("#C9D2E3", raycast=True, border_scale=0.4),
                       {"type": "ShopHeaderButton", "fields": {"border": "Card/Tabs/%s" % name,
                                                                "inner": "Card/Tabs/%s/Inner" % name}}] +
                button("PagingScrollView", "GoToPage", target="Pages", arg=page_index), [
        node("Inner", [rect((0, 0), (-12, -12), (0, 0), (1, 1)), image("#FFFFFF", border_scale=0.36)]),
        node("Label", [full(), text(caption, 48, INK)]),
    ])


def shop():
    sd = "ShopDialog"
    normal, normal_paths = page("Normal", NORMAL, "9 skins - a roll costs 1000")
    epic, epic_paths = page("Epic", EPIC, "6 moving skins - a roll costs 5000")
    pages = node("Pages", [
        rect((0, -250), (1000, 860)),
        image([1, 1, 1, 0.001], raycast=True),
        {"type": "RectMask2D"},
        {"type": "PagingScrollView", "fields": {"content": "Pages/Content"}},
    ], [node("Content", [rect((0, 0), (0, 0), (0, 0), (0, 1))], [normal, epic])])

    buy_active = node("Active", [full(), image(GREEN, border_scale=0.7)], [
        node("Coin", [rect((-150, 0), (80, 80)), image(GOLD, CIRCLE)]),
        node("Price", [rect((40, 0), (280, 120)), text("1000", 72, "#FFFFFF", True)]),
    ])
    buy_inactive = node("Inactive", [full(), image(GREY, border_scale=0.7)], [
        node("Coin", [rect((-150, 0), (80, 80)), image([1.0, 0.77, 0.18, 0.6], CIRCLE)]),
        node("Price", [rect((40, 0), (280, 120)), text("1000", 72, "#EEF2F8")]),
    ], active=False)
    buy = node("Buy", [rect((-200, -770), (420, 160)), image([1, 1, 1, 0], raycast=True)] +
               button(sd, "UnlockSkinClicked") +
               [{"type": "ColorButton", "fields": {"wrapperActive": "Buy/Active", "wrapperInactive": "Buy/Inactive",
                                                          "texts": ["Buy/Active/Price", "Buy/Inactive/Price"]}}],
               [buy_active, buy_inactive])
    advert = node("Advert", [rect((230, -770), (400, 160)), image(BLUE, raycast=True)] + button(sd, "UnlockRandomAd"), [
        node("Badge", [rect((-120, 0), (110, 76)), image("#FFFFFF", border_scale=0.35)], [
            node("Text", [full(), text("AD", 44, BLUE)])]),
        node("Label", [rect((60, 0), (240, 120)), text("FREE", 64, "#FFFFFF", True)]),
    ])
    card = node("Card", [rect((0, -230), (1040, 1300)), image("#FFFFFF", border_scale=0.9, raycast=True)], [
        node("Title", [rect((0, 560), (700, 110)), text("Normal", 84, BLUE)]),
        node("Tabs", [rect((0, 440), (700, 110))], [tab("NormalTab", -170, 0, "Normal"), tab("EpicTab", 170, 1, "Epic")]),
    ])
    top = node("TopBar", [rect((0, -110), (1000, 140), (0.5, 1))], [
        node("Coins", [rect((-260, 0), (380, 120)), image("#FFFFFF", border_scale=0.5)], [
            node("Coin", [rect((-130, 0), (80, 80)), image(GOLD, CIRCLE)]),
            node("Value", [rect((40, 0), (260, 100)), text("0", 60, "#FFFFFF", False, effect="Outline",
                                                           effectColor=[0.23, 0.24, 0.36, 1], effectDistance=[3, -3])]),
        ]),
        node("Close", [rect((400, 0), (130, 130)), image("#FF5C6C", CIRCLE, raycast=True)] + button(sd, "ContinueClicked"), [
            node("Label", [full(), text("X", 70, "#FFFFFF", True)])]),
    ])
    all_paths = normal_paths + epic_paths
    fields = {
        "buttonsPlate": all_paths,
        "buttonsPlateNormal": normal_paths,
        "buttonsPlateEpic": epic_paths,
        "allButtons": all_paths,
        "title": "Card/Title",
        "pageScroll": "Pages",
        "unlockButton": "Buy",
        "unlockButtonBase": "Buy",
        "unlockButtonColor": "Buy",
        "coinsText": "TopBar/Coins/Value",
    }
    # The shop covers the game but for a band under the top bar, where the plate's 3D preview
    # stands on its own backdrop (the preview camera draws below every canvas).
    sheet = node("Sheet", [rect((0, 700), (0, 1400), (0, 0), (1, 0)), image(SHEET, raycast=True, border_scale=0.9)])
    band = node("TopBand", [rect((0, -110), (0, 220), (0, 1), (1, 1)), image(SHEET, raycast=True, border_scale=0.9)])
    return node(sd, [full(), {"type": "CanvasGroup"}, {"type": sd, "fields": fields}],
                [sheet, band, card, pages, buy, advert, top])


def render(tree):
    return json.dumps(tree, indent=1) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when the committed files are stale")
    args = ap.parse_args()
    files = {"LevelCompletedDialog.json": render(level_completed()), "ShopDialog.json": render(shop())}
    status = contentgen.write_or_check(files, OUT, args.check, "dialog", "tools/dialogs/make_reward_dialogs.py")
    if not args.check:
        for name in files:
            print("wrote", os.path.relpath(os.path.join(OUT, name), ROOT))
    return status


if __name__ == "__main__":
    sys.exit(main())
