#!/usr/bin/env python3
"""Keeps the source tree in layers: a file may include only headers of its own
layer or of the layers below it. A header and its source file are one
component, so a.cpp including b.h while b.cpp includes a.h is a circle; circles
are allowed only inside one layer.

Usage: check_layers.py [--src DIR] [--report]
Exits 1 naming each include that runs upward, each circle that spans layers
and each SDL include outside the layers allowed to see SDL."""
import argparse
import os
import re
import sys

# The layer order, bottom first. A folder belongs to the first entry that is
# a prefix of its path below src/.
LAYERS = [
    ("lang", "the player's language: message catalogues and the marks of texts"),
    ("gfx", "surfaces, pixels, rotation, text encoding"),
    ("platform", "the interface the game sees: clock, seed, input, screen, sound"),
    ("state", "the game's records and the game object that owns them"),
    ("draw", "the game's own drawing and angle routines over the game object"),
    ("files", "paths, settings, prices, levels, pictures, sounds, the asset loader"),
    ("controls", "the riders' controls: keys and pads behind one seam"),
    ("net", "network play: the ENet connection, its messages, lockstep, the state hash"),
    ("audio", "the mixer, samples, music and positional sound"),
    ("world", "the level in memory, map building, shadows"),
    ("match", "everything a match frame runs, drawing included"),
    ("screens", "one folder per screen: state, keys, actions and drawing"),
    ("app", "start-up, the frame dispatcher, shut-down, key and mouse entry"),
    ("frontends", "the SDL window and the headless driver"),
]

# Layers that may include SDL headers: the front ends, and file decoding
# (SDL reads BMP and WAV files).
SDL_ALLOWED = {"files", "frontends"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    parts = rel.split("/")
    for i, (name, _) in enumerate(LAYERS):
        if parts[0] == name:
            return i
    return None


def component(rel):
    return os.path.splitext(rel)[0]


def scan(src):
    files = {}
    for root, _, names in os.walk(src):
        for n in names:
            if n.endswith((".h", ".cpp")):
                path = os.path.join(root, n)
                rel = os.path.relpath(path, src).replace(os.sep, "/")
                incs = []
                with open(path, encoding="utf-8") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            incs.append((lineno, m.group(1), m.group(2)))
                files[rel] = incs
    return files


def strongly_connected(graph):
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            scc = []
            while True:
                w = stack.pop()
                on.discard(w)
                scc.append(w)
                if w == v:
                    break
            out.append(scc)

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "..", "src"))
    ap.add_argument("--report", action="store_true", help="print the layer table and counts")
    args = ap.parse_args()
    src = os.path.normpath(args.src)
    files = scan(src)
    problems = []
    upward = 0
    graph = {}
    comp_files = {}
    for rel, incs in sorted(files.items()):
        me = layer_of(rel)
        if me is None:
            problems.append(f"{rel}: in no layer (add its folder to LAYERS in {__file__})")
            continue
        comp_files.setdefault(component(rel), []).append(rel)
        for lineno, kind, inc in incs:
            if kind == "<":
                if inc.startswith("SDL") and LAYERS[me][0] not in SDL_ALLOWED:
                    problems.append(f"src/{rel}:{lineno}: includes <{inc}>; SDL belongs to "
                                    + " and ".join(sorted(SDL_ALLOWED)))
                continue
            if inc not in files:
                continue
            them = layer_of(inc)
            if them is not None and them > me:
                upward += 1
                problems.append(f"src/{rel}:{lineno}: includes \"{inc}\" of layer "
                                f"'{LAYERS[them][0]}', above its own layer '{LAYERS[me][0]}'")
            graph.setdefault(component(rel), set()).add(component(inc))
    for c in comp_files:
        graph.setdefault(c, set())
    crossing = 0
    for scc in strongly_connected(graph):
        layers = {layer_of(c + ".h") if (c + ".h") in files else layer_of(c + ".cpp") for c in scc}
        if len(scc) > 1 and len(layers) > 1:
            n = sum(len(comp_files.get(c, ())) for c in scc)
            crossing += n
            problems.append(f"a circle of {len(scc)} components ({n} files) spans layers "
                            + ", ".join(sorted(LAYERS[i][0] for i in layers if i is not None))
                            + ": " + " ".join(sorted(scc)))
    if args.report:
        for name, what in LAYERS:
            n = sum(1 for r in files if r.split("/")[0] == name)
            print(f"  {name:10} {n:3} files  {what}")
        print(f"upward includes: {upward}; files in circles spanning layers: {crossing}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
