// Sonde du banc des réactions (bench/reactions.sh) : joue par XTEST, sur
// l'écran X de chacun, le jeu et ses témoins, tour à tour et action par action,
// et lit l'écran lui-même (MIT-SHM) jusqu'à voir ce que chaque action montre.
// Rien n'est ajouté aux programmes mesurés.
//
//   sonde_reactions pas     TOURS jeu=:N glisser=:M etiquettes=:K
//   sonde_reactions ecoute  TOURS jeu=:N etiquettes=:K
//   sonde_reactions clavier TOURS jeu=:N etiquettes=:K
//   sonde_reactions indice  TOURS jeu=:N etiquettes=:K
//
// « pas » : des parties de seize lignes de 1 1 1 1 1, dont les lignes se jouent
// tour à tour au double-clic à l'allure d'une personne (appui de 40 ms, 80 ms
// entre les deux clics), par H (l'indice, puis la ligne réécrite en 1 1 1 1 1
// au clavier), au double-clic en rafale (tout envoyé d'un coup) ou au clavier
// en rafale (1 1 1 1 1 Entrée d'un coup) ; puis la boîte de fin, A, Échap,
// Ctrl+N ; puis une partie jouée par H Entrée en rafale, jusqu'à ce que
// l'indice la gagne. Le double-clic se compare au témoin qui glisse, le reste
// aux étiquettes.
// « ecoute » : les mêmes parties au clavier, sous un client AT-SPI qui écoute
// (reactions.sh le lance) ; seul le dernier Ok se mesure.
// « clavier » : les mêmes parties au clavier, chaque Entrée et A mesurés.
// « indice » : chaque ligne de chaque tour par H au pas, réécrite au clavier,
// puis Entrée au pas : une mesure de H et d'Entrée par ligne et par tour (« pas »
// n'en prend qu'une tous les quatre tours).
//
// Le premier tour, à blanc, situe les boîtes et les fenêtres d'analyse. Avec
// QUELORIN_BANC_RAPIDE (sous ctest), le tour à blanc et douze lignes du tour
// mesuré se jouent au clavier, et aucun objectif ne compte. Sort 1 si un
// objectif n'est pas tenu, 2 si une mesure manque.
#include "fermeture_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
using Instant = Horloge::time_point;

double MsDepuis(Instant debut) { return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count(); }
void Dormir(double ms) { std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000))); }

// Disposition du plateau, celle de src/plateau.h et src/plateau.ui.
constexpr int NbLignes = 16;
constexpr int NbAlveoles = 5;
int CentreX(int colonne) { return 15 + 35 * colonne + 15; }
int CentreY(int ligne) { return 10 + 35 * ligne + 15; }
// Le premier pion d'une ligne, ou son tiret : les deux couvrent ce point.
constexpr int PionX = 207;
int PionY(int ligne) { return 28 + 35 * ligne; }
constexpr int BouleGriseX = 40 + 15;
constexpr int BouleGriseY = 664 + 15;
// Couleur des barres du graphique de l'analyse (TGraphiqueAnalyse::CouleurBarre).
constexpr unsigned long CouleurBarre = 0xDDEBD0;

struct Rect {
    int x, y, l, h;
};

// Une image de l'écran en mémoire partagée, d'une taille donnée.
class TCapture
{
public:
    TCapture(Display* x, int l, int h)
        : ecran(x)
    {
        const int numero = DefaultScreen(x);
        image = XShmCreateImage(x, DefaultVisual(x, numero), static_cast<unsigned>(DefaultDepth(x, numero)), ZPixmap,
                                nullptr, &segment, static_cast<unsigned>(l), static_cast<unsigned>(h));
        segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line * image->height), IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        XShmAttach(x, &segment);
        XSync(x, False);
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }
    ~TCapture()
    {
        XShmDetach(ecran, &segment);
        XDestroyImage(image);
        shmdt(segment.shmaddr);
    }
    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;

    void Lire(int x, int y) { XShmGetImage(ecran, DefaultRootWindow(ecran), image, x, y, AllPlanes); }
    unsigned long Pixel(int i, int j) const
    {
        return reinterpret_cast<const std::uint32_t*>(image->data + j * image->bytes_per_line)[i] & 0xFFFFFFUL;
    }

private:
    Display* ecran;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
};

// Une bande d'une ligne de pixels, et ce qu'elle doit montrer.
struct Bande {
    int y = -1, x = 0, l = 0;
    unsigned long couleur = 0;
    int minimum = 0; // pixels de cette couleur qu'il faut voir
};

struct Programme {
    std::string nom;
    Display* x = nullptr;
    Window plateau = 0;
    int X = 0, Y = 0;
    unsigned long vert = 0, trou = 0, grise = 0;
    std::map<std::pair<int, int>, std::unique_ptr<TCapture>> captures;
    Bande boite, fenetreAnalyse, graphique;

    TCapture& Capture(int l, int h)
    {
        auto& c = captures[{l, h}];
        if (!c)
            c = std::make_unique<TCapture>(x, l, h);
        return *c;
    }
    unsigned long Point(int px, int py)
    {
        TCapture& c = Capture(1, 1);
        c.Lire(X + px, Y + py);
        return c.Pixel(0, 0);
    }
    int Compter(const Bande& b, unsigned long couleur)
    {
        TCapture& c = Capture(b.l, 1);
        c.Lire(b.x, b.y);
        int n = 0;
        for (int i = 0; i < b.l; ++i)
            n += c.Pixel(i, 0) == couleur ? 1 : 0;
        return n;
    }
    bool Vue(const Bande& b) { return b.y >= 0 && Compter(b, b.couleur) >= b.minimum; }

    void Touche(KeySym touche, bool appui)
    {
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, touche), appui ? True : False, CurrentTime);
        XFlush(x);
    }
    void Frappe(KeySym touche)
    {
        Touche(touche, true);
        Touche(touche, false);
    }
    void Bouton(bool appui)
    {
        XTestFakeButtonEvent(x, 1, appui ? True : False, CurrentTime);
        XFlush(x);
    }
    void Aller(int px, int py)
    {
        XTestFakeMotionEvent(x, DefaultScreen(x), X + px, Y + py, CurrentTime);
        XFlush(x);
    }
    // Fermer le plateau comme le ferait un gestionnaire de fenêtres (WM_DELETE_WINDOW).
    void Fermer() { DemanderLaFermeture(x, plateau); }
    // Ctrl+N : une nouvelle partie.
    void NouvellePartie()
    {
        Touche(XK_Control_L, true);
        Frappe(XK_n);
        Touche(XK_Control_L, false);
    }
    // Ce que ferait un gestionnaire de fenêtres quand une boîte se ferme : le clavier au plateau.
    void RendreLeClavier()
    {
        XSetInputFocus(x, plateau, RevertToParent, CurrentTime);
        XSync(x, False);
    }
};

// Une chose à voir : « vu » est vrai quand l'écran la montre ; mesurée depuis « depart ».
struct Guet {
    std::function<bool()> vu;
    Instant depart;
    double ms = -1;
};
// Une saisie à faire pendant qu'on guette, « apres » ms après « depart ».
struct Prevue {
    Instant depart;
    double apres;
    std::function<void()> faire;
    bool faite = false;
};

// Guette jusqu'à tout voir, au plus « delai » ms ; les saisies prévues partent à leur heure.
bool Guetter(std::vector<Guet>& guets, std::vector<Prevue> prevues = {}, double delai = 3000)
{
    const Instant debut = Horloge::now();
    for (;;) {
        bool tout = true;
        for (Guet& g : guets) {
            if (g.ms < 0 && g.vu())
                g.ms = MsDepuis(g.depart);
            tout = tout && g.ms >= 0;
        }
        for (Prevue& p : prevues) {
            if (!p.faite && MsDepuis(p.depart) >= p.apres) {
                p.faire();
                p.faite = true;
            }
        }
        const bool prevuesFaites = std::all_of(prevues.begin(), prevues.end(), [](const Prevue& p) { return p.faite; });
        if (tout && prevuesFaites)
            return true;
        if (MsDepuis(debut) > delai) {
            for (Prevue& p : prevues)
                if (!p.faite)
                    p.faire();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

double Guetter1(const std::function<bool()>& vu, Instant depart, double delai = 3000)
{
    std::vector<Guet> g{{vu, depart}};
    Guetter(g, {}, delai);
    return g[0].ms;
}

bool AttendreQue(const std::function<bool()>& vu, double delai = 3000)
{
    return Guetter1(vu, Horloge::now(), delai) >= 0;
}

// Le titre d'une fenêtre, tel que Qt l'écrit (_NET_WM_NAME en UTF-8, sinon WM_NAME).
std::string Titre(Display* x, Window w)
{
    for (const char* propriete : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = 0;
        int format = 0;
        unsigned long nb = 0, reste = 0;
        unsigned char* octets = nullptr;
        if (XGetWindowProperty(x, w, XInternAtom(x, propriete, False), 0, 256, False, AnyPropertyType, &type, &format,
                               &nb, &reste, &octets) == Success && octets != nullptr) {
            std::string titre(reinterpret_cast<char*>(octets), nb);
            XFree(octets);
            if (!titre.empty())
                return titre;
        }
    }
    return {};
}

// La première fenêtre de premier niveau visible que « retenue » accepte, ou 0.
Window ChercherFenetre(Display* x, const std::function<bool(Window, const std::string&)>& retenue)
{
    Window racine = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned int nb = 0;
    Window trouvee = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &racine, &parent, &enfants, &nb) == 0)
        return 0;
    for (unsigned int i = 0; i < nb && trouvee == 0; ++i) {
        XWindowAttributes attributs;
        if (XGetWindowAttributes(x, enfants[i], &attributs) == 0 || attributs.map_state != IsViewable)
            continue;
        if (retenue(enfants[i], Titre(x, enfants[i])))
            trouvee = enfants[i];
    }
    if (enfants != nullptr)
        XFree(enfants);
    return trouvee;
}

Rect Place(Display* x, Window w)
{
    XWindowAttributes attributs;
    XGetWindowAttributes(x, w, &attributs);
    int ex = 0, ey = 0;
    Window enfant = 0;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &ex, &ey, &enfant);
    return {ex, ey, attributs.width, attributs.height};
}

// La couleur la plus fréquente d'une bande de pixels, et combien de fois.
std::pair<unsigned long, int> CouleurDominante(Programme& p, const Rect& bande)
{
    TCapture& c = p.Capture(bande.l, 1);
    c.Lire(bande.x, bande.y);
    std::map<unsigned long, int> nb;
    for (int i = 0; i < bande.l; ++i)
        ++nb[c.Pixel(i, 0)];
    const auto m = std::max_element(nb.begin(), nb.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return {m->first, m->second};
}

// Une fenêtre nouvelle, ni le plateau ni une image de glisser : une boîte, l'analyse.
Window NouvelleFenetre(Programme& p, double delai = 5000)
{
    Window trouvee = 0;
    AttendreQue(
        [&] {
            trouvee = ChercherFenetre(p.x, [&](Window w, const std::string&) {
                const Rect r = Place(p.x, w);
                return w != p.plateau && r.l > 100 && r.h > 60;
            });
            return trouvee != 0;
        },
        delai);
    return trouvee;
}

// Bande de « fenetre » à voir : sa quatrième rangée de pixels, de sa couleur de fond (six sur dix).
Bande BandeDeFond(Programme& p, Window fenetre)
{
    const Rect r = Place(p.x, fenetre);
    const auto [couleur, nb] = CouleurDominante(p, {r.x, r.y + 3, r.l, 1});
    const int ecran = DisplayWidth(p.x, DefaultScreen(p.x));
    return {r.y + 3, 0, ecran, couleur, nb * 6 / 10};
}

// La plus basse rangée de la fenêtre où se voient des barres du graphique.
Bande BandeDesBarres(Programme& p, Window fenetre)
{
    const Rect r = Place(p.x, fenetre);
    const int ecran = DisplayWidth(p.x, DefaultScreen(p.x));
    for (int y = r.y + r.h - 1; y >= r.y; --y) {
        if (p.Compter({y, r.x, r.l, 0, 0}, CouleurBarre) > 0)
            return {y, 0, ecran, CouleurBarre, 1};
    }
    return {};
}

// --- Mesures -------------------------------------------------------------------

struct Serie {
    std::vector<double> ms;
    void Ajouter(double v)
    {
        if (v >= 0)
            ms.push_back(v);
        else
            ++manquees;
    }
    int manquees = 0;
    double Mediane() const
    {
        if (ms.empty())
            return -1;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const std::size_t m = v.size() / 2;
        return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
    }
    double Pire() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
};

// Mesures[programme][quoi]
using Mesures = std::map<std::string, std::map<std::string, Serie>>;

std::string Nom(const char* quoi, int ligne)
{
    char n[96];
    std::snprintf(n, sizeof n, "%s, ligne %02d", quoi, ligne + 1);
    return n;
}

// La rangée de la ligne montre cinq boules, ou la boule grise partout.
bool LignePleine(Programme& p, int ligne)
{
    TCapture& c = p.Capture(CentreX(4) - CentreX(0) + 1, 1);
    c.Lire(p.X + CentreX(0), p.Y + CentreY(ligne));
    for (int k = 0; k < NbAlveoles; ++k)
        if (c.Pixel(35 * k, 0) == p.trou)
            return false;
    return true;
}
bool LigneGrise(Programme& p, int ligne)
{
    TCapture& c = p.Capture(CentreX(4) - CentreX(0) + 1, 1);
    c.Lire(p.X + CentreX(0), p.Y + CentreY(ligne));
    for (int k = 0; k < NbAlveoles; ++k)
        if (c.Pixel(35 * k, 0) != p.grise)
            return false;
    return true;
}
bool PionVu(Programme& p, int ligne) { return p.Point(PionX, PionY(ligne)) != p.vert; }

// Un double-clic sur la boule grise, à l'allure d'une personne ; la boule de
// l'alvéole (ligne, colonne), depuis le second appui.
double DoubleClicAuPas(Programme& p, int ligne, int colonne)
{
    p.Aller(BouleGriseX, BouleGriseY);
    p.Bouton(true);
    Dormir(40);
    p.Bouton(false);
    Dormir(80);
    const Instant appui = Horloge::now();
    p.Bouton(true);
    std::vector<Guet> g{{[&] { return p.Point(CentreX(colonne), CentreY(ligne)) == p.grise; }, appui}};
    Guetter(g, {{appui, 40, [&] { p.Bouton(false); }}});
    Dormir(60);
    return g[0].ms;
}

// Une touche à l'allure d'une personne : ce qu'elle montre, depuis l'appui.
double ToucheAuPas(Programme& p, KeySym touche, const std::function<bool()>& vu, double delai = 3000)
{
    const Instant appui = Horloge::now();
    p.Touche(touche, true);
    std::vector<Guet> g{{vu, appui}};
    Guetter(g, {{appui, 40, [&] { p.Touche(touche, false); }}}, delai);
    return g[0].ms;
}

// 1 → 1 → … : la ligne réécrite en 1 1 1 1 1 par le curseur, depuis l'alvéole 1.
void ReecrireAuClavier(Programme& p)
{
    for (int k = 0; k < NbAlveoles; ++k) {
        if (k > 0)
            p.Frappe(XK_Right);
        p.Frappe(XK_1);
    }
}

enum class Genre { DoubleClicsAuPas, IndiceAuPas, DoubleClicsEnRafale, ClavierEnRafale, Clavier };

// Une ligne jouée, puis Entrée ; les mesures notées si « notees ».
void JouerLigne(Programme& p, int ligne, Genre genre, Mesures& m, bool notees)
{
    auto& mesures = m[p.nom];
    const auto noter = [&](const std::string& quoi, double ms) {
        if (notees)
            mesures[quoi].Ajouter(ms);
    };
    const bool derniere = ligne == NbLignes - 1;
    // Entrée : les pions (et, à la dernière ligne, les boules révélées et la boîte).
    std::vector<Guet> ok;
    Instant entree;
    const auto guetsDEntree = [&](Instant depart) {
        ok.push_back({[&p, ligne] { return PionVu(p, ligne); }, depart});
        if (derniere) {
            ok.push_back({[&p] { return p.Point(CentreX(4), CentreY(NbLignes)) != p.vert; }, depart});
            // La boîte, une fois située (au premier tour, elle ne l'est pas encore).
            ok.push_back({[&p] { return p.boite.y < 0 || p.Vue(p.boite); }, depart});
        }
    };
    const auto noterEntree = [&](const char* allure) {
        if (!derniere) {
            noter(Nom((std::string("Entrée → pions, ") + allure).c_str(), ligne), ok[0].ms);
            return;
        }
        noter(std::string("dernier Ok → pions et boules révélées, ") + allure,
              ok[0].ms < 0 || ok[1].ms < 0 ? -1 : std::max(ok[0].ms, ok[1].ms));
        if (p.boite.y >= 0)
            noter(std::string("dernier Ok → boîte, ") + allure, ok[2].ms);
    };

    switch (genre) {
    case Genre::DoubleClicsAuPas:
        for (int c = 0; c < NbAlveoles; ++c)
            noter("double-clic → boule, au pas", DoubleClicAuPas(p, ligne, c));
        break;
    case Genre::IndiceAuPas:
        noter(Nom("H → ligne, au pas", ligne), ToucheAuPas(p, XK_h, [&] { return LignePleine(p, ligne); }));
        Dormir(60);
        ReecrireAuClavier(p);
        AttendreQue([&] { return LigneGrise(p, ligne); });
        Dormir(60);
        break;
    case Genre::Clavier:
        for (int c = 0; c < NbAlveoles; ++c)
            p.Frappe(XK_1);
        AttendreQue([&] { return LigneGrise(p, ligne); });
        break;
    case Genre::DoubleClicsEnRafale: {
        p.Aller(BouleGriseX, BouleGriseY);
        std::vector<Guet> boules;
        for (int c = 0; c < NbAlveoles; ++c) {
            XTestFakeButtonEvent(p.x, 1, True, CurrentTime);
            XTestFakeButtonEvent(p.x, 1, False, CurrentTime);
            const Instant second = Horloge::now();
            XTestFakeButtonEvent(p.x, 1, True, CurrentTime);
            XTestFakeButtonEvent(p.x, 1, False, CurrentTime);
            XFlush(p.x);
            boules.push_back({[&p, ligne, c] { return p.Point(CentreX(c), CentreY(ligne)) == p.grise; }, second});
        }
        Guetter(boules);
        for (const Guet& g : boules)
            noter("double-clic → boule, en rafale", g.ms);
        // Chaque appui a lancé un glisser, que le témoin d'étiquettes ne connaît pas :
        // Entrée vient ensuite, à l'allure d'une personne.
        Dormir(60);
        break;
    }
    case Genre::ClavierEnRafale: {
        // 1 1 1 1 1 Entrée, d'un coup : les pions, depuis Entrée.
        for (int c = 0; c < NbAlveoles; ++c)
            p.Frappe(XK_1);
        entree = Horloge::now();
        p.Frappe(XK_Return);
        guetsDEntree(entree);
        Guetter(ok);
        noterEntree("en rafale");
        Dormir(80);
        return;
    }
    }
    // Entrée, à l'allure d'une personne.
    entree = Horloge::now();
    p.Touche(XK_Return, true);
    guetsDEntree(entree);
    Guetter(ok, {{entree, 40, [&] { p.Touche(XK_Return, false); }}});
    noterEntree(genre == Genre::Clavier ? "au clavier" : "au pas");
    Dormir(80);
}

// H Entrée, d'un coup, ligne après ligne, jusqu'à ce que l'indice gagne la
// partie du jeu ; chaque programme joue autant de lignes. H → ligne depuis H,
// les pions depuis Entrée.
bool FermerLaBoite(Programme& p);
void IndiceEnRafale(std::vector<Programme*> programmes, Mesures& m, bool notees)
{
    for (int ligne = 0; ligne < NbLignes; ++ligne) {
        bool fini = false;
        for (Programme* p : programmes) {
            const Instant h = Horloge::now();
            p->Frappe(XK_h);
            const Instant entree = Horloge::now();
            p->Frappe(XK_Return);
            std::vector<Guet> g{{[p, ligne] { return LignePleine(*p, ligne); }, h}, {[p, ligne] { return PionVu(*p, ligne); }, entree}};
            Guetter(g);
            if (notees) {
                m[p->nom][Nom("H → ligne, en rafale", ligne)].Ajouter(g[0].ms);
                m[p->nom][Nom("Entrée → pions, en rafale après H", ligne)].Ajouter(g[1].ms);
            }
            // La partie du jeu finie (gagnée par l'indice) : sa boîte vient.
            if (p->nom == "jeu" && ligne < NbLignes - 1)
                fini = AttendreQue([p] { return p->Vue(p->boite); }, 150);
            Dormir(60);
        }
        if (fini || ligne == NbLignes - 1)
            break;
    }
    for (Programme* p : programmes) {
        if (p->nom == "jeu")
            FermerLaBoite(*p);
        p->NouvellePartie();
        AttendreQue([p] { return !PionVu(*p, 0); });
        Dormir(100);
    }
}

// La boîte de fin refermée par Entrée, le clavier rendu au plateau.
bool FermerLaBoite(Programme& p)
{
    if (p.boite.y < 0) {
        const Window boite = NouvelleFenetre(p);
        if (boite == 0)
            return false;
        Dormir(300);
        p.boite = BandeDeFond(p, boite);
    }
    if (!AttendreQue([&] { return p.Vue(p.boite); }))
        return false;
    Dormir(150);
    p.Frappe(XK_Return);
    if (!AttendreQue([&] { return !p.Vue(p.boite); }))
        return false;
    Dormir(50);
    p.RendreLeClavier();
    return true;
}

// A, la fenêtre d'analyse et son graphique, Échap ; puis Ctrl+N.
void AnalyseEtNouvelle(Programme& p, Mesures& m, bool notees)
{
    Dormir(400); // le joueur regarde le plateau, puis appuie sur A
    if (p.fenetreAnalyse.y < 0) {
        p.Frappe(XK_a);
        const Window fenetre = NouvelleFenetre(p);
        if (fenetre != 0) {
            Dormir(500);
            p.fenetreAnalyse = BandeDeFond(p, fenetre);
            p.graphique = BandeDesBarres(p, fenetre);
        }
    } else {
        const Instant appui = Horloge::now();
        p.Touche(XK_a, true);
        std::vector<Guet> g{{[&] { return p.Vue(p.fenetreAnalyse); }, appui}, {[&] { return p.Vue(p.graphique); }, appui}};
        Guetter(g, {{appui, 40, [&] { p.Touche(XK_a, false); }}});
        if (notees) {
            m[p.nom]["A → fenêtre d'analyse peinte"].Ajouter(g[0].ms);
            m[p.nom]["A → graphique de l'analyse peint"].Ajouter(g[1].ms);
        }
    }
    Dormir(200);
    p.Frappe(XK_Escape);
    AttendreQue([&] { return !p.Vue(p.fenetreAnalyse); });
    Dormir(50);
    p.RendreLeClavier();
    Dormir(50);
    p.NouvellePartie();
    AttendreQue([&] { return !PionVu(p, 0) && p.Point(CentreX(0), CentreY(0)) == p.trou; });
    Dormir(100);
}

bool Ouvrir(Programme& p, const std::string& affichage)
{
    p.x = XOpenDisplay(affichage.c_str());
    if (p.x == nullptr) {
        std::fprintf(stderr, "sonde : pas d'écran %s\n", affichage.c_str());
        return false;
    }
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    if (!XTestQueryExtension(p.x, &evenement, &erreur, &majeur, &mineur) || !XShmQueryExtension(p.x)) {
        std::fprintf(stderr, "sonde : %s n'a pas XTEST ou MIT-SHM\n", affichage.c_str());
        return false;
    }
    const std::string titre = p.nom == "jeu" ? "Le Quelorin" : "temoin_" + p.nom;
    AttendreQue([&] { return (p.plateau = ChercherFenetre(p.x, [&](Window, const std::string& t) { return t == titre; })) != 0; },
                20000);
    if (p.plateau == 0) {
        std::fprintf(stderr, "sonde : pas de fenêtre « %s » sur %s\n", titre.c_str(), affichage.c_str());
        return false;
    }
    const Rect r = Place(p.x, p.plateau);
    p.X = r.x;
    p.Y = r.y;
    if (r.l != 336) {
        std::fprintf(stderr, "sonde : « %s » fait %d pixels de large, pas 336\n", titre.c_str(), r.l);
        return false;
    }
    // Le plateau peint : la dernière alvéole de la grille n'a ni le noir de l'écran ni le vert du fond.
    AttendreQue([&] {
        const unsigned long fond = p.Point(5, 5);
        const unsigned long alveole = p.Point(CentreX(4), CentreY(NbLignes - 1));
        return fond != 0 && alveole != 0 && alveole != fond;
    }, 20000);
    Dormir(300);
    p.vert = p.Point(5, 5);
    p.trou = p.Point(CentreX(0), CentreY(0));
    p.grise = p.Point(BouleGriseX, BouleGriseY);
    p.RendreLeClavier();
    Dormir(100);
    return true;
}

// --- Bilan ---------------------------------------------------------------------

struct Objectif {
    std::string quoi;     // mesure (préfixe)
    std::string temoin;   // programme témoin
    double rapportMaxi;   // du jeu au témoin, médianes
    double pireMaxi = -1; // ms, chaque mesure du jeu
};

// 0 : tout mesuré, objectifs tenus (ou sans verdict) ; 1 : un objectif manqué ; 2 : une mesure manque.
int Bilan(const Mesures& m, const std::vector<Objectif>& objectifs, bool verdict)
{
    bool tenu = true;
    bool complet = true;
    std::printf("\n%-52s %20s %20s %8s\n", "médianes et pires, en ms", "Le Quelorin", "témoin", "rapport");
    for (const Objectif& o : objectifs) {
        const auto jeu = m.find("jeu");
        const auto temoin = m.find(o.temoin);
        int series = 0;
        for (const auto& [quoi, serie] : jeu != m.end() ? jeu->second : std::map<std::string, Serie>{}) {
            if (quoi.compare(0, o.quoi.size(), o.quoi) != 0 || temoin == m.end())
                continue;
            ++series;
            const auto t = temoin->second.find(quoi);
            const Serie vide;
            const Serie& st = t != temoin->second.end() ? t->second : vide;
            const double rapport = st.Mediane() > 0 ? serie.Mediane() / st.Mediane() : -1;
            bool ici = rapport > 0 && rapport <= o.rapportMaxi;
            if (o.pireMaxi > 0)
                ici = ici && serie.Pire() <= o.pireMaxi;
            const bool manque = serie.ms.empty() || st.ms.empty() || serie.manquees + st.manquees > 0;
            complet = complet && !manque;
            tenu = tenu && ici;
            std::printf("%-52s %8.2f %9.2f  %8.2f %9.2f  %6.2f  %s%s\n", quoi.c_str(), serie.Mediane(), serie.Pire(),
                        st.Mediane(), st.Pire(), rapport, ici ? "" : "au-delà de l'objectif",
                        manque ? " (mesures manquées)" : "");
        }
        // Une mesure qui n'a rien donné du tout (fenêtre jamais vue, par exemple) manque aussi.
        if (series == 0) {
            complet = false;
            std::printf("%-52s aucune mesure\n", o.quoi.c_str());
        }
        std::printf("  objectif : rapport %.1f au plus face au témoin « %s »", o.rapportMaxi, o.temoin.c_str());
        if (o.pireMaxi > 0)
            std::printf(", et chaque mesure du jeu %.1f ms au plus", o.pireMaxi);
        std::printf("\n");
    }
    if (!complet) {
        std::printf("\nDes mesures manquent.\n");
        return 2;
    }
    if (verdict)
        std::printf("\n%s\n", tenu ? "Objectifs tenus." : "Objectifs manqués.");
    return !verdict || tenu ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || (std::strcmp(argv[1], "pas") != 0 && std::strcmp(argv[1], "ecoute") != 0
                     && std::strcmp(argv[1], "clavier") != 0 && std::strcmp(argv[1], "indice") != 0)) {
        std::fprintf(stderr, "usage : %s pas|ecoute|clavier|indice TOURS nom=affichage…\n", argv[0]);
        return 2;
    }
    const bool clavier = std::strcmp(argv[1], "clavier") == 0;
    const bool indice = std::strcmp(argv[1], "indice") == 0;
    const bool ecoute = clavier || std::strcmp(argv[1], "ecoute") == 0;
    const int tours = std::max(1, std::atoi(argv[2]));
    // Sous ctest : peu de mesures, aucun objectif ; il faut seulement que tout se mesure.
    const bool rapide = std::getenv("QUELORIN_BANC_RAPIDE") != nullptr;
    const bool verdict = !rapide;
    std::vector<Programme> programmes;
    for (int i = 3; i < argc; ++i) {
        const char* egal = std::strchr(argv[i], '=');
        if (egal == nullptr)
            return 2;
        Programme& p = programmes.emplace_back();
        p.nom.assign(argv[i], static_cast<std::size_t>(egal - argv[i]));
        if (!Ouvrir(p, egal + 1))
            return 2;
    }

    Mesures m;
    // Tour 0 à blanc : chaque boîte et chaque fenêtre d'analyse situées.
    for (int tour = 0; tour <= tours; ++tour) {
        const bool notees = tour > 0;
        for (int ligne = 0; ligne < NbLignes; ++ligne) {
            // Rapide (sous ctest) : le tour à blanc au clavier, puis une ligne de chaque genre.
            const Genre genre = indice                                               ? Genre::IndiceAuPas
                                : ecoute || (rapide && (tour == 0 || ligne >= 4)) ? Genre::Clavier
                                                                                  : static_cast<Genre>((ligne + tour) % 4);
            for (Programme& p : programmes)
                JouerLigne(p, ligne, genre, m, notees && (!ecoute || clavier || ligne == NbLignes - 1));
        }
        for (Programme& p : programmes) {
            if (!FermerLaBoite(p)) {
                std::fprintf(stderr, "sonde : la boîte de fin de « %s » n'est pas venue, ou ne s'est pas fermée\n",
                             p.nom.c_str());
                return 2;
            }
        }
        for (Programme& p : programmes) {
            if ((!ecoute || clavier) && !indice)
                AnalyseEtNouvelle(p, m, notees);
            else {
                p.NouvellePartie();
                AttendreQue([&] { return !PionVu(p, 0); });
                Dormir(100);
            }
        }
        // Puis une partie jouée par H Entrée en rafale, la boîte de fin déjà située.
        if (!ecoute && !indice) {
            std::vector<Programme*> auClavier;
            for (Programme& p : programmes)
                if (p.nom != "glisser")
                    auClavier.push_back(&p);
            IndiceEnRafale(auClavier, m, notees);
        }
        std::fprintf(stderr, "tour %d/%d fini\n", tour, tours);
    }

    std::printf("%d tours ; chaque mesure, de la saisie envoyée (XTEST) à l'écran qui la montre.\n", tours);
    std::vector<Objectif> objectifs;
    if (clavier) {
        objectifs = {{"Entrée → pions", "etiquettes", 1.2}, {"dernier Ok", "etiquettes", 1.2},
                     {"A → graphique", "etiquettes", 1.0, 1000.0 / 60}};
    } else if (indice) {
        objectifs = {{"H → ligne", "etiquettes", 1.2}, {"Entrée → pions", "etiquettes", 1.2}};
    } else if (ecoute) {
        objectifs = {{"dernier Ok → pions et boules révélées", "etiquettes", 1.2}, {"dernier Ok → boîte", "etiquettes", 1.2}};
    } else {
        objectifs = {{"double-clic → boule", "glisser", 1.3},
                     {"Entrée → pions", "etiquettes", 1.2},
                     {"H → ligne", "etiquettes", 1.2},
                     {"A → graphique", "etiquettes", 1.0, 1000.0 / 60},
                     {"A → fenêtre", "etiquettes", 1.0},
                     // Sans client qui écoute, à titre indicatif : l'objectif se juge sous écoute.
                     {"dernier Ok", "etiquettes", 100}};
    }
    const int statut = Bilan(m, objectifs, verdict);
    for (Programme& p : programmes)
        p.Fermer();
    return statut;
}
