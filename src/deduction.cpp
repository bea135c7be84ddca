#include "deduction.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>

namespace {

// Les 7776 combinaisons, par nombre croissant : construites une seule fois.
const std::vector<Combinaison>& ToutesLesCombinaisons()
{
    static const std::vector<Combinaison> toutes = [] {
        std::vector<Combinaison> liste;
        liste.reserve(NbCombinaisons);
        Combinaison c;
        c.fill(IndiceGris);
        for (std::size_t numero = 0; numero < NbCombinaisons; ++numero) {
            liste.push_back(c);
            // Compteur en base 6, la position 4 tournant le plus vite.
            for (std::size_t n = c.size(); n-- > 0;) {
                if (c[n] < IndiceOrange) {
                    ++c[n];
                    break;
                }
                c[n] = IndiceGris;
            }
        }
        return liste;
    }();
    return toutes;
}

// Vrai si chaque boule posée de « partielle » est à la même place dans c.
bool Respecte(const Combinaison& c, const Combinaison& partielle)
{
    for (std::size_t n = 0; n < c.size(); ++n) {
        if (partielle[n] != IndiceVide && partielle[n] != c[n])
            return false;
    }
    return true;
}

// Rang d'une combinaison dans l'ordre croissant, et l'inverse.
constexpr std::size_t Rang(const Combinaison& c)
{
    std::size_t rang = 0;
    for (const std::int32_t couleur : c)
        rang = rang * NbCouleurs + static_cast<std::size_t>(couleur - IndiceGris);
    return rang;
}

constexpr Combinaison DeRang(std::size_t rang)
{
    Combinaison c{};
    for (std::size_t n = c.size(); n-- > 0;) {
        c[n] = static_cast<std::int32_t>(rang % NbCouleurs) + IndiceGris;
        rang /= NbCouleurs;
    }
    return c;
}

// Marque rapide. Une combinaison cachée y est vue par six clefs, qui indexent
// chacune un bloc de la table de la ligne jouée : les couleurs des positions
// 0-1, 2-3, puis 4 ; le nombre de boules des couleurs grise-rouge,
// verte-bleue, violette-orange. La somme des six entrées lues vaut
// 8 × noirs + couleurs communes, noirs compris : un code par marque.
constexpr std::size_t DebutPositions23 = 36;
constexpr std::size_t DebutPosition4 = DebutPositions23 + 36;
constexpr std::size_t DebutNombres = DebutPosition4 + 6;
constexpr std::size_t TailleTable = DebutNombres + 3 * 36;
constexpr std::size_t NbCodes = 8 * NbAlveoles + NbAlveoles + 1;

using Clefs = std::array<std::uint8_t, 6>;
using TableDeMarque = std::array<std::uint8_t, TailleTable>;

// Une combinaison encore possible : ses clefs et son rang.
struct Possible {
    Clefs Clef;
    std::uint16_t Rang;
};

constexpr bool EstCouleur(std::int32_t c) { return c >= IndiceGris && c <= IndiceOrange; }

constexpr Clefs ClefsDe(const Combinaison& c)
{
    std::array<std::size_t, NbCouleurs + 1> nb{};
    for (const std::int32_t couleur : c)
        ++nb[static_cast<std::size_t>(couleur)];
    const auto chiffre = [&](std::size_t n) { return static_cast<std::size_t>(c[n] - IndiceGris); };
    return {static_cast<std::uint8_t>(chiffre(0) * 6 + chiffre(1)),
            static_cast<std::uint8_t>(DebutPositions23 + chiffre(2) * 6 + chiffre(3)),
            static_cast<std::uint8_t>(DebutPosition4 + chiffre(4)),
            static_cast<std::uint8_t>(DebutNombres + nb[1] * 6 + nb[2]),
            static_cast<std::uint8_t>(DebutNombres + 36 + nb[3] * 6 + nb[4]),
            static_cast<std::uint8_t>(DebutNombres + 72 + nb[5] * 6 + nb[6])};
}

// Les clefs des 7776 combinaisons, par rang : calculées à la compilation.
constexpr std::array<Clefs, NbCombinaisons> ClefsDesCombinaisons = [] {
    std::array<Clefs, NbCombinaisons> clefs{};
    for (std::size_t rang = 0; rang < NbCombinaisons; ++rang)
        clefs[rang] = ClefsDe(DeRang(rang));
    return clefs;
}();

// Les entrées de la table d'une ligne jouée. Une boule hors de 1..6 n'y
// compte pour rien, comme dans ScorerLigne.
TableDeMarque TableDe(const Combinaison& joue)
{
    TableDeMarque table{};
    const auto noir = [&](std::size_t n, std::size_t chiffre) {
        return static_cast<std::uint8_t>(joue[n] == static_cast<std::int32_t>(chiffre) + IndiceGris ? 8 : 0);
    };
    std::array<std::size_t, NbCouleurs + 1> nbJoue{};
    for (const std::int32_t couleur : joue) {
        if (EstCouleur(couleur))
            ++nbJoue[static_cast<std::size_t>(couleur)];
    }
    for (std::size_t a = 0; a < 6; ++a) {
        for (std::size_t b = 0; b < 6; ++b) {
            table[a * 6 + b] = static_cast<std::uint8_t>(noir(0, a) + noir(1, b));
            table[DebutPositions23 + a * 6 + b] = static_cast<std::uint8_t>(noir(2, a) + noir(3, b));
            for (std::size_t paire = 0; paire < 3; ++paire)
                table[DebutNombres + paire * 36 + a * 6 + b] = static_cast<std::uint8_t>(
                    std::min(a, nbJoue[2 * paire + 1]) + std::min(b, nbJoue[2 * paire + 2]));
        }
        table[DebutPosition4 + a] = noir(4, a);
    }
    return table;
}

std::size_t Code(const TableDeMarque& table, const Clefs& clef)
{
    return std::size_t{table[clef[0]]} + table[clef[1]] + table[clef[2]] + table[clef[3]] + table[clef[4]]
           + table[clef[5]];
}

// Le code d'une marque, ou NbCodes pour une marque qu'aucune ligne ne peut recevoir.
std::size_t CodeDe(const Marque& m)
{
    if (m.NbCouleursEnPlace < 0 || m.NbCouleursDeplace < 0 || m.NbCouleursEnPlace + m.NbCouleursDeplace > NbAlveoles)
        return NbCodes;
    return static_cast<std::size_t>(8 * m.NbCouleursEnPlace + m.NbCouleursEnPlace + m.NbCouleursDeplace);
}

// Ne garde que les combinaisons qui auraient valu sa marque à la ligne.
void Restreindre(std::vector<Possible>& possibles, const LigneJouee& ligne)
{
    const TableDeMarque table = TableDe(ligne.Joue);
    const std::size_t attendu = CodeDe(ligne.Reponse);
    possibles.erase(std::remove_if(possibles.begin(), possibles.end(),
                                   [&](const Possible& p) { return Code(table, p.Clef) != attendu; }),
                    possibles.end());
}

std::vector<Possible> PossiblesApres(const Historique& historique)
{
    std::vector<std::pair<TableDeMarque, std::size_t>> marques;
    marques.reserve(historique.size());
    for (const LigneJouee& ligne : historique)
        marques.emplace_back(TableDe(ligne.Joue), CodeDe(ligne.Reponse));
    std::vector<Possible> possibles;
    for (std::size_t rang = 0; rang < NbCombinaisons; ++rang) {
        const Clefs& clef = ClefsDesCombinaisons[rang];
        if (std::all_of(marques.begin(), marques.end(),
                        [&](const auto& marque) { return Code(marque.first, clef) == marque.second; }))
            possibles.push_back({clef, static_cast<std::uint16_t>(rang)});
    }
    return possibles;
}

// Somme, sur les marques que la ligne peut recevoir, des carrés du nombre de
// possibles qui la donneraient. Deux comptes alternés, pour que deux
// incréments de suite ne s'attendent pas. « clefDe » lit les clefs d'un élément
// de « possibles ».
template <typename Liste, typename ClefDe>
std::uint64_t SommeDesCarresDe(const TableDeMarque& table, const Liste& possibles, ClefDe clefDe)
{
    std::array<std::uint32_t, 2 * NbCodes> nb{};
    const std::size_t n = possibles.size();
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        ++nb[Code(table, clefDe(possibles[i]))];
        ++nb[NbCodes + Code(table, clefDe(possibles[i + 1]))];
    }
    if (i < n)
        ++nb[Code(table, clefDe(possibles[i]))];
    std::uint64_t somme = 0;
    for (std::size_t code = 0; code < NbCodes; ++code) {
        const std::uint64_t effectif = std::uint64_t{nb[code]} + nb[NbCodes + code];
        somme += effectif * effectif;
    }
    return somme;
}

std::uint64_t SommeDesCarres(const TableDeMarque& table, const std::vector<Possible>& possibles)
{
    return SommeDesCarresDe(table, possibles, [](const Possible& p) -> const Clefs& { return p.Clef; });
}

// La même, les possibles donnés par leur seul rang.
std::uint64_t SommeDesCarres(const TableDeMarque& table, const std::vector<std::uint16_t>& rangs)
{
    return SommeDesCarresDe(table, rangs, [](std::uint16_t rang) -> const Clefs& { return ClefsDesCombinaisons[rang]; });
}

// Une symétrie de la partie : une permutation des positions et une des
// couleurs qui laissent chaque ligne jouée telle quelle. Elle envoie la boule
// c[p] de la position p vers la position Position[p], en couleur
// Couleur[c[p]] ; la couleur 0 (alvéole vide) reste 0.
// Elle envoie aussi les possibles sur eux-mêmes : deux combinaisons qu'une
// symétrie échange partagent les possibles de la même façon et sont
// possibles toutes deux ou aucune. Il suffit d'en évaluer une par classe.
struct Symetrie {
    std::array<std::uint8_t, NbAlveoles> Position;
    std::array<std::uint8_t, NbCouleurs + 1> Couleur;
};

// Rangs des images, par les trois premières clefs d'une combinaison : la
// somme des entrées lues aux clefs 0, 1 et 2 est le rang de son image.
using TableDImages = std::array<std::uint16_t, DebutNombres>;

TableDImages TableDImagesDe(const Symetrie& s)
{
    std::array<std::size_t, NbAlveoles> poids{};
    for (std::size_t p = 0; p < poids.size(); ++p) {
        poids[p] = 1;
        for (std::size_t q = s.Position[p] + 1; q < NbAlveoles; ++q)
            poids[p] *= NbCouleurs;
    }
    // Rang apporté par la couleur chiffre + 1 en position p.
    const auto apport = [&](std::size_t p, std::size_t chiffre) {
        return poids[p] * (std::size_t{s.Couleur[chiffre + IndiceGris]} - IndiceGris);
    };
    TableDImages table{};
    for (std::size_t a = 0; a < 6; ++a) {
        for (std::size_t b = 0; b < 6; ++b) {
            table[a * 6 + b] = static_cast<std::uint16_t>(apport(0, a) + apport(1, b));
            table[DebutPositions23 + a * 6 + b] = static_cast<std::uint16_t>(apport(2, a) + apport(3, b));
        }
        table[DebutPosition4 + a] = static_cast<std::uint16_t>(apport(4, a));
    }
    return table;
}

std::size_t Image(const TableDImages& table, std::size_t rang)
{
    const Clefs& clef = ClefsDesCombinaisons[rang];
    return std::size_t{table[clef[0]]} + table[clef[1]] + table[clef[2]];
}

using Permutation = std::array<std::uint8_t, NbAlveoles>;

std::size_t NumeroDe(const Permutation& pi)
{
    std::size_t numero = 0;
    for (const std::uint8_t p : pi)
        numero = numero * NbAlveoles + p;
    return numero;
}

// La symétrie qui déplace les positions selon pi, si les lignes en
// admettent une : la couleur de chaque boule y est imposée par les lignes.
// Les couleurs qu'aucune ligne ne montre restent fixes.
std::optional<Symetrie> SymetrieDe(const Permutation& pi, const std::vector<Combinaison>& lignes)
{
    constexpr std::uint8_t Libre = 0xff;
    Symetrie s{pi, {}};
    s.Couleur.fill(Libre);
    std::array<std::uint8_t, NbCouleurs + 1> antecedent{};
    antecedent.fill(Libre);
    s.Couleur[0] = antecedent[0] = 0;
    for (const Combinaison& ligne : lignes) {
        for (std::size_t p = 0; p < ligne.size(); ++p) {
            const auto a = static_cast<std::size_t>(ligne[p]);
            const auto b = static_cast<std::uint8_t>(ligne[pi[p]]);
            if (s.Couleur[a] == Libre && antecedent[b] == Libre) {
                s.Couleur[a] = b;
                antecedent[b] = static_cast<std::uint8_t>(a);
            } else if (s.Couleur[a] != b) {
                return std::nullopt;
            }
        }
    }
    for (std::size_t c = 0; c < s.Couleur.size(); ++c) {
        if (s.Couleur[c] == Libre)
            s.Couleur[c] = static_cast<std::uint8_t>(c);
    }
    return s;
}

// De quoi engendrer toutes les symétries de la partie : quelques
// permutations des positions (chacune avec ses couleurs imposées), puis les
// échanges de deux couleurs qu'aucune ligne ne montre.
std::vector<Symetrie> GenerateursDesSymetries(const Historique& historique)
{
    std::vector<Combinaison> lignes;
    lignes.reserve(historique.size());
    for (const LigneJouee& ligne : historique)
        lignes.push_back(ligne.Joue);
    std::array<bool, NbCouleurs + 1> montree{};
    for (const Combinaison& ligne : lignes) {
        for (const std::int32_t couleur : ligne) {
            // Une boule hors de 0..6 : on renonce aux symétries.
            if (couleur < IndiceVide || couleur > IndiceOrange)
                return {};
            montree[static_cast<std::size_t>(couleur)] = true;
        }
    }

    std::vector<Symetrie> generateurs;
    // Le groupe des permutations des positions déjà engendré, par numéro.
    Permutation pi{0, 1, 2, 3, 4};
    std::vector<Permutation> groupe{pi};
    std::vector<bool> engendree(NumeroDe({4, 4, 4, 4, 4}) + 1, false);
    engendree[NumeroDe(pi)] = true;
    while (std::next_permutation(pi.begin(), pi.end())) {
        if (engendree[NumeroDe(pi)])
            continue;
        const std::optional<Symetrie> s = SymetrieDe(pi, lignes);
        if (!s)
            continue;
        generateurs.push_back(*s);
        // Referme le groupe : produits des générateurs et de ses éléments.
        for (std::size_t i = 0; i < groupe.size(); ++i) {
            for (const Symetrie& g : generateurs) {
                Permutation produit{};
                for (std::size_t p = 0; p < produit.size(); ++p)
                    produit[p] = g.Position[groupe[i][p]];
                if (!engendree[NumeroDe(produit)]) {
                    engendree[NumeroDe(produit)] = true;
                    groupe.push_back(produit);
                }
            }
        }
    }

    std::optional<std::size_t> precedente;
    for (std::size_t c = IndiceGris; c <= IndiceOrange; ++c) {
        if (montree[c])
            continue;
        if (precedente) {
            Symetrie echange{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}};
            std::swap(echange.Couleur[*precedente], echange.Couleur[c]);
            generateurs.push_back(echange);
        }
        precedente = c;
    }
    return generateurs;
}

// Même somme, vue de l'autre côté : la marque ne change pas quand on échange
// ligne jouée et cachée, si bien que les tables peuvent être celles des
// possibles et les clefs celles de la ligne. Moins cher quand les possibles
// sont moins nombreux que les lignes à évaluer. Les tables sont rangées par
// entrée : pour une clef, les entrées de tous les possibles se suivent, huit
// par mot de 64 bits, et six mots additionnés donnent les codes de huit
// possibles d'un coup (un code ne dépasse pas 45 : pas de retenue d'un
// octet à l'autre). Les possibles sont complétés à un multiple de huit par
// des tables nulles, de code 0, retirées du compte.
class TablesDesPossibles
{
public:
    explicit TablesDesPossibles(const std::vector<Possible>& possibles)
        : nbPossibles(possibles.size()), nbMots((possibles.size() + 7) / 8), entrees(TailleTable * nbMots)
    {
        for (std::size_t i = 0; i < nbPossibles; ++i) {
            const TableDeMarque table = TableDe(DeRang(possibles[i].Rang));
            for (std::size_t e = 0; e < TailleTable; ++e)
                entrees[e * nbMots + i / 8] |= std::uint64_t{table[e]} << (8 * (i % 8));
        }
    }

    std::uint64_t SommeDesCarres(const Clefs& clef) const
    {
        std::array<const std::uint64_t*, 6> colonnes{};
        for (std::size_t k = 0; k < colonnes.size(); ++k)
            colonnes[k] = &entrees[clef[k] * nbMots];
        std::array<std::uint32_t, 2 * NbCodes> nb{};
        for (std::size_t m = 0; m < nbMots; ++m) {
            const std::uint64_t codes = colonnes[0][m] + colonnes[1][m] + colonnes[2][m] + colonnes[3][m]
                                        + colonnes[4][m] + colonnes[5][m];
            for (std::size_t octet = 0; octet < 8; octet += 2) {
                ++nb[(codes >> (8 * octet)) & 0xff];
                ++nb[NbCodes + ((codes >> (8 * octet + 8)) & 0xff)];
            }
        }
        std::uint64_t somme = 0;
        for (std::size_t code = 0; code < NbCodes; ++code) {
            std::uint64_t effectif = std::uint64_t{nb[code]} + nb[NbCodes + code];
            if (code == 0)
                effectif -= 8 * nbMots - nbPossibles;
            somme += effectif * effectif;
        }
        return somme;
    }

private:
    std::size_t nbPossibles;
    std::size_t nbMots;
    std::vector<std::uint64_t> entrees;
};

// Au-delà, les tables des possibles prendraient trop de place.
constexpr std::size_t NbMaxTablesDesPossibles = 2048;

struct Coup {
    std::size_t Rang;
    std::uint64_t SommeDesCarres;
};

// Les lignes à évaluer : dans chaque classe de symétrie, la plus petite des
// combinaisons qui gardent les boules posées, par rang croissant. Les
// symétries ne respectent pas forcément les boules posées : une classe peut
// en garder certaines et pas d'autres, toutes de même somme.
std::vector<std::uint16_t> Representants(const Historique& historique, const Combinaison& partielle,
                                         const std::vector<Possible>& possibles)
{
    // Une couleur qu'aucun possible ne contient ne vaut jamais de pion : une
    // ligne en marque autant, quelle que soit la couleur absente qu'elle pose
    // dans une alvéole libre. On ne garde que celles où toute couleur absente
    // est la première d'entre elles, la plus petite de leur groupe.
    std::array<bool, NbCouleurs + 1> presente{};
    for (const Possible& p : possibles) {
        for (const std::int32_t couleur : DeRang(p.Rang))
            presente[static_cast<std::size_t>(couleur)] = true;
    }
    const auto premiereAbsente = static_cast<std::int32_t>(
        std::find(presente.begin() + IndiceGris, presente.end(), false) - presente.begin());
    const auto normale = [&](const Combinaison& c) {
        for (std::size_t n = 0; n < c.size(); ++n) {
            if (partielle[n] == IndiceVide && !presente[static_cast<std::size_t>(c[n])] && c[n] != premiereAbsente)
                return false;
        }
        return true;
    };

    std::vector<TableDImages> generateurs;
    for (const Symetrie& s : GenerateursDesSymetries(historique))
        generateurs.push_back(TableDImagesDe(s));
    // Par rang croissant, la première combinaison non vue qui garde les
    // boules posées est la plus petite de sa classe à les garder ; toute sa
    // classe est alors marquée vue.
    std::vector<std::uint16_t> representants;
    std::bitset<NbCombinaisons> vues;
    std::vector<std::size_t> pile;
    for (std::size_t rang = 0; rang < NbCombinaisons; ++rang) {
        if (vues[rang])
            continue;
        if (const Combinaison c = DeRang(rang); !Respecte(c, partielle) || !normale(c))
            continue;
        representants.push_back(static_cast<std::uint16_t>(rang));
        vues.set(rang);
        pile.assign(1, rang);
        while (!pile.empty()) {
            const std::size_t x = pile.back();
            pile.pop_back();
            for (const TableDImages& s : generateurs) {
                const std::size_t y = Image(s, x);
                if (!vues[y]) {
                    vues.set(y);
                    pile.push_back(y);
                }
            }
        }
    }
    return representants;
}

// Le coup de ChoisirIndice, ses possibles déjà filtrés (non vides).
std::optional<Coup> MeilleurCoup(const Historique& historique, const Combinaison& partielle,
                                 const std::vector<Possible>& possibles)
{
    const std::size_t nbPossibles = possibles.size();
    std::optional<TablesDesPossibles> tables;

    // Aucune ligne ne fait mieux que de séparer tous les possibles (somme
    // égale à leur nombre) : si l'un d'eux y parvient, le premier qui y
    // parvient l'emporte. Il faut pour cela au plus 20 possibles, autant que
    // de marques différentes.
    constexpr std::size_t NbMarques = 20;
    if (nbPossibles <= NbMarques) {
        tables.emplace(possibles);
        for (const Possible& p : possibles) {
            if (Respecte(DeRang(p.Rang), partielle) && tables->SommeDesCarres(p.Clef) == nbPossibles)
                return Coup{p.Rang, nbPossibles};
        }
    }

    const std::vector<std::uint16_t> representants = Representants(historique, partielle, possibles);
    const bool parTablesDesPossibles = nbPossibles < representants.size() && nbPossibles <= NbMaxTablesDesPossibles;
    if (parTablesDesPossibles && !tables)
        tables.emplace(possibles);
    std::bitset<NbCombinaisons> estPossible;
    for (const Possible& p : possibles)
        estPossible.set(p.Rang);

    std::optional<Coup> meilleur;
    for (const std::uint16_t rang : representants) {
        const Combinaison c = DeRang(rang);
        const std::uint64_t somme = parTablesDesPossibles ? tables->SommeDesCarres(ClefsDesCombinaisons[rang])
                                                       : SommeDesCarres(TableDe(c), possibles);
        if (!meilleur || somme < meilleur->SommeDesCarres
            || (somme == meilleur->SommeDesCarres && estPossible[rang] && !estPossible[meilleur->Rang]))
            meilleur = Coup{rang, somme};
    }
    return meilleur;
}

// Le meilleur coup d'une partie vide, toujours le même : calculé une fois.
const Coup& PremierCoup()
{
    static const Coup premier = *MeilleurCoup({}, Combinaison{}, PossiblesApres({}));
    return premier;
}

// La première des lignes [debut, fin) que « joue » contredit ; « debut » est la ligne 1.
std::optional<Contradiction> ContradictionDans(Historique::const_iterator debut, Historique::const_iterator fin,
                                               const Combinaison& joue)
{
    for (auto ligne = debut; ligne != fin; ++ligne) {
        if (const Marque aurait = ScorerLigne(ligne->Joue, joue); aurait != ligne->Reponse)
            return Contradiction{static_cast<int>(ligne - debut) + 1, aurait, ligne->Reponse};
    }
    return std::nullopt;
}

// La lecture de la ligne i de l'historique. « possibles » tient ceux d'avant
// elle et en sort restreint à ceux d'après ; « precedente » est la lecture de
// la ligne i − 1 (nullptr pour la première) ; « connu », s'il est donné, le
// meilleur coup à la place de la ligne i, déjà cherché.
LectureLigne LireLaLigne(const Historique& historique, std::size_t i, std::vector<Possible>& possibles,
                         const LectureLigne* precedente, const Coup* connu = nullptr)
{
    const LigneJouee& ligne = historique[i];
    const auto debut = historique.begin();
    double laissee = 0;
    double meilleure = 0;
    // Une ligne qui en répète une autre, marque comprise, ne change ni les
    // possibles ni les symétries : le meilleur coup qui la suit est le sien.
    const auto repetee = [&](std::size_t k) {
        return std::any_of(debut, debut + static_cast<std::ptrdiff_t>(k), [&](const LigneJouee& l) {
            return l.Joue == historique[k].Joue && l.Reponse == historique[k].Reponse;
        });
    };
    if (!possibles.empty()) {
        const auto nb = static_cast<double>(possibles.size());
        laissee = static_cast<double>(SommeDesCarres(TableDe(ligne.Joue), possibles)) / nb;
        if (connu != nullptr) {
            meilleure = static_cast<double>(connu->SommeDesCarres) / nb;
        } else if (precedente != nullptr && repetee(i - 1)) {
            meilleure = precedente->MoyenneDuMeilleurCoup;
        } else if (i == 0) {
            meilleure = static_cast<double>(PremierCoup().SommeDesCarres) / nb;
        } else {
            const Historique avant(debut, debut + static_cast<std::ptrdiff_t>(i));
            if (const std::optional<Coup> coup = MeilleurCoup(avant, Combinaison{}, possibles))
                meilleure = static_cast<double>(coup->SommeDesCarres) / nb;
        }
    }
    Restreindre(possibles, ligne);

    const std::optional<Contradiction> contredite =
        ContradictionDans(debut, debut + static_cast<std::ptrdiff_t>(i), ligne.Joue);
    return {possibles.size(), contredite ? contredite->Ligne : 0, laissee, meilleure};
}

} // namespace

bool EstPossible(const Combinaison& candidate, const Historique& historique)
{
    return std::all_of(historique.begin(), historique.end(), [&](const LigneJouee& ligne) {
        return ScorerLigne(ligne.Joue, candidate) == ligne.Reponse;
    });
}

std::vector<Combinaison> CombinaisonsPossibles(const Historique& historique)
{
    const auto& toutes = ToutesLesCombinaisons();
    std::vector<Combinaison> possibles;
    std::copy_if(toutes.begin(), toutes.end(), std::back_inserter(possibles),
                 [&](const Combinaison& c) { return EstPossible(c, historique); });
    return possibles;
}

std::size_t NbCombinaisonsPossibles(const Historique& historique)
{
    const auto& toutes = ToutesLesCombinaisons();
    return static_cast<std::size_t>(std::count_if(toutes.begin(), toutes.end(),
        [&](const Combinaison& c) { return EstPossible(c, historique); }));
}

std::optional<Combinaison> ChoisirIndice(const Historique& historique, const Combinaison& partielle)
{
    if (historique.empty() && partielle == Combinaison{})
        return DeRang(PremierCoup().Rang);
    const std::vector<Possible> possibles = PossiblesApres(historique);
    if (possibles.empty())
        return std::nullopt;
    const std::optional<Coup> coup = MeilleurCoup(historique, partielle, possibles);
    if (!coup)
        return std::nullopt;
    return DeRang(coup->Rang);
}

std::vector<LectureLigne> LireLaPartie(const Historique& historique)
{
    std::vector<LectureLigne> lecture;
    lecture.reserve(historique.size());
    // L'ensemble possible se resserre ligne après ligne : chaque ligne ne
    // reteste que les survivantes des précédentes.
    std::vector<Possible> possibles = PossiblesApres({});
    for (std::size_t i = 0; i < historique.size(); ++i)
        lecture.push_back(LireLaLigne(historique, i, possibles, lecture.empty() ? nullptr : &lecture.back()));
    return lecture;
}

std::optional<Contradiction> PremiereContradiction(const Historique& historique, const Combinaison& joue)
{
    return ContradictionDans(historique.begin(), historique.end(), joue);
}

TLecteurDePartie::TLecteurDePartie()
{
    rangsPossibles.resize(NbCombinaisons);
    std::iota(rangsPossibles.begin(), rangsPossibles.end(), std::uint16_t{0});
}

namespace {

std::vector<Possible> PossiblesDeRangs(const std::vector<std::uint16_t>& rangs)
{
    std::vector<Possible> possibles;
    possibles.reserve(rangs.size());
    for (const std::uint16_t rang : rangs)
        possibles.push_back({ClefsDesCombinaisons[rang], rang});
    return possibles;
}

} // namespace

const LectureLigne& TLecteurDePartie::Lire(const LigneJouee& ligne, AideDeLaLigne aide)
{
    std::vector<Possible> possibles = PossiblesDeRangs(rangsPossibles);
    const std::optional<Coup> connu =
        coupSuivant ? std::optional(Coup{coupSuivant->Rang, coupSuivant->SommeDesCarres}) : std::nullopt;
    // Une ligne qui en répète une autre, marque comprise, laisse les mêmes possibles, donc le même meilleur coup.
    const bool repetee = std::find_if(lignes.begin(), lignes.end(), [&](const LigneJouee& l) {
                             return l.Joue == ligne.Joue && l.Reponse == ligne.Reponse;
                         }) != lignes.end();
    if (!repetee) {
        coupSuivant.reset();
        sures.reset();
    }
    lignes.push_back(ligne);
    aides.push_back(aide);
    lectures.push_back(LireLaLigne(lignes, lignes.size() - 1, possibles, lectures.empty() ? nullptr : &lectures.back(),
                                   connu ? &*connu : nullptr));
    rangsPossibles.clear();
    for (const Possible& p : possibles)
        rangsPossibles.push_back(p.Rang);
    return lectures.back();
}

std::optional<Combinaison> TLecteurDePartie::CoupSuivant()
{
    if (!coupSuivant) {
        std::optional<Coup> coup;
        if (lignes.empty())
            coup = PremierCoup();
        else if (!rangsPossibles.empty())
            coup = MeilleurCoup(lignes, Combinaison{}, PossiblesDeRangs(rangsPossibles));
        if (!coup)
            return std::nullopt;
        coupSuivant = CoupConnu{coup->Rang, coup->SommeDesCarres};
    }
    return DeRang(coupSuivant->Rang);
}

std::uint64_t TLecteurDePartie::SommeDuMeilleurCoup()
{
    return CoupSuivant() ? coupSuivant->SommeDesCarres : 0;
}

Conseil TLecteurDePartie::Conseiller(const Combinaison& posee)
{
    Conseil conseil{rangsPossibles.size(), {}, false, false, 0, 0, std::nullopt};
    const std::vector<Combinaison>& toutes = ToutesLesCombinaisons();
    if (!sures) {
        // Une alvéole reste sûre tant que chaque possible y a la couleur du
        // premier ; plus aucune ne l'étant, les suivants n'y changent rien.
        Combinaison communes{};
        if (!rangsPossibles.empty())
            communes = toutes[rangsPossibles.front()];
        for (auto rang = rangsPossibles.begin(); rang != rangsPossibles.end() && communes != Combinaison{}; ++rang) {
            const Combinaison& c = toutes[*rang];
            for (std::size_t n = 0; n < c.size(); ++n) {
                if (communes[n] != c[n])
                    communes[n] = IndiceVide;
            }
        }
        sures = communes;
    }
    conseil.Sures = *sures;
    conseil.Complete = std::none_of(posee.begin(), posee.end(), [](std::int32_t c) { return c == IndiceVide; });
    conseil.PoseesPossibles = std::any_of(rangsPossibles.begin(), rangsPossibles.end(), [&](std::uint16_t rang) {
        return Respecte(toutes[rang], posee);
    });
    if (conseil.Complete) {
        if (!rangsPossibles.empty()) {
            const auto nb = static_cast<double>(rangsPossibles.size());
            conseil.MoyenneLaissee =
                static_cast<double>(SommeDesCarres(TableDe(posee), rangsPossibles)) / nb;
            conseil.MoyenneDuMeilleurCoup = static_cast<double>(SommeDuMeilleurCoup()) / nb;
        }
        conseil.Contredite = PremiereContradiction(lignes, posee);
    }
    return conseil;
}

int LignesAuSeulIndice(const Combinaison& cachee)
{
    if (!std::all_of(cachee.begin(), cachee.end(), EstCouleur))
        return 0;
    Historique historique;
    while (historique.empty() || historique.back().Reponse.NbCouleursEnPlace != NbAlveoles) {
        const std::optional<Combinaison> coup = ChoisirIndice(historique, {});
        if (!coup)
            return 0;
        historique.push_back({*coup, ScorerLigne(*coup, cachee)});
    }
    return static_cast<int>(historique.size());
}
