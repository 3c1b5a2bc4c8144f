#!/usr/bin/env python3
"""The SPL map of the benchmark designs (bench/SplMapBenchDesign.h) as a NumPy program
vectorised over points and bins: the array baseline of bench_spl_map. Prints terms
(point x source x bin) per second per design; given the JSON output of bench_spl_map
(--library-json), also the library's ratio to it at each thread count.

Run by scripts/bench when python3-numpy is installed (scripts/setup --bench installs it)."""

import argparse
import json
import math
import sys
import time

import numpy as np

SOURCES = 100
MODELS = 4
FIRST_BIN = 232
BINS = 49
DIRECTIONS = 65160
DESIGNS = [("scattered_20k", 20000, "scattered"), ("grid_20k", 20000, "grid"),
           ("scattered_200k", 200000, "scattered"), ("scattered_2k", 2000, "scattered")]
MASK32 = np.uint64(0xFFFFFFFF)


def splitmix(seed, count):
    """count successive uniform doubles in [0, 1) of splitmix64 from seed (53 bits)."""
    with np.errstate(over="ignore"):
        z = np.uint64(seed) + np.arange(1, count + 1, dtype=np.uint64) * np.uint64(0x9E3779B97F4A7C15)
        z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
        z = z ^ (z >> np.uint64(31))
    return (z >> np.uint64(11)).astype(np.float64) * (1.0 / 9007199254740992.0)


def words(model, bins, phase):
    """Directivity words of the benchmark files, directions x bins (Pol3DBenchFiles.h)."""
    d = np.arange(DIRECTIONS, dtype=np.uint64)[:, None]
    b = np.asarray(bins, dtype=np.uint64)[None, :]
    with np.errstate(over="ignore"):
        x = ((b * np.uint64(2654435761)) & MASK32) ^ ((d * np.uint64(40503)) & MASK32)
        x ^= np.uint64((model * 0x27D4EB2D) & 0xFFFFFFFF)
        if phase:
            x ^= np.uint64(0x9E37)
        x ^= x >> np.uint64(13)
        x = (x * np.uint64(0x5BD1E995)) & MASK32
        x ^= x >> np.uint64(15)
    if phase:
        return (x & np.uint64(0xFFFF)).astype(np.float64)
    return (np.uint64(21845) + x % np.uint64(14564)).astype(np.float64)


def balloon(model):
    bins = np.arange(FIRST_BIN, FIRST_BIN + BINS)
    mag = 10.0 ** (words(model, bins, False) * 180.0 / 65536.0 / 20.0)
    phase = (words(model, bins, True) * 360.0 / 65536.0 - 180.0) * math.pi / 180.0
    return mag * np.exp(1j * phase)


def vapour(T, humidity, pressure):
    C = -6.8346 * (273.16 / T) ** 1.261 + 4.6151
    return humidity * 10.0 ** C * 101325.0 / pressure


def absorption(f, theta, humidity, pressure):
    T = theta + 273.15
    h = vapour(T, humidity, pressure)
    pr = pressure / 101325.0
    tr = T / 293.15
    frO = pr * (24.0 + 40400.0 * h * (0.02 + h) / (0.391 + h))
    frN = pr * tr ** -0.5 * (9.0 + 280.0 * h * math.exp(-4.17 * (tr ** (-1.0 / 3.0) - 1.0)))
    return 8.686 * f * f * (1.84e-11 / pr * math.sqrt(tr) + tr ** -2.5 * (
        0.01275 * math.exp(-2239.1 / T) / (frO + f * f / frO)
        + 0.1068 * math.exp(-3352.0 / T) / (frN + f * f / frN)))


def design(points, layout):
    band_values = splitmix(42, SOURCES * BINS * 2).reshape(SOURCES, BINS, 2)
    sources = []
    for s in range(SOURCES):
        hang = s // 25
        tilt = -0.03 * (s % 25)
        rows = np.array([[0.0, math.cos(tilt), math.sin(tilt)], [-1.0, 0.0, 0.0],
                         [0.0, -math.sin(tilt), math.cos(tilt)]])
        band = (0.8 + 0.4 * band_values[s, :, 0]) * np.exp(1j * (0.6 * band_values[s, :, 1] - 0.3))
        sources.append({"model": (s * 7) % MODELS, "position": np.array([-12.0 + 8.0 * hang, 0.0,
                                                                         12.0 - 0.35 * (s % 25)]),
                        "rows": rows, "band": band, "delay": 0.001 * hang, "level": 3.0})
    if layout == "scattered":
        u = splitmix(7, 3 * points).reshape(points, 3)
        pts = np.column_stack((-30.0 + 60.0 * u[:, 0], 1.5 + 60.0 * u[:, 1], 3.0 * u[:, 2]))
    else:
        across = 100
        rows = (points + across - 1) // across
        i = np.arange(points)
        ix, iy = i % across, i // across
        pts = np.column_stack((-30.0 + 60.0 * ix / (across - 1), 1.5 + 60.0 * iy / (rows - 1),
                               3.0 * iy / (rows - 1)))
    return sources, pts


def rounded(x):
    """Rounding of halves away from zero."""
    return np.sign(x) * np.floor(np.abs(x) + 0.5)


def spl_map(sources, balloons, pts, freqs, alpha, c):
    limit = 20.0
    file_delay, distance = 0.0015, 1.0
    levels = np.zeros(len(pts))
    for start in range(0, len(pts), 20000):
        p = pts[start:start + 20000]
        P = np.zeros((len(p), BINS), dtype=np.complex128)
        valid = np.ones(len(p), dtype=bool)
        for src in sources:
            d = p - src["position"]
            r = np.sqrt(np.sum(d * d, axis=1))
            valid &= r > 1.0
            q = d @ src["rows"].T
            a = rounded(np.degrees(np.arctan2(q[:, 1], q[:, 0])))
            a[a < 0] += 360.0
            polar = rounded(np.degrees(np.arccos(np.clip(q[:, 2] / r, -1.0, 1.0))))
            index = (181 * a + polar).astype(np.int64)
            gain = 10.0 ** (min(src["level"], limit) / 20.0)
            delta = src["delay"] + file_delay + (r - distance) / c
            E = np.exp(-2j * math.pi * np.outer(delta, freqs)) * (distance / r)[:, None] \
                * 10.0 ** (-np.outer(r, alpha) / 20.0)
            P += balloons[src["model"]][index, :] * (src["band"] * gain)[None, :] * E
        w = np.ones(BINS)
        w[0] *= 0.5
        w[-1] *= 0.5
        block = 10.0 * np.log10(np.sum(w * np.abs(P) ** 2 / 512.0, axis=1))
        levels[start:start + len(p)] = np.where(valid, block, 0.0)
    return levels


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--library-json", help="JSON output of bench_spl_map (--benchmark_out)")
    parser.add_argument("--repeats", type=int, default=3, help="runs per design; the best counts")
    args = parser.parse_args()

    library, library_cpu = {}, {}
    if args.library_json:
        with open(args.library_json) as f:
            for b in json.load(f)["benchmarks"]:
                if "terms_per_s" in b and b.get("run_type", "iteration") == "iteration":
                    # "library/<design>/threads:<n>" without the "/real_time" of the run.
                    name = b["name"].split("/real_time")[0]
                    library[name] = b["terms_per_s"]
                    library_cpu[name] = b.get("terms_per_cpu_s", 0.0)

    freqs = 500.0 * 2.0 ** ((np.arange(FIRST_BIN, FIRST_BIN + BINS) - 256) / 48.0)
    alpha = np.array([absorption(f, 20.0, 50.0, 101325.0) for f in freqs])
    T = 293.15
    c = 343.2 * (1.0 + 0.0016 * vapour(T, 50.0, 101325.0)) * math.sqrt(T / 293.15)
    balloons = [balloon(m) for m in range(MODELS)]

    print("SPL map as NumPy arrays (one thread), terms (point x source x bin) per wall-clock second"
          " and per CPU second")
    print("%-16s %8s %12s %12s   library / NumPy at 1, 2, all threads: wall-clock | per CPU second"
          % ("design", "points", "NumPy", "NumPy/cpu-s"))
    for name, points, layout in DESIGNS:
        sources, pts = design(points, layout)
        # The largest design takes every tenth point: the rate per term does not depend on it.
        if points > 20000:
            pts = pts[::10]
        best = best_cpu = math.inf
        for _ in range(args.repeats):
            t0, c0 = time.perf_counter(), time.process_time()
            levels = spl_map(sources, balloons, pts, freqs, alpha, c)
            best = min(best, time.perf_counter() - t0)
            best_cpu = min(best_cpu, time.process_time() - c0)
        if not np.all(np.isfinite(levels)):
            print("%s: levels not finite" % name, file=sys.stderr)
            return 1
        rate = SOURCES * len(pts) * BINS / best
        cpu_rate = SOURCES * len(pts) * BINS / best_cpu
        ratios, cpu_ratios = [], []
        for threads in ("1", "2", "all"):
            key = "library/%s/threads:%s" % (name, threads)
            lib, lib_cpu = library.get(key), library_cpu.get(key)
            ratios.append("%6.1fx" % (lib / rate) if lib else "      -")
            cpu_ratios.append("%6.1fx" % (lib_cpu / cpu_rate) if lib_cpu else "      -")
        print("%-16s %8d %12.4g %12.4g   %s | %s" % (name, len(pts), rate, cpu_rate, " ".join(ratios),
                                                 " ".join(cpu_ratios)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
