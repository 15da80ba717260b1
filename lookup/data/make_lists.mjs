// Writes communes.csv and departments.csv from the official lists carried by
// @etalab/decoupage-administratif (the current vintage, and the earlier ones
// named decoupage-administratif-YYYY for the history of communes), by
// codes-postaux 4 (the Base Adresse Nationale's routing labels, made from
// INSEE's COG and the DGFiP's FIMOCT) and by codes-postaux-2016 (La Poste's
// own base of 2016, under the ODbL), and the two lists of names the
// national-file test checks the base against. Run by hand when the data is
// refreshed:
//   npm ci && node make_lists.mjs
import {createRequire} from 'node:module';
import {readFileSync, writeFileSync} from 'node:fs';
import {gunzipSync} from 'node:zlib';

const require = createRequire(import.meta.url);
const ici = new URL('.', import.meta.url);
const paquet = JSON.parse(readFileSync(new URL('package.json', ici), 'utf8'));
const communes = require('@etalab/decoupage-administratif/data/communes.json');
const departements = require('@etalab/decoupage-administratif/data/departements.json');
const acheminements = require('codes-postaux/codes-postaux.json');
// La Poste's own base of 2016 (codes-postaux 1.0.3, under the ODbL): the
// codes of the communes of that year, merged since, and Nouvelle-Calédonie's.
// Read from the file the package ships, its first row the header.
const laPoste2016 = JSON.parse(gunzipSync(readFileSync(
  new URL('node_modules/codes-postaux-2016/codes-postaux.json.gz', ici))).toString('utf8')).slice(1);

// The earlier vintages, oldest first: every dependency named
// decoupage-administratif-YYYY.
const millesimes = Object.keys(paquet.dependencies)
  .map(nom => /^decoupage-administratif-(\d{4})$/.exec(nom))
  .filter(m => m !== null)
  .map(m => ({annee: Number(m[1]), paquet: m[0]}))
  .sort((a, b) => a.annee - b.annee)
  .map(m => ({...m, communes: require(`${m.paquet}/data/communes.json`), historique: historiqueDe(m.paquet)}));

function historiqueDe(nom) {
  try {
    return require(`${nom}/data/historique-communes.json`);
  } catch {
    return null;
  }
}

// A name as the base writes it: in capitals, a hyphen without spaces around
// it (INSEE writes SARROUX - SAINT JULIEN, La Poste SAINTE - ANNE).
const sansTiretEspace = texte => texte.replace(/\s*-\s*/gu, '-');
const capitales = texte => sansTiretEspace(texte.toLocaleUpperCase('fr-FR'));

function csv(lignes) {
  const champ = valeur => /[",\r\n]/.test(valeur) ? `"${valeur.replaceAll('"', '""')}"` : valeur;
  return lignes.map(ligne => ligne.map(champ).join(',') + '\n').join('');
}

// Two names are the same for the search when they differ only in case,
// accents, ligatures and the kind of separator.
const pourRecherche = nom => nom.normalize('NFD').replace(/\p{M}/gu, '').toUpperCase()
  .replaceAll('Œ', 'OE').replaceAll('Æ', 'AE').replace(/[\s\-'’]+/gu, ' ').trim();

// La Poste's routing label as the base stores it: the saints written out (the
// search reads ST as SAINT, so a name stored with ST would not be found), the
// article last in brackets put first.
const saints = {ST: 'SAINT', STE: 'SAINTE', STS: 'SAINTS', STES: 'SAINTES'};
function formeEnClair(libelle) {
  let nom = libelle.trim();
  const article = /^(.*\S)\s*\(\s*(L'|L|LE|LA|LES)\s*\)$/.exec(nom);
  if (article) {
    nom = article[2] === 'L' || article[2] === "L'" ? `L'${article[1]}` : `${article[2]} ${article[1]}`;
  }
  return sansTiretEspace(nom.replace(/(?<=^|[\s'’-])STE?S?(?=[\s'’-]|$)/gu, mot => saints[mot]));
}

// A name found already by a text as the search reads it: the text begins the
// name (La Poste cuts long labels), a separator of the name may be left out,
// one typed stands where the name has one; a leading article put or left out
// is offered among the nearest names and needs no line of its own.
const lettres = nom => pourRecherche(formeEnClair(pourRecherche(nom))).replaceAll(' ', '');
const sansArticle = nom => nom.replace(/^(LES|LE|LA|L) /, '');
function commencePar(nom, texte) {
  let j = 0;
  for (const c of texte) {
    if (c !== ' ' && nom[j] === ' ') {
      ++j;
    }
    if (nom[j] !== c) {
      return false;
    }
    ++j;
  }
  return true;
}
// A label with a bracket is La Poste's form, cut or spelled otherwise, of a
// name with a bracket that begins the same (CASTILLON (CANTON ARTHEZ BEARN for
// CASTILLON (CANTON D'ARTHEZ-DE-BÉARN)): that commune itself.
const avantParenthese = nom => /^(.*?)\s*\(/u.exec(nom)?.[1];
function trouvePar(nom, texte) {
  const n = pourRecherche(formeEnClair(pourRecherche(nom)));
  const t = pourRecherche(formeEnClair(pourRecherche(texte)));
  return commencePar(n, t) || commencePar(sansArticle(n), sansArticle(t))
    || (avantParenthese(t) !== undefined && avantParenthese(t) === avantParenthese(n));
}

// An arrondissement of Paris, Lyon or Marseille named by its number, written
// in any of the usual ways (MARSEILLE 6EME, PARIS 16, LYON 3E ARRDT): the
// city's name and the number, or null.
function arrondissement(nom) {
  const m = /^(PARIS|LYON|MARSEILLE) 0*(\d{1,2}) ?(?:ER|E|EME|ERE|E ME)?(?: (?:ARRONDISSEMENT|ARRDT|ARR))?$/u
    .exec(pourRecherche(nom).replaceAll('.', ''));
  return m ? `${m[1]} ${m[2]}` : null;
}

// Paris, Lyon and Marseille are listed by arrondissement, each with its own
// postal codes, instead of as one commune.
const parArrondissement = new Set(
  communes.filter(c => c.type === 'arrondissement-municipal').map(c => c.commune));
const listees = communes.filter(c =>
  (c.type === 'commune-actuelle' && !parArrondissement.has(c.code))
  || c.type === 'arrondissement-municipal');
const parCodeListe = new Map(listees.map(c => [c.code, c]));
const actuelles = new Map(communes.filter(c => c.type === 'commune-actuelle').map(c => [c.code, c]));
// The current commune of a commune's code: itself, or the one that holds it
// among its former codes, or, for a commune déléguée or associée, its
// chef-lieu.
const parAncienCode = new Map();
for (const c of actuelles.values()) {
  for (const ancien of c.anciensCodes ?? []) {
    parAncienCode.set(ancien, c);
  }
}
for (const c of communes.filter(c => c.type === 'commune-deleguee' || c.type === 'commune-associee')) {
  if (!parAncienCode.has(c.code) && !actuelles.has(c.code)) {
    parAncienCode.set(c.code, actuelles.get(c.chefLieu));
  }
}
const actuelleDe = code => actuelles.get(code) ?? parAncienCode.get(code);

// One row per postal code of a commune: code, name the line is found by, the
// current commune a former one or a routing label belongs to (empty for a
// current commune), department, and 1 when the code is not that place's own
// but one of its current commune's.
const lignesCommunes = [];
const paires = new Set();
const ajouterPaire = (code, c) => {
  if (!paires.has(`${code} ${c.code}`)) {
    paires.add(`${code} ${c.code}`);
    lignesCommunes.push([code, capitales(c.nom), '', c.departement, '']);
    return true;
  }
  return false;
};
for (const c of listees) {
  for (const code of c.codesPostaux ?? []) {
    ajouterPaire(code, c);
  }
}

// The pairs of codes-postaux, and those of Nouvelle-Calédonie from La Poste's
// base of 2016 (codes-postaux lists none there, the current vintage 33 of its
// 50 codes): the code of a commune that the current vintage lacks is added
// when the commune still exists (under its former code if it has merged
// since); a routing label that names another place than the commune is kept
// for the former communes that bear it, or becomes a line of its own.
const comptes = {communes: paires.size, pairesAjoutees: 0, pairesCaledonie: 0, libelles: 0, pairesSansCommune: 0};
const libellesParCommune = new Map(); // code of the current commune -> [{libelle, code}]
const caledonie = laPoste2016.filter(p => p.codeInsee.startsWith('988'))
  .map(p => ({codePostal: p.codePostal, codeCommune: p.codeInsee, libelleAcheminement: p.libelleAcheminement,
    caledonie: true}));
for (const p of [...acheminements, ...caledonie]) {
  const c = parCodeListe.get(p.codeCommune) ?? actuelleDe(p.codeCommune);
  if (!c || parArrondissement.has(c.code)) {
    ++comptes.pairesSansCommune;
    continue;
  }
  if (ajouterPaire(p.codePostal, c)) {
    ++comptes[p.caledonie ? 'pairesCaledonie' : 'pairesAjoutees'];
  }
  const memeArrondissement = arrondissement(c.nom) !== null
    && arrondissement(c.nom) === arrondissement(p.libelleAcheminement);
  if (!trouvePar(c.nom, p.libelleAcheminement) && !memeArrondissement) {
    const liste = libellesParCommune.get(c.code) ?? [];
    liste.push({libelle: formeEnClair(p.libelleAcheminement), code: p.codePostal});
    libellesParCommune.set(c.code, liste);
  }
}
// The postal codes of each current commune, by its code.
const codesActuels = new Map();
for (const p of paires) {
  const [code, commune] = p.split(' ');
  codesActuels.set(commune, [...(codesActuels.get(commune) ?? []), code]);
}

// The former names of the current communes: its communes déléguées and
// associées, the communes of the earlier vintages merged or renamed since, and
// the communes of the history merged or renamed since 1 January 2000. Each
// keeps its own postal codes from the last vintage in which it was a commune.
// A commune renamed, neither merged nor part of another, covers its current
// commune's whole ground: all its codes are its own.
const anciennes = new Map(); // name for the search | current commune -> {nom, actuelle, codes, renommee}
const nomsAnciens = []; // every former name, for the test: [nom, current commune, déléguée or associée]
const noterAncienne = (nom, code, actuelle, codes, deleguee) => {
  // The commune itself, or renamed only in its bracket: BORS (CANTON DE
  // MONTMOREAU-SAINT-CYBARD), now BORS (CANTON DE TUDE-ET-LAVALETTE), found
  // by the name before it.
  const avant = texte => avantParenthese(pourRecherche(texte)) ?? pourRecherche(texte);
  if (code === actuelle.code && (pourRecherche(nom) === pourRecherche(actuelle.nom)
      || (/\(/u.test(nom) && avant(nom) === avant(actuelle.nom)))) {
    return;
  }
  nomsAnciens.push([capitales(nom), actuelle.code, deleguee]);
  const cle = `${pourRecherche(nom)}|${actuelle.code}`;
  const renommee = !deleguee && code === actuelle.code && (actuelle.anciensCodes ?? []).length === 0;
  const connue = anciennes.get(cle);
  if (connue) {
    connue.codes = codes ?? connue.codes;
    connue.renommee &&= renommee;
    connue.insee.add(code);
    return;
  }
  anciennes.set(cle, {nom, actuelle, codes, renommee, insee: new Set([code])});
};
// The history holds a commune's every state: commune (COM), commune associée
// (COMA) or déléguée (COMD) of another, parent of associées (COMP). A name
// is a former one when one of its states ended since 2000: Moingt, associée
// of Montbrison from 1973, merged whole into it in 2013. Its current commune
// is that of its code, else that of the commune it was part of.
const codeDuPole = h => /^COM[ADP]?-(\w+)@/.exec(h.pole ?? '')?.[1];
for (const m of millesimes) {
  for (const h of m.historique ?? []) {
    const actuelle = actuelleDe(h.code) ?? (codeDuPole(h) && actuelleDe(codeDuPole(h)));
    if (h.dateFin >= '2000-01-01' && h.raisonFin !== 'changement de département' && actuelle) {
      noterAncienne(h.nom, h.code, actuelle, null, h.type === 'COMA' || h.type === 'COMD');
    }
  }
  for (const c of m.communes) {
    const actuelle = c.type === 'commune-actuelle' ? actuelleDe(c.code) : actuelleDe(c.chefLieu);
    if (actuelle && c.type === 'commune-actuelle') {
      noterAncienne(c.nom, c.code, actuelle, c.codesPostaux ?? [], false);
    } else if (actuelle && (c.type === 'commune-deleguee' || c.type === 'commune-associee')) {
      noterAncienne(c.nom, c.code, actuelle, null, true);
    }
  }
}
const deleguees = [];
for (const a of communes.filter(c => c.type === 'commune-deleguee' || c.type === 'commune-associee')) {
  const actuelle = actuelles.get(a.chefLieu);
  if (!actuelle) {
    throw new Error(`commune actuelle ${a.chefLieu} de ${a.nom} (${a.code}) introuvable`);
  }
  deleguees.push([capitales(a.nom), actuelle.code]);
  noterAncienne(a.nom, a.code, actuelle, null, true);
}

// The codes La Poste's base of 2016 gives a former name: those of its
// commune's code under that name (ANNECY LE VIEUX, 74011: 74940), and those it
// routes by that name within the commune's code or its current commune's.
const parInsee2016 = new Map();
for (const p of laPoste2016) {
  parInsee2016.set(p.codeInsee, [...(parInsee2016.get(p.codeInsee) ?? []), p]);
}
function codes2016(nom, insee, actuelle) {
  const siens = new Set([...insee, actuelle.code, ...(actuelle.anciensCodes ?? [])]);
  const codes = new Set();
  for (const commune of siens) {
    for (const p of parInsee2016.get(commune) ?? []) {
      if ((insee.has(commune) && lettres(p.nomCommune) === lettres(nom)) || lettres(p.libelleAcheminement) === lettres(nom)) {
        codes.add(p.codePostal);
      }
    }
  }
  return [...codes];
}

// Each former name, unless its current commune bears it: on its own codes
// when the sources give them (its codes of its last vintage that its current
// commune still has, and the codes La Poste routes by its name; else the sole
// code of its current commune, or all the codes of a commune only renamed;
// else the one code that La Poste's base of 2016 gives it, when its current
// commune still has it), else on every code of its current commune, the line
// saying that the code is to be checked. Counted by names and by lines.
const formes = {};
const compter = (forme, lignes) => {
  formes[forme] ??= {noms: 0, lignes: 0};
  ++formes[forme].noms;
  formes[forme].lignes += lignes;
};
const libellesPris = new Set();
for (const {nom, actuelle, codes, renommee, insee} of anciennes.values()) {
  if (pourRecherche(nom) === pourRecherche(actuelle.nom)) {
    compter('memeNom', 0);
    continue;
  }
  const siens = codesActuels.get(actuelle.code) ?? [];
  const libelles = (libellesParCommune.get(actuelle.code) ?? []).filter(l => lettres(l.libelle) === lettres(nom));
  for (const l of libelles) {
    libellesPris.add(`${l.code} ${lettres(l.libelle)} ${actuelle.code}`);
  }
  let retenus = [...new Set([...(codes ?? []).filter(code => siens.includes(code)), ...libelles.map(l => l.code)])];
  if (retenus.length > 0) {
    compter('propres', retenus.length);
  } else if (siens.length === 1 || renommee) {
    retenus = siens;
    compter(siens.length === 1 ? 'seulCode' : 'renommee', retenus.length);
  } else {
    const de2016 = codes2016(nom, insee, actuelle);
    if (de2016.length === 1 && siens.includes(de2016[0])) {
      retenus = de2016;
      compter('laPoste2016', 1);
    } else if (de2016.length > 0) {
      compter(de2016.length > 1 ? 'plusieurs2016' : 'ailleurs2016', 0);
    }
  }
  if (retenus.length > 0) {
    for (const code of retenus) {
      lignesCommunes.push([code, capitales(nom), capitales(actuelle.nom), actuelle.departement, '']);
    }
  } else {
    compter('incertaines', siens.length);
    for (const code of siens) {
      lignesCommunes.push([code, capitales(nom), capitales(actuelle.nom), actuelle.departement, '1']);
    }
  }
}

// The routing labels that no former name took: a line each, shown with its
// commune.
for (const [commune, libelles] of libellesParCommune) {
  const actuelle = parCodeListe.get(commune);
  for (const l of libelles) {
    const cle = `${l.code} ${lettres(l.libelle)} ${commune}`;
    if (!libellesPris.has(cle)) {
      libellesPris.add(cle);
      ++comptes.libelles;
      lignesCommunes.push([l.code, l.libelle, capitales(actuelle.nom), actuelle.departement, '']);
    }
  }
}

const avant = (a, b) => (a < b ? -1 : (a > b ? 1 : 0));
lignesCommunes.sort((a, b) => avant(a[0], b[0]) || avant(a[1], b[1]) || avant(a[2], b[2]) || avant(a[4], b[4]));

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

writeFileSync(new URL('communes.csv', ici),
  csv([['dravinal', 'ville', 'commune', 'nodepartement', 'code_incertain'], ...lignesCommunes]));
writeFileSync(new URL('departments.csv', ici),
  csv([['nodepartement', 'département', 'prefecture'], ...lignesDepartements]));

// For the national-file test: La Poste's routing labels with their codes, and
// every former name with its current commune as the base shows it.
const parLibelle = new Map();
for (const p of acheminements) {
  parLibelle.set(p.libelleAcheminement, [...(parLibelle.get(p.libelleAcheminement) ?? []), p.codePostal]);
}
const tests = new URL('../tests/data/', ici);
writeFileSync(new URL('routing_labels.csv', tests),
  csv([['libelle', 'codes'], ...[...parLibelle].sort((a, b) => avant(a[0], b[0]))
    .map(([libelle, codes]) => [libelle, codes.join(' ')])]));
const nomActuel = code => capitales(actuelles.get(code).nom);
const vus = new Set();
// A commune déléguée or associée that is one no more (ancienne_deleguee) is
// listed apart from the other former communes (ancienne): each must be found.
for (const [nom, code] of deleguees) {
  vus.add(`${nom}|${nomActuel(code)}|ancienne_deleguee`);
}
const nomsTest = [...deleguees.map(([nom, code]) => [nom, nomActuel(code), 'deleguee']),
  ...nomsAnciens.map(([nom, code, deleguee]) => [nom, nomActuel(code), deleguee ? 'ancienne_deleguee' : 'ancienne'])]
  .filter(([nom, actuelle, nature]) => !vus.has(`${nom}|${actuelle}|${nature}`) && vus.add(`${nom}|${actuelle}|${nature}`));
writeFileSync(new URL('former_names.csv', tests),
  csv([['ancien', 'commune', 'nature'], ...nomsTest.sort((a, b) => avant(a[2], b[2]) || avant(a[0], b[0]))]));

const f = forme => `${formes[forme]?.noms ?? 0} noms, ${formes[forme]?.lignes ?? 0} lignes`;
console.log(`${lignesCommunes.length} lignes, ${lignesDepartements.length} départements.`
  + `\n  communes : ${comptes.communes} lignes de @etalab/decoupage-administratif,`
  + ` ${comptes.pairesAjoutees} paires de codes-postaux en plus,`
  + ` ${comptes.pairesCaledonie} de Nouvelle-Calédonie de la base de La Poste de 2016`
  + `\n  noms anciens : sur leurs propres codes ${f('propres')} ; sur le seul code de leur commune ${f('seulCode')} ;`
  + ` renommées, sur tous ses codes ${f('renommee')} ;`
  + ` sur le code de la base de La Poste de 2016 ${f('laPoste2016')} (ignorée : plusieurs codes`
  + ` ${formes.plusieurs2016?.noms ?? 0} noms, un code que leur commune n'a plus ${formes.ailleurs2016?.noms ?? 0}) ;`
  + ` code à vérifier ${f('incertaines')} ;`
  + ` du nom de leur commune ${formes.memeNom?.noms ?? 0}`
  + `\n  libellés d'acheminement : ${comptes.libelles} lignes`
  + ` (${comptes.pairesSansCommune} paires de codes-postaux sans commune listée)`);

// sources.csv: one row per package pinned in package.json, at the version
// package-lock.json holds, with its vintage (millésime), what it carries, its
// licence and its producer. dravin-mkdb stores it in the base, whose version
// text names it. An earlier vintage is pinned as an alias named by its year
// ("decoupage-administratif-2025": "npm:@etalab/decoupage-administratif@5.3.0");
// the current one under its own name, its year read from the package's own
// table of vintages (its README).
function ecrireSources(dossier) {
  const {readFileSync, renameSync} = require('node:fs');
  // What each package carries, by its major version, as its own README
  // says: the postal codes of @etalab/decoupage-administratif are La Poste's
  // from 1.0.0, the DGFiP's (through Etalab's list) before; codes-postaux 1
  // is La Poste's base of 2016, under the ODbL, codes-postaux 4 is made from
  // INSEE's COG and the DGFiP's FIMOCT. The package's code is under the MIT
  // licence, which the data's licence does not replace.
  const licenceOuverte = 'Licence Ouverte 2.0';
  const connues = {
    '@etalab/decoupage-administratif': majeure => (majeure === 0
      ? {donnees: "code officiel géographique de l'INSEE et codes postaux de la DGFiP",
        licence: licenceOuverte, producteur: 'INSEE, DGFiP, Etalab'}
      : {donnees: "code officiel géographique de l'INSEE et base officielle des codes postaux de La Poste",
        licence: licenceOuverte, producteur: 'INSEE, La Poste, Etalab'}),
    'codes-postaux': majeure => ({
      1: {donnees: 'base officielle des codes postaux de La Poste',
        licence: 'ODbL 1.0, https://opendatacommons.org/licenses/odbl/1-0/', producteur: 'La Poste'},
      4: {donnees: "codes postaux et libellés d'acheminement tirés du code officiel géographique de l'INSEE"
          + ' et du fichier FIMOCT de la DGFiP',
        licence: `${licenceOuverte} ; paquet sous licence MIT`, producteur: 'INSEE, DGFiP, Base Adresse Nationale'},
    })[majeure],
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
    const connue = connues[nom]?.(Number(installe.version.split('.')[0]));
    if (!connue) {
      throw new Error(`source ${nom} ${installe.version} inconnue : décrivez-la dans ecrireSources (make_lists.mjs)`);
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
