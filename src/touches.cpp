#include "touches.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Codes physiques des touches 1 à 6 : rangée du haut, puis pavé numérique.
#ifdef Q_OS_WIN
constexpr std::array<quint32, NbCouleurs> RangeeDuHaut = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
constexpr std::array<quint32, NbCouleurs> PaveNumerique = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D};
#else // X11 et Wayland : codes evdev + 8
constexpr std::array<quint32, NbCouleurs> RangeeDuHaut = {10, 11, 12, 13, 14, 15};
constexpr std::array<quint32, NbCouleurs> PaveNumerique = {87, 88, 89, 83, 84, 85};
#endif

// La place de « code » dans « codes », ou NbCouleurs.
std::size_t Place(const std::array<quint32, NbCouleurs>& codes, quint32 code)
{
    return static_cast<std::size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

QAction* NouvelleAction(QWidget* plateau, const QString& texte, const QList<QKeySequence>& touches)
{
    auto* action = new QAction(texte, plateau);
    action->setShortcuts(touches);
    action->setShortcutContext(Qt::WindowShortcut);
    plateau->addAction(action);
    return action;
}

} // namespace

std::int32_t CouleurDeTouche(quint32 code, int touche, Qt::KeyboardModifiers modificateurs)
{
    if (modificateurs & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return IndiceVide; // Ctrl, Alt, AltGr, Méta : d'autres caractères, d'autres commandes
    const bool chiffre = touche >= Qt::Key_1 && touche <= Qt::Key_6;
    if (code == 0) // pas de code physique : les chiffres seuls
        return chiffre ? touche - Qt::Key_0 : IndiceVide;
    if (const std::size_t i = Place(RangeeDuHaut, code); i < NbCouleurs)
        return static_cast<std::int32_t>(i) + 1;
    // Le pavé, verrouillage numérique éteint, donne des flèches : elles restent au curseur.
    if (const std::size_t i = Place(PaveNumerique, code); i < NbCouleurs && touche == Qt::Key_1 + static_cast<int>(i))
        return static_cast<std::int32_t>(i) + 1;
    return IndiceVide;
}

DecisionTouche DeciderTouche(int touche, const EtatCurseur& etat)
{
    const bool ligneJouee = etat.jeuCommence && etat.ligne == etat.ligneCourante;
    const auto aller = [](int ligne, int colonne) { return DecisionTouche{DecisionTouche::Aller, ligne, colonne}; };
    const DecisionTouche aucune{DecisionTouche::Aucune};
    const DecisionTouche redire{DecisionTouche::Redire};
    const DecisionTouche terminee{DecisionTouche::Terminee};
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (const int colonne = etat.colonne + (touche == Qt::Key_Left ? -1 : 1);
            ligneJouee && colonne >= 0 && colonne < NbAlveoles)
            return aller(etat.ligne, colonne);
        return redire;
    case Qt::Key_Up:
        return etat.ligne > 0 ? aller(etat.ligne - 1, etat.colonne) : aucune;
    case Qt::Key_Down:
        return etat.ligne < etat.ligneCourante ? aller(etat.ligne + 1, etat.colonne) : aucune;
    case Qt::Key_Backspace: {
        const auto pleine = std::find_if(etat.jouee.rbegin(), etat.jouee.rend(),
                                         [](std::int32_t indice) { return indice != IndiceVide; });
        if (!etat.jeuCommence)
            return terminee;
        if (pleine == etat.jouee.rend())
            return redire;
        return {DecisionTouche::Vider, etat.ligneCourante, static_cast<int>(etat.jouee.rend() - pleine) - 1};
    }
    case Qt::Key_Delete:
        if (!etat.jeuCommence)
            return terminee;
        if (ligneJouee && etat.jouee[static_cast<std::size_t>(etat.colonne)] != IndiceVide)
            return {DecisionTouche::Vider, etat.ligneCourante, etat.colonne};
        return redire;
    default:
        return {};
    }
}

TTouchesPlateau::TTouchesPlateau(QWidget* plateau, std::function<EtatCurseur()> etat_)
    : QObject(plateau)
    , etat(std::move(etat_))
{
    const auto commande = [&](Commande c, const char* texte, const QList<QKeySequence>& touches) {
        return actions[c] = NouvelleAction(plateau, QString::fromUtf8(texte), touches);
    };
    const auto relier = [this](QAction* action, void (TTouchesPlateau::*signal)()) {
        connect(action, &QAction::triggered, this, signal);
    };
    // Entrée d'abord : c'est elle que montre le menu.
    relier(commande(Valider, "Valider la ligne", {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}),
           &TTouchesPlateau::valider);
    relier(commande(Indice, "Indice", {QKeySequence(Qt::Key_H)}), &TTouchesPlateau::indice);
    relier(commande(IndiceAlveole, "Indice pour une alvéole", {QKeySequence(Qt::SHIFT | Qt::Key_H)}),
           &TTouchesPlateau::indiceAlveole);
    relier(commande(NouvellePartie, "Nouvelle partie", {QKeySequence(Qt::CTRL | Qt::Key_N)}),
           &TTouchesPlateau::nouvellePartie);
    relier(commande(Rejouer, "Rejouer une partie…", {QKeySequence(Qt::CTRL | Qt::Key_R)}), &TTouchesPlateau::rejouer);
    QAction* symbolesSurLesBoules = commande(Symboles, "Symboles sur les boules", {QKeySequence(Qt::Key_S)});
    symbolesSurLesBoules->setCheckable(true);
    symbolesSurLesBoules->setAutoRepeat(false); // une touche tenue ne fait pas clignoter les boules
    connect(symbolesSurLesBoules, &QAction::toggled, this, &TTouchesPlateau::symboles);
    QAction* conseilsACote = commande(Conseils, "Conseils", {QKeySequence(Qt::Key_C)});
    conseilsACote->setCheckable(true);
    conseilsACote->setAutoRepeat(false); // une touche tenue n'ouvre et ne ferme pas la fenêtre en rafale
    connect(conseilsACote, &QAction::toggled, this, &TTouchesPlateau::conseils);
    relier(commande(Analyse, "Analyse de la partie", {QKeySequence(Qt::Key_A)}), &TTouchesPlateau::analyse);
    relier(commande(Aide, "Aide", {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Question)}), &TTouchesPlateau::aide);
    relier(commande(Quitter, "Quitter", {QKeySequence(Qt::CTRL | Qt::Key_Q)}), &TTouchesPlateau::quitter);
    // Échap ramène le focus d'un bouton au curseur.
    relier(commande(RevenirAuCurseur, "Revenir au curseur", {QKeySequence(Qt::Key_Escape)}),
           &TTouchesPlateau::revenirAuCurseur);

    // Couleurs et touches du curseur vont au curseur, même quand un bouton a le focus.
    for (QAbstractButton* bouton : plateau->findChildren<QAbstractButton*>())
        Surveiller(bouton);
    Surveiller(plateau);
}

QAction* TTouchesPlateau::Action(Commande commande) const
{
    return actions[commande];
}

void TTouchesPlateau::Surveiller(QObject* objet)
{
    objet->installEventFilter(this);
}

bool TTouchesPlateau::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() != QEvent::KeyPress)
        return QObject::eventFilter(objet, evenement);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    if (const std::int32_t indice = CouleurDeTouche(touche->nativeScanCode(), touche->key(), touche->modifiers())) {
        emit couleur(indice);
        return true;
    }
    // Inactive, l'action laisse passer sa touche jusqu'ici.
    if (!actions[Analyse]->isEnabled() && actions[Analyse]->shortcuts().contains(QKeySequence(touche->keyCombination()))) {
        emit analyseTropTot();
        return true;
    }
    const DecisionTouche decision = DeciderTouche(touche->key(), etat());
    switch (decision.genre) {
    case DecisionTouche::Ignoree:
        return false;
    case DecisionTouche::Aucune:
        if (qobject_cast<QAbstractButton*>(objet) != nullptr) // depuis un bouton : retour au curseur
            emit revenirAuCurseur();
        break;
    case DecisionTouche::Aller:
        emit allerA(decision.ligne, decision.colonne);
        break;
    case DecisionTouche::Vider:
        emit vider(decision.colonne);
        break;
    case DecisionTouche::Redire:
        emit redire();
        break;
    case DecisionTouche::Terminee:
        emit partieTerminee();
        break;
    }
    return true;
}
