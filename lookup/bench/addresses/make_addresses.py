#!/usr/bin/env python3
"""Writes a file of addresses for timing dravin-cli --verifier, made from the
national list lookup/data/communes.csv, the same file for the same seed:

    make_addresses.py [ROWS] [SEED] > addresses.csv      (1000000 rows, seed 22)
    make_addresses.py --pire [ROWS] [SEED] > worst.csv   every row an unknown code and a slip

Semicolons, CR LF, UTF-8 without BOM, a header "Nom;Adresse;Code postal;Ville".
Most rows are right, their names written as people write them (small letters,
accents left out, ST for SAINT, spaces for hyphens); the others have a code of
another commune, an unknown code, a slip in the name (a letter dropped,
doubled, replaced, two swapped) or a former commune's name.
"""
import csv
import random
import sys
import unicodedata
from pathlib import Path

COMMUNES = Path(__file__).resolve().parents[2] / "data" / "communes.csv"


def sans_accents(texte):
    return "".join(c for c in unicodedata.normalize("NFD", texte) if not unicodedata.combining(c))


def forme_ecrite(nom, hasard):
    tirage = hasard.random()
    if tirage < 0.4:
        return nom
    if tirage < 0.6:
        return nom.title()
    if tirage < 0.75:
        return sans_accents(nom).lower()
    if tirage < 0.85:
        return nom.replace("SAINT-", "ST ").replace("SAINTE-", "STE ")
    return nom.replace("-", " ")


def glissement(nom, hasard):
    lettres = [i for i, c in enumerate(nom) if c.isalpha()]
    if len(lettres) < 4:
        return nom + "X"
    i = hasard.choice(lettres[1:-1])
    sorte = hasard.randrange(4)
    if sorte == 0:
        return nom[:i] + nom[i + 1:]
    if sorte == 1:
        return nom[:i] + nom[i] + nom[i:]
    if sorte == 2:
        return nom[:i] + hasard.choice("AEIOURSTLN") + nom[i + 1:]
    return nom[:i] + nom[i + 1] + nom[i] + nom[i + 2:] if i + 1 < len(nom) else nom + "E"


def main():
    arguments = sys.argv[1:]
    # The worst file: nothing found at once, every row's nearest names looked for.
    pire = bool(arguments) and arguments[0] == "--pire"
    if pire:
        arguments = arguments[1:]
    lignes = int(arguments[0]) if arguments else 1_000_000
    hasard = random.Random(int(arguments[1]) if len(arguments) > 1 else 22)
    with COMMUNES.open(encoding="utf-8", newline="") as f:
        rangees = list(csv.DictReader(f))
    actuelles = [r for r in rangees if not r["commune"]]
    anciennes = [r for r in rangees if r["commune"]] or actuelles
    codes = sorted({r["dravinal"] for r in rangees})
    connus = set(codes)
    sortie = csv.writer(sys.stdout, delimiter=";", lineterminator="\r\n")
    sortie.writerow(["Nom", "Adresse", "Code postal", "Ville"])
    for n in range(lignes):
        tirage = hasard.random()
        r = hasard.choice(anciennes if 0.97 <= tirage else actuelles)
        code, nom = r["dravinal"], forme_ecrite(r["ville"], hasard)
        if pire:
            while code in connus:
                code = "%05d" % hasard.randrange(100000)
            nom = glissement(nom, hasard)
        elif tirage < 0.05:
            code = hasard.choice(codes)
        elif tirage < 0.07:
            while code in connus:
                code = "%05d" % hasard.randrange(100000)
        elif tirage < 0.10:
            nom = glissement(nom, hasard)
        sortie.writerow([f"Client {n}", f"{hasard.randrange(1, 200)} rue de la Gare", code, nom])


if __name__ == "__main__":
    main()
