#include "symboles.h"

#include "images.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Ressources des boules de la palette et de leur chiffre, dans l'ordre des indices.
constexpr std::array<const char*, NbCouleurs> RessourcesBoules = {
    "boules/grise.png", "boules/rouge.png", "boules/verte.png",
    "boules/bleue.png", "boules/violette.png", "boules/orange.png",
};

} // namespace

TSymboles::TSymboles(QObject* parent)
    : QObject(parent)
{
    for (std::size_t i = 0; i < simples.size(); ++i)
        simples[i] = ChargerImage(QLatin1String(RessourcesBoules[i]));
}

QPixmap TSymboles::Boule(std::int32_t indice) const
{
    if (indice < IndiceGris || indice > IndiceOrange)
        return {};
    const auto i = static_cast<std::size_t>(indice - 1);
    if (!affiches)
        return simples[i];
    if (chiffrees[i].isNull()) {
        // Même taille et même rapport de pixels : le chiffre se peint pixel pour pixel.
        QPixmap boule = simples[i].copy();
        QPainter peintre(&boule);
        peintre.drawPixmap(0, 0, ChargerImage(QStringLiteral("chiffres/%1.png").arg(indice)));
        peintre.end();
        chiffrees[i] = boule;
    }
    return chiffrees[i];
}

void TSymboles::Basculer(bool affiches_, const std::function<QLabel*(std::int32_t)>& palette,
                         const std::function<QLabel*(std::size_t)>& alveole, const std::vector<std::int32_t>& couleurs)
{
    affiches = affiches_;
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        palette(indice)->setPixmap(Boule(indice));
    for (std::size_t n = 0; n < couleurs.size(); ++n) {
        if (QLabel* image = alveole(n); image != nullptr && couleurs[n] != IndiceVide)
            image->setPixmap(Boule(couleurs[n]));
    }
}

std::vector<std::int32_t> CouleursDuPlateau(const Historique& lignes, const Combinaison& jouee, int ligneCourante,
                                            int maxiLigne, const std::optional<Combinaison>& revelee)
{
    std::vector<std::int32_t> couleurs(static_cast<std::size_t>((maxiLigne + 1) * NbAlveoles), IndiceVide);
    const auto poser = [&](int ligne, const Combinaison& combinaison) {
        if (ligne >= 0 && ligne <= maxiLigne)
            std::copy(combinaison.begin(), combinaison.end(), couleurs.begin() + ligne * NbAlveoles);
    };
    for (std::size_t ligne = 0; ligne < lignes.size(); ++ligne)
        poser(static_cast<int>(ligne), lignes[ligne].Joue);
    if (ligneCourante < maxiLigne)
        poser(ligneCourante, jouee);
    if (revelee)
        poser(maxiLigne, *revelee);
    return couleurs;
}
