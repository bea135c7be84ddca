// Chargement des images du jeu depuis les ressources.
#pragma once

#include <QPixmap>
#include <QString>

// Lit un PNG par le lecteur intégré de Qt.
QPixmap LirePng(const QString& chemin);

// Charge « :/ressource », ou sa variante « @2x » (rapport de pixels 2) quand
// un écran a un rapport de pixels supérieur à 1.
QPixmap ChargerImage(const QString& ressource);
