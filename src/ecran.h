// Le plateau dans l'écran. À sa place s'il y tient, cadre de la fenêtre
// compris ; sinon il glisse juste assez pour y tenir et, plus haut ou plus
// large que l'écran, rapetisse tout entier d'un seul facteur (0,4 au moins,
// assez pour un écran de 640 × 360) : positions, images, icônes des boutons.
// Les constantes de disposition ne changent pas ; ce qui se place ensuite
// passe par AEchelle.
// Les autres fenêtres du jeu (aide, boîtes, analyse…) : PlacerFenetre les pose
// sur le plateau ou à côté, toujours dans l'écran ; c'est à leur contenu de
// tenir dans la taille donnée, en rapetissant ou en défilant.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;
class QWidget;

// Cadre qu'ajoute d'ordinaire un gestionnaire de fenêtres (barre de titre,
// bords) ; le vrai n'est connu qu'une fois la fenêtre montrée.
constexpr QMargins CadreEstime(8, 40, 8, 8);
// En dessous, les pions (16 pixels à l'échelle 1) ne se distinguent plus.
constexpr double EchelleMini = 0.4;

struct Ajustement {
    double echelle = 1.0; // 1, ou moins sur un écran trop petit
    QPoint position;      // coin haut gauche de la fenêtre, hors cadre
};

// Pour une fenêtre de « taille » placée en « position », sur un écran dont la
// partie libre est « ecran ». Fonction pure.
Ajustement AjusterALEcran(const QRect& ecran, const QPoint& position, const QSize& taille);

// Où se pose une fenêtre du jeu par rapport au plateau.
enum class Voisinage {
    SurLePlateau, // centrée sur lui : aide, boîtes, analyse
    ACote,        // contre lui, sans couvrir ce qu'il faut laisser voir
};

// Ce que demande une fenêtre, en zone cliente.
struct DemandeDePlace {
    QSize voulue;
    QSize minimum; // en dessous, son contenu ne se lit plus, même en défilant
    Voisinage voisinage = Voisinage::SurLePlateau;
    QRect aLaisserVoir; // à côté : ce qu'elle ne couvre jamais s'il y a la place (à l'écran, cadre compris)
    QMargins cadre = CadreEstime; // celui que le gestionnaire de fenêtres mettra autour
};

// Zone cliente d'une fenêtre du jeu, sur un écran dont la partie libre est
// « ecran », près du plateau dont « plateau » est le cadre. Elle a la taille
// voulue, réduite à ce que l'écran laisse mais jamais sous le minimum, à moins
// que l'écran ne soit plus petit ; son cadre tient toujours dans l'écran.
// Sur le plateau : centrée sur lui, puis poussée dans l'écran. À côté : contre
// le plateau, à droite, à gauche, en dessous ou au-dessus, du premier côté où
// elle tient entière, sinon de celui où elle garde la plus grande taille sans
// passer sous son minimum ; si aucun ne le peut, de même contre
// « aLaisserVoir », sur le plateau ; faute de place même là, sur le plateau.
// Fonction pure.
QRect PlacerFenetre(const QRect& ecran, const QRect& plateau, const DemandeDePlace& demande);

// Un rectangle logique du plateau à l'échelle donnée.
QRect AEchelle(const QRect& place, double echelle);

// Un trait blanc autour de « logique » (rectangle du plateau à l'échelle 1,
// bords compris), épais d'un pixel logique à l'échelle 1 et jamais moins d'un
// pixel de l'écran : chaque côté couvre la rangée de pixels de son coin, à
// l'échelle, sans s'estomper sur un plateau réduit.
void DessinerContour(QPainter& peintre, const QRect& logique, double echelle, double rapportPixels);

// Ce que couvre ce trait, un pixel de plus de chaque côté, sans l'intérieur du
// rectangle : ce qu'il faut repeindre pour le tracer ou l'effacer.
QRegion ZoneDuContour(const QRect& logique, double echelle);

// Réduit le plateau et ses enfants directs à « echelle » (< 1), une fois, avant
// qu'il ne soit montré : géométries, images étirées, icônes des boutons.
void AppliquerEchelle(QWidget& plateau, double echelle);
