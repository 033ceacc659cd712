#!/usr/bin/env python3
"""Writes tools/geodata/land.tsv, the land outlines of the map window, from Natural Earth's 1:110m
land polygons (npm package world-atlas, land-110m.json, TopoJSON). tools/geodata/regenerate runs
it; by hand:

    extract_land.py WORLD_ATLAS_DIR OUT_FILE

One point a line: ring number (from 1, in the order of the topology), latitude and longitude in
degrees with two decimals (north and east positive). The rings are those of the topology's
spherical polygons: a ring that crosses the 180th meridian keeps its points on both sides, and
Antarctica's ring goes round the pole; nothing is cut at the map's edges. Each ring is written
open (its last point is not the first again); points that fall on the one before them after
rounding are left out, and so are rings left with fewer than three points.
"""
import json
import os
import sys

from extract_bounds import arcs_of


def rings_of(topology):
    """Every ring of the land's polygons as a list of (longitude, latitude) points."""
    arcs = arcs_of(topology)
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"]
        if geometry["type"] == "Polygon":
            polygons = [polygons]
        for polygon in polygons:
            for ring in polygon:
                points = []
                for i in ring:
                    arc = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
                    # Consecutive arcs share their end point.
                    points.extend(arc if not points else arc[1:])
                yield points


def hundredths(value):
    """A value in hundredths of a degree, rounded half away from zero."""
    scaled = abs(value) * 100 + 0.5
    return int(scaled) if value >= 0 else -int(scaled)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: extract_land.py WORLD_ATLAS_DIR OUT_FILE")
    topology = json.load(open(os.path.join(sys.argv[1], "land-110m.json")))
    lines = []
    number = 0
    for ring in rings_of(topology):
        kept = []
        for lon, lat in ring:
            point = (hundredths(lat), hundredths(lon))
            if not kept or kept[-1] != point:
                kept.append(point)
        while len(kept) > 1 and kept[-1] == kept[0]:
            kept.pop()
        if len(kept) < 3:
            continue
        number += 1
        for lat, lon in kept:
            lines.append(f"{number}\t{lat / 100:.2f}\t{lon / 100:.2f}\n")
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
