// Le plateau tel que le jeu le pose sur un écran, et la bande d'une de ses
// lignes : ce que les tests des places comparent aux fenêtres posées.
#pragma once

#include "ecran.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace cadre_plateau {

// Le plateau à sa place habituelle, à sa taille.
inline const QPoint Place(575, 116);
inline const QSize Taille(336, 716);

// Le cadre du plateau tel que le jeu le pose sur cet écran.
inline QRect CadreDuPlateau(const QRect& ecran)
{
    const Ajustement ajustement = AjusterALEcran(ecran, ecran.topLeft() + Place, Taille);
    return {ajustement.position, AEchelle(QRect(QPoint(), Taille), ajustement.echelle).size().grownBy(CadreEstime)};
}

// La bande d'une ligne du plateau (contour de 7 + 35r à 42 + 35r), à l'écran.
inline QRect BandeDeLaLigne(const QRect& cadreDuPlateau, int ligne)
{
    const double echelle = static_cast<double>(cadreDuPlateau.height() - CadreEstime.top() - CadreEstime.bottom())
                           / Taille.height();
    const QRect bande = AEchelle(QRect(0, 7 + 35 * ligne, Taille.width(), 36), echelle);
    return bande.translated(cadreDuPlateau.topLeft() + QPoint(CadreEstime.left(), CadreEstime.top()));
}

} // namespace cadre_plateau
