// Fenêtre vide de comparaison pour le banc de démarrage : rien qu'un QWidget
// de la taille du plateau, à la même place.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(336, 716);
    fenetre.move(575, 116);
    fenetre.show();
    return application.exec();
}
