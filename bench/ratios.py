#!/usr/bin/env python3
"""Engine/raw time ratios from a tesela_db_bench JSON result file.

Pairs every BM_<Case>_Engine<args> with BM_<Case>_Raw<args>; with repetitions, uses the
median. Prints the ratio of real (wall) time and of CPU time. The target is a CPU ratio of
1.5 or less (wall times also hold the wait for the disk and for other processes); a ratio
over it is marked.
"""
import json
import sys


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    has_medians = any(r.get("aggregate_name") == "median" for r in runs)
    times = {}
    for r in runs:
        if r.get("error_occurred"):
            continue
        if has_medians and r.get("aggregate_name") != "median":
            continue
        name = r["run_name"]
        times[name] = (r["real_time"], r["cpu_time"], r["time_unit"])
    print(f"{'case':70} {'real ratio':>10} {'cpu ratio':>10}")
    for name, (real, cpu, _) in sorted(times.items()):
        if "_Engine" not in name:
            continue
        raw = times.get(name.replace("_Engine", "_Raw"))
        if raw is None:
            continue
        case = name.replace("_Engine", "")
        wall_ratio, cpu_ratio = real / raw[0], cpu / raw[1]
        flag = "  CPU > 1.5" if cpu_ratio > 1.5 else "  (wall > 1.5)" if wall_ratio > 1.5 else ""
        print(f"{case:70} {wall_ratio:10.2f} {cpu_ratio:10.2f}{flag}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("uso: ratios.py resultado.json")
    main(sys.argv[1])
