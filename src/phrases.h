// Les phrases du plateau : ce qu'il montre et ce que dit le lecteur d'écran.
// Fonctions pures, sans fenêtre (QtCore seulement) ; les lignes et les alvéoles
// se reçoivent comptées de 0 et se disent comptées de 1. Les nombres ont la
// forme française écrite (espace fine insécable des milliers, virgule
// décimale) ; ce qui se dit passe ensuite par PourLOreille, qui en fait la
// forme dite.
#pragma once

#include "deduction.h"
#include "regles.h"
#include "session.h"

#include <QString>
#include <QStringList>

#include <vector>

// « rouge », accordé avec « boule » ; « vide » pour IndiceVide.
QString NomCouleur(std::int32_t indice);

// « rouge, verte, bleue, bleue, orange » : les couleurs de gauche à droite.
QString TexteCouleurs(const Combinaison& combinaison);

// « 2 pions noirs, 1 pion blanc », ou « aucune bonne couleur ».
QString TexteMarque(const Marque& marque);

// « Ligne 1, alvéole 2 : rouge » : une alvéole de la ligne jouée.
QString TexteAlveole(int ligne, int colonne, std::int32_t indice);

// « Ligne 1 : 2 pions noirs » : la réponse à une ligne.
QString TexteReponse(int ligne, const Marque& marque);

// « Ligne 1 : rouge, verte, … ; 2 pions noirs » : une ligne marquée, d'une phrase.
QString TexteLigneMarquee(int ligne, const LigneJouee& jouee);

// « Indice, ligne 1 : rouge, verte, … » : la ligne que l'indice a complétée.
QString TexteIndice(int ligne, const Combinaison& indice);

// « Combinaison cachée : rouge, verte, … » : la rangée révélée après une défaite.
QString TexteRevelation(const Combinaison& cachee);

// « Nouvelle partie » sur le même plateau.
QString TexteNouvellePartie();

// « Touches : 1 à 6 pour les couleurs, … » : où sont les touches, en une phrase
// (point final compris). Dite par la première annonce de chaque plateau.
QString TexteTouches();

// La première annonce d'un plateau neuf, après l'aide : « Nouvelle partie sur
// 8 lignes. », ou « Valeur refusée : nouvelle partie sur 16 lignes. » quand la
// saisie n'a pas été prise, puis les touches.
QString TexteNouveauPlateau(int lignes, bool refusee);

// Toutes les touches, du plateau et de l'aide, phrase par phrase.
QString TexteToutesLesTouches();

// « De 6 à 16 lignes » : ce que prend le champ du nombre de lignes.
QString TexteBornesLignes();

// Une touche de jeu une fois la partie finie.
QString TextePartieTerminee();

// Dit avec la boîte de défaite : la réponse de la dernière ligne, puis la
// combinaison cachée, dans l'ordre des alvéoles.
QString TexteDefaite(int derniereLigne, const Marque& marque, const Combinaison& cachee);

// « Pion noir », « Pion blanc » : un pion après le premier d'une ligne.
QString TextePion(bool noir);

// La lecture d'une ligne après la partie, sur deux ou trois lignes : ce qui
// restait possible, la ligne contredite s'il y en a une, la moyenne laissée
// face au meilleur coup (« combinaison » au singulier sous deux).
QString TexteLecture(const LectureLigne& lecture);

// « Symboles affichés » ou « Symboles masqués » : le chiffre des boules, allumé ou éteint.
QString TexteSymboles(bool affiches);

// La forme dite d'une phrase : les chiffres d'un nombre se suivent sans
// séparateur des milliers (« 3125 », « 2720,8 ») ; toute autre espace fine ou
// insécable devient une espace ordinaire ; « n° » se dit « numéro » (la voix
// française lirait « ène »). Avec l'espace fine, que la voix
// française lit « trois, cent vingt-cinq », Orca la passe telle quelle ; il
// coupe ce qu'il envoie à la voix à chaque autre espace (sauf entre deux
// entiers), et « 2 720,8 », « … : 1 360. » s'y disaient encore « deux, sept
// cent vingt virgule huit », « un, trois cent soixante ».
QString PourLOreille(const QString& texte);

// Les nombres de l'analyse, à la française : « 7 776 », « 2 720,8 ».
QString TexteEntier(std::size_t nombre);
QString TexteMoyenne(double moyenne);

// La lecture dite après la partie, d'une phrase : « Après cette ligne :
// 120 combinaisons encore possibles ; en moyenne elle en laissait 90,0, le
// meilleur coup 29,1. », avec la ligne contredite s'il y en a une.
QString TexteLectureDite(const LectureLigne& lecture);

// Une ligne marquée relue après la partie : sa phrase, puis sa lecture.
QString TexteLigneLue(int ligne, const LigneJouee& jouee, const LectureLigne& lecture);

// Ce que dit A pendant la partie.
QString TexteAnalyseApresLaPartie();

// La fenêtre d'analyse : son titre, les en-têtes du tableau et les huit
// cases d'une ligne, dans le même ordre (« Contredit » vide si rien, « Aide »
// vide sans aide, voir TexteAide).
QString TexteTitreAnalyse();
QStringList EnTetesAnalyse();
QStringList CasesAnalyse(int ligne, const LigneJouee& jouee, const LectureLigne& lecture, AideDeLaLigne aide = {});

// Ce que dit chacune de ces cases : sa colonne, puis sa valeur (« Réponse :
// 1 pion noir », « Contredit : aucune » pour la case vide), pour qu'une case
// atteinte par les flèches se comprenne seule, d'une ligne à l'autre aussi.
QStringList CasesAnalyseDites(int ligne, const LigneJouee& jouee, const LectureLigne& lecture, AideDeLaLigne aide = {});

// La case « Aide » d'une ligne : « indice », « conseils », « indice,
// conseils », ou rien.
QString TexteAide(AideDeLaLigne aide);

// « Partie n° 4821 : gagnée en 7 lignes ; l'indice seul l'aurait trouvée en
// 5. », ou « Partie n° 4821 : perdue au bout de 16 lignes ; … » : le bilan en
// tête de la fenêtre. Sans numéro (0) : « Gagné en 7 lignes ; … ». Avec des
// lignes aidées : « … gagnée en 7 lignes, dont 2 lignes aidées ; … ».
QString TexteBilan(std::int32_t numero, bool gagnee, int lignes, int lignesAuSeulIndice, int lignesAidees = 0);

// « Cette session : 3 parties finies, 2 gagnées, en 5,5 lignes en moyenne ;
// l'indice seul, 4,5. », sous le bilan ; « 1 partie finie, 1 gagnée, en 5
// lignes ; l'indice seul, 4. », « 2 parties finies, aucune gagnée. ».
QString TexteSession(const BilanDeSession& session);

// Le graphique : son nom, ses axes et sa légende (barre, marque du meilleur
// coup, ligne contredite), et la phrase qui le résume : « De 7 776 à
// 1 combinaison en 5 lignes ; la ligne 3 en laissait 4 fois plus que le
// meilleur coup. »
QString TexteNomGraphique();
QString TexteAxePossibles();
QString TexteAxeLignes();
QStringList LegendesGraphique();
QString TexteResumeGraphique(const std::vector<LectureLigne>& lectures);

// --- Le numéro de la partie ----------------------------------------------------

// « Partie n° 4821 » : le numéro d'une partie, tel qu'il s'écrit (sans
// séparateur des milliers : c'est un nom, pas une quantité).
QString TexteNumeroDePartie(std::int32_t numero);

// « Le Quelorin, partie n° 4821 » : ce que « Copier » met dans le presse-papiers.
QString TexteNumeroAPartager(std::int32_t numero);

// La boîte « Rejouer une partie » : son titre, la ligne « Partie en cours :
// n° 4821 », le bouton « Copier », le champ « Numéro de la partie », ses bornes
// (« De 1 à 7776 ») et la saisie refusée, « Un numéro de 1 à 7776. ».
QString TexteTitreRejouer();
QString TextePartieEnCours(std::int32_t numero);
QString TexteCopier();
QString TexteChampNumero();
QString TexteBornesNumero();
QString TexteNumeroRefuse();

// « Partie n° 4821. » : ce que dit le plateau d'une partie rejouée, au lieu de
// « Nouvelle partie ».
QString TextePartieRejouee(std::int32_t numero);

// La description de la boîte de fin, suivie du numéro : « Ligne 5 : 5 pions
// noirs. Partie n° 4821. ».
QString TexteFinNumerotee(const QString& description, std::int32_t numero);
// Les conseils : le titre de leur fenêtre, et ses lignes pendant la partie.
// « Combinaisons encore possibles : 120 » ; « Alvéoles sûres : 3 verte,
// 5 grise » (« Alvéole sûre : … » pour une seule), ou « Aucune alvéole n'est
// encore sûre. » ; pour la ligne en cours, des boules posées qui ne vont avec
// aucune combinaison possible le disent ; complète, « Cette ligne laisserait
// en moyenne 14,2 combinaisons ; le meilleur coup, 9,3. », puis la première
// ligne qu'elle contredit, s'il y en a une, et ce qu'elle y aurait reçu.
QString TexteTitreConseils();
QStringList TexteConseils(const Conseil& conseil, const Combinaison& posee);
// Leur seule ligne une fois la partie finie.
QString TexteConseilsPartieTerminee();

// Dit après la réponse de chaque Ok, conseils ouverts : « Conseils : 120
// combinaisons encore possibles. », puis les alvéoles sûres s'il y en a.
QString TexteConseilsDits(const Conseil& conseil);

// Dit une fois, conseils ouverts, quand la ligne complétée en contredit une.
QString TexteLigneContredite(int ligneContredite);

// « Conseils ouverts » ou « Conseils fermés » : la touche C.
QString TexteConseilsOuverts(bool ouverts);

// Une annonce, puis une autre, d'une seule description : « Ligne 1 : 2 pions
// noirs. Conseils : … ». L'une ou l'autre peut être vide.
QString TexteALaSuite(const QString& annonce, const QString& suite);
