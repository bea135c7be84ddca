// Le Quelorin : point d'entrée.
#include "plateau.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Pas de titre d'application : le nom du programme s'applique (il titre les messages).
    application.setApplicationVersion(QStringLiteral(QUELORIN_VERSION));
    // Nom de l'entrée de bureau installée : les shells Wayland y rattachent la fenêtre.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quelorin"));

    QIcon icone;
    for (const int taille : {16, 22, 24, 32, 48, 64, 96, 128, 256})
        icone.addFile(QStringLiteral(":/icones/quelorin-%1.png").arg(taille), QSize(taille, taille));
    QApplication::setWindowIcon(icone);

    TFormPlateau FormPlateau;
    FormPlateau.show();
    return application.exec();
}
