// Glissée devant libxcb (LD_PRELOAD) dans le jeu, note dans le journal
// ALLERS_RETOURS_JOURNAL, une ligne par chose, l'heure en millisecondes en tête :
//   « K » une touche enfoncée lue du serveur X ;
//   « R » une réponse attendue du serveur (un aller-retour) ;
//   « I » une image envoyée au serveur (ce que Qt a peint, par mémoire partagée
//         ou non).
// Le journal est ouvert en ajout : un script peut y écrire ses propres lignes.
// Les types de libxcb sont redits ici au plus juste : seul compte l'ordre des
// arguments, transmis tels quels.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Cookie {
    unsigned int sequence;
};

double Maintenant()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Noter(const char* quoi)
{
    static FILE* journal = [] {
        const char* chemin = std::getenv("ALLERS_RETOURS_JOURNAL");
        FILE* f = chemin != nullptr ? std::fopen(chemin, "a") : nullptr;
        if (f != nullptr)
            std::setvbuf(f, nullptr, _IOLBF, 0);
        return f;
    }();
    if (journal != nullptr)
        std::fprintf(journal, "%.3f %s\n", Maintenant(), quoi);
}

// La fonction d'origine : dans la suite des bibliothèques, ou dans « bibliotheque »,
// que Qt a chargée lui-même (son greffon xcb) sans l'offrir à la suite.
template <typename F>
F Origine(const char* nom, const char* bibliotheque = nullptr)
{
    void* f = dlsym(RTLD_NEXT, nom);
    if (f == nullptr && bibliotheque != nullptr)
        f = dlsym(dlopen(bibliotheque, RTLD_NOW | RTLD_NOLOAD), nom);
    return reinterpret_cast<F>(f);
}

// Un événement lu du serveur : une touche enfoncée (KeyPress, 2) se note.
void* Lu(void* evenement)
{
    if (evenement != nullptr && (*static_cast<const std::uint8_t*>(evenement) & 0x7f) == 2)
        Noter("K");
    return evenement;
}

} // namespace

extern "C" {

void* xcb_wait_for_reply(void* c, unsigned int requete, void** erreur)
{
    static const auto f = Origine<void* (*)(void*, unsigned int, void**)>("xcb_wait_for_reply");
    Noter("R");
    return f(c, requete, erreur);
}

void* xcb_wait_for_reply64(void* c, std::uint64_t requete, void** erreur)
{
    static const auto f = Origine<void* (*)(void*, std::uint64_t, void**)>("xcb_wait_for_reply64");
    Noter("R");
    return f(c, requete, erreur);
}

Cookie xcb_shm_put_image(void* c, std::uint32_t d, std::uint32_t gc, std::uint16_t l, std::uint16_t h,
                         std::uint16_t sx, std::uint16_t sy, std::uint16_t sl, std::uint16_t sh, std::int16_t dx,
                         std::int16_t dy, std::uint8_t profondeur, std::uint8_t format, std::uint8_t signaler,
                         std::uint32_t segment, std::uint32_t decalage)
{
    using Fonction = Cookie (*)(void*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const auto f = Origine<Fonction>("xcb_shm_put_image", "libxcb-shm.so.0");
    Noter("I");
    return f(c, d, gc, l, h, sx, sy, sl, sh, dx, dy, profondeur, format, signaler, segment, decalage);
}

Cookie xcb_put_image(void* c, std::uint8_t format, std::uint32_t d, std::uint32_t gc, std::uint16_t l,
                     std::uint16_t h, std::int16_t dx, std::int16_t dy, std::uint8_t marge, std::uint8_t profondeur,
                     std::uint32_t longueur, const std::uint8_t* donnees)
{
    using Fonction = Cookie (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                const std::uint8_t*);
    static const auto f = Origine<Fonction>("xcb_put_image");
    Noter("I");
    return f(c, format, d, gc, l, h, dx, dy, marge, profondeur, longueur, donnees);
}

void* xcb_wait_for_event(void* c)
{
    static const auto f = Origine<void* (*)(void*)>("xcb_wait_for_event");
    return Lu(f(c));
}

void* xcb_poll_for_event(void* c)
{
    static const auto f = Origine<void* (*)(void*)>("xcb_poll_for_event");
    return Lu(f(c));
}

void* xcb_poll_for_queued_event(void* c)
{
    static const auto f = Origine<void* (*)(void*)>("xcb_poll_for_queued_event");
    return Lu(f(c));
}

} // extern "C"
