// Fenêtre vide de comparaison pour le banc de démarrage : rien qu'un QWidget
// de la taille du plateau, à la même place.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    // Un titre, comme le plateau : le banc trouve la fenêtre par lui.
    fenetre.setWindowTitle(QStringLiteral("fenetre_vide"));
    fenetre.resize(336, 716);
    fenetre.move(575, 116);
    fenetre.show();
    return application.exec();
}
