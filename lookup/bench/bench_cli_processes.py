#!/usr/bin/env python3
"""dravin-cli timed as whole processes against its yardsticks, the two
commands of each pair run in turn (A B, then B A, ...) on one core where the
machine allows it, the ratio A/B taken pair by pair:

    sorted_commune  dravin-cli --triee --commune S   against  dravin-cli --commune S
    sorted_code     dravin-cli --triee --code 5      against  dravin-cli --code 5
    code_sqlite     dravin-cli --code 1              against  the sqlite3 shell's range query

The range query reads the same rows of the same file through the same index
(idravinal), in the same order; before any timing the script checks that
each pair writes the same lines. Both commands write into /dev/null.

    python3 lookup/bench/bench_cli_processes.py [--build build] [--runs 30] [--cpu N]

A figure of a few milliseconds moves with whatever else the machine does:
read the ratios, and run again on a quiet machine before quoting one.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

REQUETE = ("SELECT dravinal || ' ' || ville FROM dravinal"
           " WHERE dravinal >= '1' AND dravinal < '2' ORDER BY dravinal, cle")


def lignes(commande):
    sortie = subprocess.run(commande, check=True, stdout=subprocess.PIPE).stdout
    return sortie.decode("utf-8").splitlines()


def verifier(nom, a, b):
    """The pair's two commands write the same lines: the sorted list is the
    unsorted one in another order; dravin-cli adds its count line."""
    la, lb = lignes(a), lignes(b)
    if nom == "code_sqlite":
        plan = subprocess.run(b[:2] + ["EXPLAIN QUERY PLAN " + REQUETE], check=True,
                              stdout=subprocess.PIPE).stdout.decode()
        if "idravinal" not in plan:
            sys.exit(f"{nom}: the sqlite3 shell does not read idravinal:\n{plan}")
        ok = la[:-1] == lb and la[-1] == f"{len(lb)} communes"
    elif nom == "sorted_code":
        ok = la == lb
    else:
        ok = sorted(la) == sorted(lb) and la[-1] == lb[-1]
    if not ok:
        sys.exit(f"{nom}: the two commands do not write the same lines")
    return len(la) - 1


def executer(commande, nul):
    """Wall and CPU seconds of one whole process, its start and exit included."""
    debut = time.perf_counter_ns()
    pid = os.posix_spawn(commande[0], commande, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, nul, 1), (os.POSIX_SPAWN_DUP2, nul, 2)])
    _, statut, usage = os.wait4(pid, 0)
    mur = (time.perf_counter_ns() - debut) / 1e9
    if os.waitstatus_to_exitcode(statut) != 0:
        sys.exit(f"{commande}: exit status {os.waitstatus_to_exitcode(statut)}")
    return mur, usage.ru_utime + usage.ru_stime


def mesurer(a, b, tours, echauffement):
    nul = os.open(os.devnull, os.O_WRONLY)
    try:
        for _ in range(echauffement):
            executer(a, nul)
            executer(b, nul)
        ta, tb = [], []
        for i in range(tours):
            # Each command goes first in one pair out of two.
            if i % 2 == 0:
                ta.append(executer(a, nul))
                tb.append(executer(b, nul))
            else:
                tb.append(executer(b, nul))
                ta.append(executer(a, nul))
        return ta, tb
    finally:
        os.close(nul)


def main():
    racine = Path(__file__).resolve().parents[2]
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default=str(racine / "build"), help="build folder (default: build)")
    p.add_argument("--runs", type=int, default=30, help="pairs of runs for each comparison (default 30)")
    p.add_argument("--warmup", type=int, default=3, help="pairs run first and not counted (default 3)")
    p.add_argument("--cpu", type=int, help="the processor to run on (default: the last one allowed)")
    args = p.parse_args()

    bin_ = Path(args.build) / "bin"
    cli, base = str(bin_ / "dravin-cli"), str(bin_ / "dravin.mdb")
    sqlite3 = shutil.which("sqlite3")
    if not sqlite3:
        sys.exit("the sqlite3 shell is not installed (Debian package sqlite3)")
    paires = [
        ("sorted_commune", [cli, "--triee", "--commune", "S"], [cli, "--commune", "S"]),
        ("sorted_code", [cli, "--triee", "--code", "5"], [cli, "--code", "5"]),
        ("code_sqlite", [cli, "--code", "1"], [sqlite3, base, REQUETE]),
    ]

    permis = sorted(os.sched_getaffinity(0))
    cpu = args.cpu if args.cpu is not None else permis[-1]
    try:
        os.sched_setaffinity(0, {cpu})  # the children inherit it
        ou = f"on processor {cpu}"
    except OSError as e:
        ou = f"not pinned ({e.strerror})"
    print(f"{args.runs} pairs of whole processes each, {ou}; medians, ratio A/B pair by pair")
    print(f"{'pair':<16}{'lines':>7}{'A wall ms':>11}{'B wall ms':>11}{'wall A/B':>10}"
          f"{'A cpu ms':>10}{'B cpu ms':>10}{'cpu A/B':>9}")
    for nom, a, b in paires:
        n = verifier(nom, a, b)
        ta, tb = mesurer(a, b, args.runs, args.warmup)
        med = statistics.median
        print(f"{nom:<16}{n:>7}"
              f"{med(t[0] for t in ta) * 1e3:>11.2f}{med(t[0] for t in tb) * 1e3:>11.2f}"
              f"{med(x[0] / y[0] for x, y in zip(ta, tb)):>10.3f}"
              f"{med(t[1] for t in ta) * 1e3:>10.2f}{med(t[1] for t in tb) * 1e3:>10.2f}"
              f"{med(x[1] / y[1] for x, y in zip(ta, tb) if y[1] > 0):>9.3f}")


if __name__ == "__main__":
    main()
