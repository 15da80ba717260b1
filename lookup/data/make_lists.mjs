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

// sources.csv: one row per package pinned in package.json, at the version
// package-lock.json holds, with its vintage (millésime), what it carries, its
// licence and its producer. dravin-mkdb stores it in the base, whose version
// text names it. An earlier vintage is pinned as an alias named by its year
// ("decoupage-administratif-2025": "npm:@etalab/decoupage-administratif@5.3.0");
// the current one under its own name, its year read from the package's own
// table of vintages (its README).
function ecrireSources(dossier) {
  const {readFileSync, renameSync} = require('node:fs');
  const connues = {
    '@etalab/decoupage-administratif': {
      donnees: "code officiel géographique de l'INSEE et codes postaux de La Poste",
      licence: 'Licence Ouverte Etalab', producteur: 'INSEE, La Poste, Etalab'},
    'codes-postaux': {
      donnees: "codes postaux et libellés d'acheminement de La Poste",
      licence: 'MIT', producteur: 'Base Adresse Nationale (INSEE, DGFiP, La Poste)'},
  };
  const lire = nom => JSON.parse(readFileSync(new URL(nom, dossier), 'utf8'));
  const paquet = lire('package.json');
  const verrou = lire('package-lock.json');
  const millesimeDuPaquet = (alias, version) => {
    const lu = readFileSync(new URL(`node_modules/${alias}/README.md`, dossier), 'utf8');
    const rangs = [...lu.matchAll(/^\|\s*(\d{4})\s*\|\s*(\d+)\.(\d+)\.(\d+)\s*\|/gmu)];
    const [majeure] = version.split('.');
    const exact = rangs.find(r => `${r[2]}.${r[3]}.${r[4]}` === version) ?? rangs.find(r => r[2] === majeure);
    return exact ? exact[1] : '';
  };
  const lignes = [];
  for (const alias of Object.keys(paquet.dependencies ?? {})) {
    const installe = verrou.packages?.[`node_modules/${alias}`];
    if (!installe?.version) {
      throw new Error(`${alias} absent de package-lock.json : lancez npm install`);
    }
    const nom = installe.name ?? alias;
    const connue = connues[nom];
    if (!connue) {
      throw new Error(`source ${nom} inconnue : décrivez-la dans ecrireSources (make_lists.mjs)`);
    }
    const annee = /-(\d{4})$/u.exec(alias)?.[1]
      ?? (nom === '@etalab/decoupage-administratif' ? millesimeDuPaquet(alias, installe.version) : '');
    if (nom === '@etalab/decoupage-administratif' && !annee) {
      throw new Error(`millésime de ${nom} ${installe.version} introuvable dans son README`);
    }
    // The current vintage first, then the other packages, then the earlier
    // vintages, latest first.
    const rang = alias === '@etalab/decoupage-administratif' ? 0 : (alias === nom ? 1 : 2);
    lignes.push([rang, nom, installe.version, annee, connue.donnees, connue.licence, connue.producteur]);
  }
  lignes.sort((a, b) => a[0] - b[0] || avant(b[3], a[3]) || avant(a[1], b[1]));
  // Written whole beside its place, then moved there.
  const cible = new URL('sources.csv', dossier);
  const temporaire = new URL('.sources.csv.tmp', dossier);
  writeFileSync(temporaire, csv([['paquet', 'version', 'millesime', 'donnees', 'licence', 'producteur'],
    ...lignes.map(l => l.slice(1))]));
  renameSync(temporaire, cible);
  console.log(`sources : ${lignes.map(l => `${l[1]} ${l[2]}${l[3] ? ` (${l[3]})` : ''}`).join(', ')}`);
}
ecrireSources(ici);
