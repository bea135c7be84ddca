// Ce qu'entend un lecteur d'écran sur le plateau, et l'anneau du curseur.
//
// Tout ce que le jeu fait entendre passe par une seule porte : les noms et
// descriptions accessibles qu'il pose, par NommerPourLOreille,
// DecrirePourLOreille et DireLaCase, qui leur donnent leur forme dite
// (PourLOreille : les chiffres d'un nombre d'un seul tenant). Une fenêtre ou
// une annonce nouvelle en hérite en passant par là.
//
// Un lecteur d'écran dit ce qui reçoit le focus ; un nom ou une description
// changés ailleurs restent muets (Orca, avec Qt 6.4, ne dit même pas ceux de
// l'objet qui a le focus). Chaque action ne produit donc qu'une annonce : le
// focus arrive une fois sur une alvéole dont le nom dit où est le curseur et
// dont la description dit ce qui vient de changer. Si l'alvéole visée a déjà
// le focus, il passe à son jumeau, posé sur elle. Une alvéole que le focus
// quitte n'est renommée qu'après son départ, sans quoi le lecteur commencerait
// une phrase aussitôt coupée. Une annonce se dit une fois : quand le plateau
// perd la main (boîte, aide, autre fenêtre, menu surgi), elle s'efface, et son
// retour ne redit que l'alvéole du curseur ; un menu refermé sans rien faire
// (Échap, clic à côté) redit de lui-même cette alvéole, le focus n'ayant pas
// bougé. Une touche refusée dit son annonce seule, sur un jumeau.
// Ce qu'Orca 43 fait du reste : il lit la description d'une fenêtre chaque fois
// qu'elle reprend la main (le plateau n'en a donc pas) ; à même rôle, même nom
// et même place, il tient deux objets pour un seul et se tait (d'où les deux
// jumeaux, qui ne se recouvrent pas au pixel près).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QPainter;
class QTableWidgetItem;

// La porte : le nom, la description accessibles d'un objet, ou le texte que
// dit une case de tableau (Qt::AccessibleTextRole), dans leur forme dite.
void NommerPourLOreille(QWidget* objet, const QString& nom);
void DecrirePourLOreille(QWidget* objet, const QString& description);
void DireLaCase(QTableWidgetItem* element, const QString& dite);

// Une alvéole du plateau (ou une boule révélée) : une image qui porte l'anneau
// du curseur quand elle a le focus.
class TAlveole : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Le curseur du clavier est l'alvéole (Ligne(), Colonne()) ; l'annonceur y
// pose le focus et fait dire ce qui a changé.
class TAnnonceur : public QObject
{
public:
    // L'alvéole d'une position, ou nullptr hors du plateau.
    using Resolution = std::function<QLabel*(int ligne, int colonne)>;

    // Les jumeaux sont des enfants du plateau, montrés avec lui ; hors d'usage, rangés
    // sans taille, et cachés pour le lecteur d'écran.
    TAnnonceur(QWidget* plateau, Resolution alveole);

    // L'anneau de la couleur du focus au bord du trou « alveole », si « cible »
    // a le focus ; à l'échelle de l'alvéole, quelle qu'elle soit.
    static void DessinerCurseur(const QWidget& cible, QPainter& peintre, const QRectF& alveole);

    // Autour du bouton du plateau qui a le focus, s'il y en a un : son image
    // opaque couvre l'anneau que dessine le style. « peintre » peint le plateau.
    static void DessinerFocusDuBouton(const QWidget& plateau, QPainter& peintre);
    // Ce que couvre cet anneau autour de « bouton », dans le plateau : ce qu'il
    // faut repeindre quand le bouton prend ou perd le focus.
    static QRect ZoneDuFocusDuBouton(const QWidget& bouton);

    // Les widgets qui prennent le focus à la place d'une alvéole qui l'a déjà.
    std::array<QWidget*, 2> Jumeaux() const;

    // Donne son nom à une alvéole ; pendant ChangerPuisPoser, celle que le
    // focus quitte ne le reçoit qu'après le départ du focus.
    void Nommer(QLabel* alveole, const QString& nom);

    // Les cinq alvéoles d'une ligne jouée portent une même phrase : elle se lit d'un seul tenant.
    void NommerLaLigne(int ligne, const QString& phrase);

    int Ligne() const { return ligne; }
    int Colonne() const { return colonne; }

    // Le curseur va en (ligne, colonne), avec « annonce » pour description de
    // l'alvéole qui reçoit le focus. Sans annonce ni « redire », rien ne se
    // passe si le focus y est déjà ; rien non plus hors du plateau.
    void Poser(int ligne, int colonne, const QString& annonce = {}, bool redire = false);

    // Le curseur revient où il était (depuis un bouton, par exemple).
    void Revenir();

    // Le curseur reste où il est et redit son alvéole, avec « annonce » s'il y en a une.
    void Redire(const QString& annonce = {});

    // Le curseur reste où il est et ne dit que « annonce », sans relire son
    // alvéole : une touche refusée dit pourquoi, d'abord (la lecture d'une ligne
    // après la partie dure plus de dix secondes).
    void Dire(const QString& annonce);

    // Lance « changer », qui renomme des alvéoles, puis pose le curseur en
    // (ligne, colonne) avec « annonce », même s'il y est déjà. L'alvéole visée
    // est résolue une seule fois, avant le changement : « changer » ne doit ni
    // déplacer la ligne courante ni créer ou détruire d'alvéole.
    void ChangerPuisPoser(const std::function<void()>& changer, int ligne, int colonne, const QString& annonce);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Focaliser(QLabel* cible, const QString& annonce, bool redire);
    // Le jumeau qui n'a pas le focus se pose sur « cible » et prend le focus sous le nom « nom » ; il est rendu.
    QWidget* FocaliserUnJumeau(QLabel* cible, const QString& nom, const QString& description);
    // Ce qui a été dit ne se redira pas : les descriptions se vident.
    void Effacer();
    // Un menu surgi du plateau se referme : s'il n'a rien fait dire ni ouvert, le curseur se redit.
    void ApresLeMenu(int evenementsALaFermeture);
    void Suivre(QWidget* fenetre);

    QWidget* plateau;
    Resolution resoudre;
    int ligne = 0;
    int colonne = 0;
    int evenements = 0; // annonces faites et fenêtres ouvertes, comptées
    std::array<QPointer<QWidget>, 2> jumeaux;
    QPointer<QLabel> alveoleAnnonce;  // celle dont la description porte la dernière annonce
    QPointer<QLabel> alveoleQuittee;  // celle que le focus va quitter : son nom change après
    std::optional<QString> nomDiffere;
};
