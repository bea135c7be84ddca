// Ce qu'entend un lecteur d'écran sur le plateau, et l'anneau du curseur.
//
// Un lecteur d'écran dit ce qui reçoit le focus ; un nom ou une description
// changés ailleurs restent muets (Orca, avec Qt 6.4, ne dit même pas ceux de
// l'objet qui a le focus). Chaque action ne produit donc qu'une annonce : le
// focus arrive une fois sur une alvéole dont le nom dit où est le curseur et
// dont la description dit ce qui vient de changer. Si l'alvéole visée a déjà
// le focus, il passe à son jumeau, posé sur elle. Une alvéole que le focus
// quitte n'est renommée qu'après son départ, sans quoi le lecteur commencerait
// une phrase aussitôt coupée. Une annonce se dit une fois : quand le plateau
// perd la main (boîte, aide, autre fenêtre), elle s'efface, et son retour ne
// redit que l'alvéole du curseur.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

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

    // Le jumeau est un enfant du plateau, caché jusqu'à son premier usage.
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

    // Le widget qui prend le focus à la place d'une alvéole qui l'a déjà.
    QWidget* Jumeau() const;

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

    // Lance « changer », qui renomme des alvéoles, puis pose le curseur en
    // (ligne, colonne) avec « annonce », même s'il y est déjà. L'alvéole visée
    // est résolue une seule fois, avant le changement : « changer » ne doit ni
    // déplacer la ligne courante ni créer ou détruire d'alvéole.
    void ChangerPuisPoser(const std::function<void()>& changer, int ligne, int colonne, const QString& annonce);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Focaliser(QLabel* cible, const QString& annonce, bool redire);

    Resolution resoudre;
    int ligne = 0;
    int colonne = 0;
    QPointer<QWidget> jumeau;
    QPointer<QLabel> alveoleAnnonce;  // celle dont la description porte la dernière annonce
    QPointer<QLabel> alveoleQuittee;  // celle que le focus va quitter : son nom change après
    std::optional<QString> nomDiffere;
};
