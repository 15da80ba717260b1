#!/usr/bin/env python3
"""Writes a file of addresses for timing dravin-cli --verifier, made from the
national list lookup/data/communes.csv, the same file for the same seed:

    make_addresses.py [ROWS] [SEED] > addresses.csv      (1000000 rows, seed 22)
    make_addresses.py --pire [ROWS] [SEED] > worst.csv   every row an unknown code and a slip

Semicolons, CR LF, UTF-8 without BOM, a header "Nom;Adresse;Code postal;Ville".
Most rows are right, their names written as people write them (small letters,
accents left out, ST for SAINT, spaces for hyphens); the others have a code of
another commune, an unknown code, a slip in the name (a letter dropped,
doubled, replaced, two swapped) or a former commune's name. As in a national
file, 5 % of the rows are in Paris, Lyon or Marseille (the city's name alone
as La Poste writes it, or with the arrondissement, "PARIS 08", "Lyon 3e"), 2 %
are CEDEX addresses (half on a CEDEX code of the commune's department), and
half the codes of the departments 01 to 09 have lost their zero, as a
spreadsheet leaves them.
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


# The arrondissements' lines of the three cities, by city: "PARIS 8E ARRONDISSEMENT".
def ville_arrondissement(nom):
    mots = nom.split(" ")
    if len(mots) == 3 and mots[0] in ("PARIS", "LYON", "MARSEILLE") and mots[2] == "ARRONDISSEMENT":
        return mots[0], int(mots[1].rstrip("ERE"))
    return None


def forme_arrondissement(ville, numero, hasard):
    tirage = hasard.random()
    if tirage < 0.7:
        return ville
    if tirage < 0.8:
        return "%s %02d" % (ville, numero)
    if tirage < 0.9:
        return "%s %d%s" % (ville.title(), numero, "er" if numero == 1 else "e")
    return "%s %d%s ARRONDISSEMENT" % (ville, numero, "ER" if numero == 1 else "E")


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
    arrondissements = [r for r in actuelles if ville_arrondissement(r["ville"])]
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
        elif tirage < 0.15:
            r = hasard.choice(arrondissements)
            code, nom = r["dravinal"], forme_arrondissement(*ville_arrondissement(r["ville"]), hasard)
        elif tirage < 0.17:
            nom = sans_accents(r["ville"]).replace("-", " ") + hasard.choice([" CEDEX", " CEDEX 01", " Cedex 9"])
            if hasard.random() < 0.5:
                departement = code[:3] if code.startswith("97") else code[:2]
                while code in connus:
                    code = departement + "%0*d" % (5 - len(departement), hasard.randrange(10 ** (5 - len(departement))))
        if code.startswith("0") and hasard.random() < 0.5:
            code = code[1:]
        sortie.writerow([f"Client {n}", f"{hasard.randrange(1, 200)} rue de la Gare", code, nom])


if __name__ == "__main__":
    main()
