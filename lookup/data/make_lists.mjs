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

// Paris, Lyon and Marseille are listed by arrondissement, each with its own
// postal codes, instead of as one commune. Communes déléguées and associées
// are parts of a current commune and are left out.
const parArrondissement = new Set(
  communes.filter(c => c.type === 'arrondissement-municipal').map(c => c.commune));
const listees = communes.filter(c =>
  (c.type === 'commune-actuelle' && !parArrondissement.has(c.code))
  || c.type === 'arrondissement-municipal');

const lignesCommunes = [];
for (const c of listees) {
  for (const code of c.codesPostaux ?? []) {
    lignesCommunes.push([code, capitales(c.nom)]);
  }
}
const avant = (a, b) => (a < b ? -1 : (a > b ? 1 : 0));
lignesCommunes.sort((a, b) => avant(a[0], b[0]) || avant(a[1], b[1]));

// The prefecture is the name of the department's chef-lieu.
const nomCommune = new Map(communes.filter(c => c.type === 'commune-actuelle').map(c => [c.code, c.nom]));
const lignesDepartements = [];
for (const d of departements) {
  // Postal codes of the Pacific collectivities all begin "98" and the panel
  // reads two characters for them: one row "98" stands for them all below.
  if (d.code.startsWith('98')) {
    continue;
  }
  const prefecture = nomCommune.get(d.chefLieu);
  if (!prefecture) {
    throw new Error(`chef-lieu ${d.chefLieu} du département ${d.code} introuvable`);
  }
  lignesDepartements.push([d.code, capitales(d.nom), capitales(prefecture)]);
}
lignesDepartements.push(['98', 'COLLECTIVITÉS DU PACIFIQUE', 'MATA-UTU, PAPEETE ou NOUMÉA']);
lignesDepartements.sort((a, b) => avant(a[0], b[0]));

const ici = new URL('.', import.meta.url);
writeFileSync(new URL('communes.csv', ici), csv([['dravinal', 'ville'], ...lignesCommunes]));
writeFileSync(new URL('departments.csv', ici),
  csv([['nodepartement', 'département', 'prefecture'], ...lignesDepartements]));
console.log(`${lignesCommunes.length} communes, ${lignesDepartements.length} départements`);
