// Le Quelorin : point d'entrée.
#include "images.h"
#include "plateau.h"
#include "traduction.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Pas de titre d'application : le nom du programme s'applique (il titre les messages).
    application.setApplicationVersion(QStringLiteral(QUELORIN_VERSION));
    // Nom de l'entrée de bureau installée : les shells Wayland y rattachent la fenêtre.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Quelorin"));

    // Avant toute fenêtre : menus contextuels et boutons standard de Qt en français.
    TraduireQt(application);

    // L'icône de la fenêtre (barre de titre, Alt+Tab) ; les menus et les docks
    // prennent celle du thème installé. Les grandes tailles, lentes à décoder et
    // à envoyer au serveur X, ne servent qu'à un écran à 200 %.
    QIcon icone;
    for (const int taille : {16, 24, 32, 48, 64, 128}) {
        if (taille <= 64 || application.devicePixelRatio() > 1.0)
            icone.addPixmap(LirePng(QStringLiteral(":/icones/quelorin-%1.png").arg(taille)));
    }
    QApplication::setWindowIcon(icone);

    TFormPlateau FormPlateau;
    FormPlateau.show();
    return application.exec();
}
