// Sonde du banc de démarrage.
//   sonde_ecran X Y RRGGBB commande [arguments…]
// Lance la commande, guette sur l'écran X le point (X, Y) jusqu'à ce qu'il prenne
// la couleur RRGGBB, écrit sur la sortie le temps écoulé depuis le lancement, en
// millisecondes, puis ferme la fenêtre sous ce point comme le ferait un
// gestionnaire de fenêtres (WM_DELETE_WINDOW) et attend la fin de la commande.
//   sonde_ecran X Y ?
// Écrit la couleur actuelle du point.
#include "fermeture_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

unsigned long CouleurDuPoint(Display* ecran, Window racine, int x, int y)
{
    XImage* image = XGetImage(ecran, racine, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const auto composante = [&](unsigned long masque) {
        unsigned long valeur = pixel & masque;
        while (masque != 0 && (masque & 1UL) == 0) {
            masque >>= 1;
            valeur >>= 1;
        }
        return valeur & 0xFFUL;
    };
    const unsigned long rgb = composante(image->red_mask) << 16 | composante(image->green_mask) << 8
                              | composante(image->blue_mask);
    XDestroyImage(image);
    return rgb;
}

// Demande la fermeture de la fenêtre de premier niveau sous le point.
void FermerFenetre(Display* ecran, Window racine, int x, int y)
{
    int fx = 0;
    int fy = 0;
    Window fenetre = None;
    XTranslateCoordinates(ecran, racine, racine, x, y, &fx, &fy, &fenetre);
    if (fenetre != None)
        DemanderLaFermeture(ecran, fenetre);
}

// Attend la fin du processus, au plus « delai » ; sinon le tue avec son groupe.
int Attendre(pid_t pid, std::chrono::milliseconds delai)
{
    const auto fin = Horloge::now() + delai;
    int statut = 0;
    while (waitpid(pid, &statut, WNOHANG) == 0) {
        if (Horloge::now() > fin) {
            kill(-pid, SIGKILL);
            waitpid(pid, &statut, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || (argv[3][0] != '?' && argc < 5)) {
        std::fprintf(stderr, "usage : %s X Y RRGGBB commande [arguments…] | %s X Y ?\n", argv[0], argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* ecran = XOpenDisplay(nullptr);
    if (ecran == nullptr) {
        std::fprintf(stderr, "sonde : pas d'écran X\n");
        return 2;
    }
    const Window racine = DefaultRootWindow(ecran);
    if (argv[3][0] == '?') {
        std::printf("%06lX\n", CouleurDuPoint(ecran, racine, x, y));
        return 0;
    }
    const unsigned long attendue = std::strtoul(argv[3], nullptr, 16);

    const auto debut = Horloge::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[4], argv + 4);
        std::_Exit(127);
    }
    if (pid < 0) {
        std::perror("sonde : fork");
        return 2;
    }

    // Un point toutes les demi-millisecondes : assez fin, sans accaparer le serveur X.
    bool vue = false;
    while (!vue && Horloge::now() - debut < std::chrono::seconds(30)) {
        vue = CouleurDuPoint(ecran, racine, x, y) == attendue;
        if (!vue)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
    if (!vue) {
        std::fprintf(stderr, "sonde : le point (%d, %d) n'a jamais pris la couleur %06lX\n", x, y, attendue);
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::printf("%.1f\n", ms);
    std::fflush(stdout);

    // Un instant pour que le programme atteigne son régime, puis la fermeture.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    FermerFenetre(ecran, racine, x, y);
    const int code = Attendre(pid, std::chrono::seconds(10));
    XCloseDisplay(ecran);
    if (code != 0) {
        std::fprintf(stderr, "sonde : la commande s'est terminée par %d\n", code);
        return 1;
    }
    return 0;
}
