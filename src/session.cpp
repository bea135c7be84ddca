#include "session.h"

#include "deduction.h"

void TSession::Noter(const Combinaison& cachee, bool gagnee, int lignes)
{
    ++finies;
    if (!gagnee)
        return;
    const std::int32_t numero = NumeroDeLaCombinaison(cachee);
    if (numero == 0)
        return;
    ++gagnees;
    lignesGagnees += lignes;
    // Une case par numéro, prise à la première partie gagnée : la session ne
    // grandit plus ensuite, si longue soit-elle.
    if (aCompter.empty()) {
        aCompter.assign(NumeroMaxi + 1, 0);
        lignesAuSeulIndice.assign(NumeroMaxi + 1, 0);
    }
    ++aCompter[static_cast<std::size_t>(numero)];
}

BilanDeSession TSession::Bilan()
{
    for (std::size_t numero = 0; numero < aCompter.size(); ++numero) {
        if (aCompter[numero] == 0)
            continue;
        if (lignesAuSeulIndice[numero] == 0)
            lignesAuSeulIndice[numero] = static_cast<std::uint8_t>(
                LignesAuSeulIndice(CombinaisonDuNumero(static_cast<std::int32_t>(numero))));
        auSeulIndice += static_cast<long long>(aCompter[numero]) * lignesAuSeulIndice[numero];
        aCompter[numero] = 0;
    }
    BilanDeSession bilan;
    bilan.finies = finies;
    bilan.gagnees = gagnees;
    if (gagnees > 0) {
        bilan.lignesEnMoyenne = static_cast<double>(lignesGagnees) / gagnees;
        bilan.auSeulIndiceEnMoyenne = static_cast<double>(auSeulIndice) / gagnees;
    }
    return bilan;
}
