// Le menu du plateau : chaque commande du jeu et sa touche.
//
// Ses éléments sont les QAction mêmes de TTouchesPlateau, dans leur ordre :
// une touche et son élément ne peuvent pas se contredire, et chaque élément
// montre sa touche. Le menu s'ouvre par un clic droit sur le plateau (fond,
// alvéoles, pions : ce qui n'a pas de menu à soi ; un appui sur une boule de la
// palette reste un glisser, le plateau le garde pour lui), par la touche Menu
// et par Maj+F10 ; ouvert au clavier, il paraît sur l'alvéole du curseur. Les
// gardes le montrent : jamais pendant un glisser, sous une boîte ni après
// Quitter, ni par-dessus un autre menu ; Ctrl+Q y quitte le jeu. Il s'ouvre son
// premier élément choisi, que le lecteur d'écran dit ; refermé sans rien
// choisir, le curseur se redit (voir TAnnonceur).
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QMenu;
class QWidget;
class TGardes;
class TTouchesPlateau;

class TMenuPlateau : public QObject
{
public:
    // « curseur » donne l'alvéole du curseur, ou nullptr tant qu'il n'y en a pas.
    TMenuPlateau(QWidget* plateau, const TTouchesPlateau& touches, TGardes& gardes,
                 std::function<QWidget*()> curseur);

    QMenu* Menu() const { return menu; }

    // Ouvre le menu à un point de l'écran, si les gardes le permettent.
    bool Ouvrir(QPoint global);
    // Au milieu de l'alvéole du curseur (du plateau, s'il n'y en a pas).
    void OuvrirAuCurseur();

protected:
    // Les demandes de menu contextuel qui remontent jusqu'au plateau.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* plateau;
    TGardes& gardes;
    QMenu* menu;
    std::function<QWidget*()> curseur;
};
