#!/usr/bin/python3
"""Plays FLUMO as a screen reader user does, through AT-SPI only: reads the table's names, presses
the player's draw pile and front cards with their Action interface, reads each action's key
binding, and listens for the name changes of the centre piles and their counters. Prints one
"ok"/"FAIL" line per check and ends with the number that failed.

Usage: atspi_play.py SNAPSHOT_TOOL SECONDS
SNAPSHOT_TOOL answers whether a card fits a pile (--fits), by the game's own rule."""
import re
import subprocess
import sys
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The Action calls that this release of the library offers are marked for a later rename.
warnings.filterwarnings("ignore", category=DeprecationWarning)
SNAPSHOT, SECONDS = sys.argv[1], float(sys.argv[2])
failures = 0
heard = []  # (time, the source's description, its name) of each name change heard


def ok(what):
    print("ok   " + what, flush=True)


def fail(what):
    global failures
    failures += 1
    print("FAIL " + what, flush=True)


def pump(seconds):
    """Lets the listener hear what arrived, for that long."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def walk(node, found):
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append(child)
        walk(child, found)


def find_game(deadline):
    desktop = Atspi.get_desktop(0)
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "FLUMO":
                return app
        time.sleep(0.2)
    return None


def elements(app):
    found = []
    walk(app, found)
    return found


def named(items, pattern):
    return [e for e in items if re.match(pattern, e.get_name() or "")]


def actions(element):
    """The element's actions as (name, key binding) pairs."""
    if "Action" not in element.get_interfaces():
        return []
    return [(Atspi.Action.get_action_name(element, i), Atspi.Action.get_key_binding(element, i))
            for i in range(Atspi.Action.get_n_actions(element))]


def press(element):
    Atspi.Action.do_action(element, 0)


def fits(card, top):
    if top == "empty" or card == "empty":
        return False
    return subprocess.run([SNAPSHOT, "--fits", card, top], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def table(app):
    """The player's front cards (column: (element, card)), the piles (name: card), the
    Spit button and the draw pile, as the screen reader reads them."""
    items = elements(app)
    front = {}
    for e in named(items, r"Your column \d: "):
        column = int(e.get_name()[12])
        front[column] = (e, e.get_name().split(": ", 1)[1])
    piles = {}
    for e in named(items, r"(Left|Right) pile: "):
        side, card = e.get_name().split(" pile: ", 1)
        piles[side] = card
    spit = [e for e in named(items, r"Spit$")
            if e.get_state_set().contains(Atspi.StateType.SHOWING)]
    pile = named(items, r"Your draw pile$")
    return items, front, piles, spit, pile


def on_event(event):
    source = event.source
    try:
        heard.append((time.monotonic(), source.get_description() or "", source.get_name() or ""))
    except GLib.Error:
        pass  # gone already


def answer_messages(app):
    """Presses OK on any message box of the game, as a screen reader user would."""
    answered = 0
    for e in elements(app):
        if e.get_role() == Atspi.Role.PUSH_BUTTON and e.get_name() == "OK":
            press(e)
            answered += 1
    return answered


def main():
    deadline = time.monotonic() + SECONDS
    app = find_game(deadline)
    if app is None:
        fail("the game appears on the accessibility bus as FLUMO")
        return
    ok("the game is on the accessibility bus as FLUMO")
    # Registered once the game is there, so that it hears of the listener.
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")
    pump(0.5)
    items, front, piles, spit, pile = table(app)
    if len(front) != 5 or not pile:
        fail(f"the screen reader finds the player's five front cards and draw pile (found "
             f"{sorted(front)} and {len(pile)} draw pile)")
        return

    # What each element offers: the front cards and the draw pile the press action and its
    # key, nothing else on the table any action.
    for column in range(1, 6):
        got = actions(front[column][0])
        if len(got) == 1 and got[0][1] == str(column):
            ok(f"your column {column}'s front card offers the action \"{got[0][0]}\", "
               f"key binding \"{got[0][1]}\"")
        else:
            fail(f"your column {column}'s front card offers {got}, not one action with the key "
                 f"{column}")
    got = actions(pile[0])
    if len(got) == 1 and got[0][1] == "J":
        ok(f"your draw pile offers the action \"{got[0][0]}\", key binding \"{got[0][1]}\"")
    else:
        fail(f"your draw pile offers {got}, not one action with the key J")
    stuck = len(got) != 1 or any(len(actions(e)) != 1 for e, _ in front.values())
    others = named(items, r"(Computer's column|Left pile|Right pile|Computer's draw pile"
                          r"|Your column \d, covered)")
    others += [e for e in items if e.get_role() == Atspi.Role.LABEL]
    offering = [e.get_name() for e in others if actions(e)]
    if others and not offering:
        ok(f"none of the other {len(others)} elements (the computer's cards and draw pile, the "
           f"covered cards, the centre piles, the labels) offers an action")
    else:
        fail(f"these offer an action: {offering}")

    if stuck:
        print("     (the play by the actions was not run: it needs them)", flush=True)
        return

    # The spit, by the draw pile's action.
    before = len(heard)
    press(pile[0])
    pump(1.0)
    items, front, piles, spit, pile = table(app)
    new = [h[1:] for h in heard[before:]]
    pile_names = [n for _, n in new if re.match(r"(Left|Right) pile: ", n)]
    counters = [f"{w[20:]}: {n}" for w, n in new if w.startswith("Cards played on the")]
    if piles.get("Left", "empty") != "empty" and piles.get("Right", "empty") != "empty":
        ok(f"the draw pile's action spat: the piles read {piles['Left']} and {piles['Right']}")
    else:
        fail(f"the draw pile's action left the piles reading {piles}")
    if len(pile_names) >= 2 and len(counters) >= 2:
        ok(f"the listener heard the piles and counters change: {pile_names[:2]}, counters "
           f"{counters[:2]}")
    else:
        fail(f"the listener heard {new} after the spit")

    # A front card that fits, pressed by its action: it leaves its column and the listener hears
    # the pile that it lands on.
    played = None
    answered = 0
    while played is None and time.monotonic() < deadline:
        answered += answer_messages(app)
        items, front, piles, spit, pile = table(app)
        chosen = None
        for column, (element, card) in sorted(front.items()):
            if any(fits(card, top) for top in piles.values()):
                chosen = (column, element, card)
                break
        if chosen is None:
            if spit or pile:
                press(spit[0] if spit else pile[0])
            pump(0.3)
            continue
        column, element, card = chosen
        before = len(heard)
        press(element)
        pump(0.5)
        _, after, _, _, _ = table(app)
        if after.get(column, (None, card))[1] != card:
            landed = [n for _, _, n in heard[before:] if n.endswith(": " + card)
                      and re.match(r"(Left|Right) pile", n)]
            played = (column, card, landed)
    if played is None:
        fail(f"no front card's action played a card within {SECONDS:.0f} seconds")
    else:
        column, card, landed = played
        ok(f"your column {column}'s action played the {card}: the column reads otherwise now")
        if landed:
            ok(f"the listener heard \"{landed[0]}\"")
        else:
            fail(f"the listener heard no pile read \"{card}\"")
    if answered:
        print(f"     OK pressed on {answered} messages on the way", flush=True)


if __name__ == "__main__":
    Atspi.init()
    main()
    sys.exit(1 if failures else 0)
