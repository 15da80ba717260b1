#!/usr/bin/env python3
"""The yardstick for dravin-cli --verifier: the same file checked by a plain
script, with Python's csv module and a dictionary of the exact pairs (postal
code, name in capitals) of the national list. It knows no accents, no ST, no
former communes and proposes nothing:

    check_addresses.py < addresses.csv > checked.csv
"""
import csv
import sys
from pathlib import Path

COMMUNES = Path(__file__).resolve().parents[2] / "data" / "communes.csv"


def main():
    with COMMUNES.open(encoding="utf-8", newline="") as f:
        paires = {(r["dravinal"], r["ville"].upper()) for r in csv.DictReader(f)}
    entree = csv.reader(open(sys.stdin.fileno(), encoding="utf-8", newline=""), delimiter=";")
    sortie = csv.writer(open(sys.stdout.fileno(), "w", encoding="utf-8", newline=""), delimiter=";",
                        lineterminator="\r\n")
    entete = next(entree)
    noms = [n.strip().lower() for n in entete]
    code, ville = noms.index("code postal"), noms.index("ville")
    sortie.writerow(entete + ["statut"])
    for rangee in entree:
        juste = (rangee[code].strip(), rangee[ville].strip().upper()) in paires
        sortie.writerow(rangee + ["correct" if juste else "introuvable"])


if __name__ == "__main__":
    main()
