// Le Quelorin : point d'entrée.
#include "images.h"
#include "plateau.h"
#include "traduction.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler GestionnaireQt = nullptr;

// Pendant la création de l'application : sans affichage, Qt s'arrêterait sur un
// long message anglais ; il ne reste qu'une ligne en français et le code 1.
void SansEcran(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtFatalMsg) {
        const QByteArray affichage = qgetenv("DISPLAY");
        const QByteArray raison = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                      ? "la plateforme « " + qgetenv("QT_QPA_PLATFORM") + " » n'a pas démarré"
                                  : affichage.isEmpty() ? QByteArray("aucun affichage (DISPLAY est vide)")
                                                        : "l'affichage « " + affichage + " » ne répond pas";
        std::fprintf(stderr, "Le Quelorin a besoin d'un écran graphique : %s.\n", raison.constData());
        std::_Exit(1);
    }
    // Les avertissements de la plateforme précèdent l'erreur : elle seule est dite.
    if (contexte.category != nullptr && qstrncmp(contexte.category, "qt.qpa.", 7) == 0)
        return;
    if (GestionnaireQt != nullptr)
        GestionnaireQt(type, contexte, texte);
}

} // namespace

int main(int argc, char* argv[])
{
    GestionnaireQt = qInstallMessageHandler(SansEcran);
    QApplication application(argc, argv);
    qInstallMessageHandler(GestionnaireQt);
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
