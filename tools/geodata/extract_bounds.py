#!/usr/bin/env python3
"""Writes tests/geo/country_bounds.tsv, the bounding box of every country of Natural Earth's
1:10m country polygons (npm package world-atlas, countries-10m.json, TopoJSON), against which
the tests check that every shipped city lies in its country. Independent of the city data, which
comes from GeoNames. tools/geodata/regenerate runs it; by hand:

    extract_bounds.py WORLD_ATLAS_DIR OUT_FILE

One country a line: ISO 3166-1 alpha-3 code, south, north, west and east edge in degrees (east
positive). A box that crosses the 180th meridian has its west edge greater than its east edge.
Polygons without an ISO numeric code count for the country whose code the city data gives
their places (NAMED below: Northern Cyprus with Cyprus, Somaliland with Somalia, the British
bases on Cyprus with the United Kingdom); countries the polygons draw as parts of another one
(Réunion, Svalbard, ...) take that one's box (PART_OF). Antarctica is left out.
"""
import json
import os
import sys

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"

NAMED = {"Kosovo": ["XKX"], "N. Cyprus": ["CYP"], "Somaliland": ["SOM"], "Dhekelia": ["GBR"],
         "Akrotiri": ["GBR"], "Baikonur": ["KAZ"], "USNB Guantanamo Bay": ["CUB"],
         "Indian Ocean Ter.": ["CXR", "CCK"], "Coral Sea Is.": ["AUS"],
         "Clipperton I.": ["FRA"]}
PART_OF = {"MYT": "FRA", "REU": "FRA", "GLP": "FRA", "MTQ": "FRA", "GUF": "FRA", "BES": "NLD",
           "TKL": "NZL", "SJM": "NOR"}


def arcs_of(topology):
    """The arcs as lists of absolute (longitude, latitude) points."""
    scale = topology["transform"]["scale"]
    translate = topology["transform"]["translate"]
    out = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scale[0] + translate[0], y * scale[1] + translate[1]))
        out.append(points)
    return out


def arc_indices(geometry):
    """Every arc index of a Polygon or MultiPolygon, as drawn (a negative index is reversed)."""
    rings = geometry["arcs"]
    if geometry["type"] == "Polygon":
        rings = [rings]
    for polygon in rings:
        for ring in polygon:
            yield from ring


def longitude_span(longitudes):
    """The narrowest (west, east) that holds every longitude, crossing 180 where that is
    narrower."""
    ordered = sorted(set(round(lon, 6) for lon in longitudes))
    gap, at = 360 - (ordered[-1] - ordered[0]), len(ordered) - 1  # the gap across 180
    for i in range(len(ordered) - 1):
        if ordered[i + 1] - ordered[i] > gap:
            gap, at = ordered[i + 1] - ordered[i], i
    if at == len(ordered) - 1:
        return ordered[0], ordered[-1]
    return ordered[at + 1], ordered[at]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: extract_bounds.py WORLD_ATLAS_DIR OUT_FILE")
    topology = json.load(open(os.path.join(sys.argv[1], "countries-10m.json")))
    arcs = arcs_of(topology)
    alpha3 = {c["numeric"]: c["alpha_3"] for c in json.load(open(ISO_JSON))["3166-1"]}
    points = {}  # several polygons may carry one code (Australia and its Indian Ocean islands)
    for geometry in topology["objects"]["countries"]["geometries"]:
        codes = [alpha3[geometry["id"]]] if geometry.get("id") in alpha3 else \
            NAMED.get(geometry["properties"]["name"], [])
        for code in codes:
            if code != "ATA" and "arcs" in geometry:
                points.setdefault(code, []).extend(
                    p for i in arc_indices(geometry) for p in arcs[i if i >= 0 else ~i])
    for part, whole in PART_OF.items():
        points.setdefault(part, points[whole])
    rows = []
    for code, mine in points.items():
        west, east = longitude_span([p[0] for p in mine])
        south, north = min(p[1] for p in mine), max(p[1] for p in mine)
        rows.append((code, south, north, west, east))
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        for code, *edges in sorted(rows):
            out.write(code + "\t" + "\t".join(f"{v:.3f}" for v in edges) + "\n")


if __name__ == "__main__":
    main()
