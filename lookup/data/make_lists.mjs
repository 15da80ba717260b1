// Writes communes.csv and departments.csv from the official lists carried by
// @etalab/decoupage-administratif. Run by hand when the data is refreshed:
//   npm ci && node make_lists.mjs
import {createRequire} from 'node:module';
import {writeFileSync} from 'node:fs';

const require = createRequire(import.meta.url);
const communes = require('@etalab/decoupage-administratif/data/communes.json');
const departements = require('@etalab/decoupage-administratif/data/departements.json');

const capitales = texte => texte.toLocaleUpperCase('fr-FR');

function csv(lignes) {
  const champ = valeur => /[",\r\n]/.test(valeur) ? `"${valeur.replaceAll('"', '""')}"` : valeur;
  return lignes.map(ligne => ligne.map(champ).join(',') + '\n').join('');
}

// Two names are the same for the search when they differ only in case,
// accents, ligatures and the kind of separator.
const pourRecherche = nom => nom.normalize('NFD').replace(/\p{M}/gu, '').toUpperCase()
  .replaceAll('Œ', 'OE').replaceAll('Æ', 'AE').replace(/[\s\-'’]+/gu, ' ').trim();

// Paris, Lyon and Marseille are listed by arrondissement, each with its own
// postal codes, instead of as one commune.
const parArrondissement = new Set(
  communes.filter(c => c.type === 'arrondissement-municipal').map(c => c.commune));
const listees = communes.filter(c =>
  (c.type === 'commune-actuelle' && !parArrondissement.has(c.code))
  || c.type === 'arrondissement-municipal');
const actuelles = new Map(communes.filter(c => c.type === 'commune-actuelle').map(c => [c.code, c]));

// One row per postal code of a commune: code, name, the current commune a
// former one belongs to (empty for a current commune), department.
const lignesCommunes = [];
for (const c of listees) {
  for (const code of c.codesPostaux ?? []) {
    lignesCommunes.push([code, capitales(c.nom), '', c.departement]);
  }
}

// Communes déléguées and associées: a row of their own when the postal code
// is certain, that is when the current commune has only one. They take its
// department. One that bears the name of its current commune is found under
// that name already.
const anciennes = {gardees: 0, plusieursCodes: 0, memeNom: 0};
for (const a of communes.filter(c => c.type === 'commune-deleguee' || c.type === 'commune-associee')) {
  const actuelle = actuelles.get(a.chefLieu);
  if (!actuelle) {
    throw new Error(`commune actuelle ${a.chefLieu} de ${a.nom} (${a.code}) introuvable`);
  }
  if (pourRecherche(a.nom) === pourRecherche(actuelle.nom)) {
    ++anciennes.memeNom;
    continue;
  }
  const codes = actuelle.codesPostaux ?? [];
  if (codes.length !== 1) {
    ++anciennes.plusieursCodes;
    continue;
  }
  ++anciennes.gardees;
  lignesCommunes.push([codes[0], capitales(a.nom), capitales(actuelle.nom), actuelle.departement]);
}
const avant = (a, b) => (a < b ? -1 : (a > b ? 1 : 0));
lignesCommunes.sort((a, b) => avant(a[0], b[0]) || avant(a[1], b[1]) || avant(a[2], b[2]));

// The prefecture is the name of the department's chef-lieu. A department
// without any postal code (the French Southern and Antarctic Lands) has no
// row.
const avecLignes = new Set(lignesCommunes.map(l => l[3]));
const lignesDepartements = [];
for (const d of departements) {
  if (!avecLignes.has(d.code)) {
    continue;
  }
  const chefLieu = actuelles.get(d.chefLieu);
  if (!chefLieu) {
    throw new Error(`chef-lieu ${d.chefLieu} du département ${d.code} introuvable`);
  }
  lignesDepartements.push([d.code, capitales(d.nom), capitales(chefLieu.nom)]);
}
lignesDepartements.sort((a, b) => avant(a[0], b[0]));
const sansRang = [...avecLignes].filter(n => !lignesDepartements.some(d => d[0] === n));
if (sansRang.length > 0) {
  throw new Error(`départements sans rang : ${sansRang.join(', ')}`);
}

const ici = new URL('.', import.meta.url);
writeFileSync(new URL('communes.csv', ici),
  csv([['dravinal', 'ville', 'commune', 'nodepartement'], ...lignesCommunes]));
writeFileSync(new URL('departments.csv', ici),
  csv([['nodepartement', 'département', 'prefecture'], ...lignesDepartements]));
console.log(`${lignesCommunes.length} lignes, dont ${anciennes.gardees} communes déléguées ou associées ;`
  + ` ${anciennes.plusieursCodes} laissées de côté (plusieurs codes postaux),`
  + ` ${anciennes.memeNom} du nom de leur commune ; ${lignesDepartements.length} départements`);
