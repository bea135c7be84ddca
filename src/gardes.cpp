#include "gardes.h"

#include "annonceur.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Ce qui fait agir le plateau : touches, boutons de la souris, dépôts, menus.
bool EstUneSaisie(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// « objet » est la fenêtre du plateau, l'un de ses widgets ou l'une de ses
// actions ; pas une boîte, qui est une fenêtre à part même enfant du plateau.
bool SurLePlateau(const QObject* objet, const QWidget* plateau)
{
    while (objet != nullptr && !objet->isWidgetType())
        objet = objet->parent();
    return objet != nullptr && static_cast<const QWidget*>(objet)->window() == plateau;
}

QKeySequence CtrlQ()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

// Ferme une fenêtre que mènent les gardes ; une boîte modale rend son exec.
void FermerLaFenetre(QWidget& fenetre)
{
    if (auto* boite = qobject_cast<QDialog*>(&fenetre))
        boite->reject();
    else
        fenetre.close();
}

// Pendant un glisser, le filtre que Qt pose sur l'application mange toutes les
// touches (sauf Échap, qui l'annule). Posé après lui, celui-ci passe avant :
// Ctrl+Q arrête le glisser pour quitter ; la touche d'une action donnée la
// déclenche encore puis, si l'image de la source n'est plus celle du glisser,
// l'arrête pour qu'il soit refait (Qt ne change pas l'image d'un glisser en
// cours) : aussitôt, puis au plus une fois par cadence, la dernière image à la
// fin de chaque intervalle. Le glisser arrêté, aucune autre touche ne passe
// jusqu'à ce qu'il soit refait.
class TTouchesDuGlisser : public QObject
{
public:
    TTouchesDuGlisser(const QLabel& source_, const QList<QAction*>& actions_)
        : source(source_)
        , actions(actions_)
    {
        cadence.setSingleShot(true);
        cadence.setInterval(TGardes::CadenceDuGlisser);
        connect(&cadence, &QTimer::timeout, this, &TTouchesDuGlisser::Rafraichir);
    }

    // Au départ de chaque glisser, qui montre l'image de la source.
    void Lancer()
    {
        relancer = false;
        montree = source.pixmap().cacheKey();
    }

    bool relancer = false; // à refaire avec la nouvelle image
    bool quitter = false;  // Ctrl+Q

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::KeyPress:
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
            return relancer || quitter; // sinon, à Qt d'en juger
        default:
            return false;
        }
        if (quitter)
            return true;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const QKeySequence suite(touche->keyCombination());
        if (suite == CtrlQ()) {
            quitter = true;
            QDrag::cancel();
            return true;
        }
        const auto action = std::find_if(actions.cbegin(), actions.cend(),
                                         [&](const QAction* a) { return a->shortcuts().contains(suite); });
        if (action == actions.cend())
            return relancer; // le glisser arrêté, Qt ne garde plus les touches : elles sont jetées ici
        if (!touche->isAutoRepeat()) {
            (*action)->trigger(); // refait, le glisser prendra l'image d'après la dernière
            if (!cadence.isActive())
                Rafraichir();
        }
        return true;
    }

private:
    void Rafraichir()
    {
        if (relancer || quitter || source.pixmap().cacheKey() == montree)
            return;
        relancer = true;
        cadence.start();
        QDrag::cancel();
    }

    const QLabel& source;
    const QList<QAction*> actions;
    qint64 montree = 0;
    QTimer cadence;
};

} // namespace

TGardes::TGardes(QWidget* plateau_)
    : QObject(plateau_)
    , plateau(plateau_)
{
}

void TGardes::Fermer()
{
    fermee = true;
    // Ce qu'elles ont ouvert part avec le plateau, la boîte ouverte comprise.
    for (const QPointer<QWidget>& fenetre : std::exchange(menees, {})) {
        if (fenetre != nullptr)
            FermerLaFenetre(*fenetre);
    }
}

void TGardes::Rouvrir()
{
    fermee = false;
}

bool TGardes::Permis(Surface surface) const
{
    if (fermee)
        return false;
    if (surface == Surface::Message) // demandée pendant un glisser, elle attend sa fin
        return !messageDemande.has_value();
    return !glisserEnCours && !Fige() && QApplication::activeModalWidget() == nullptr
           && QApplication::activePopupWidget() == nullptr;
}

bool TGardes::Fige() const
{
    return messageDemande.has_value() || boitesMenees > 0;
}

void TGardes::Figer(bool fige)
{
    // Le filtre ne coûte rien tant que le plateau n'est pas figé : il n'est pas posé.
    if (fige)
        qApp->installEventFilter(this);
    else if (!Fige())
        qApp->removeEventFilter(this);
}

bool TGardes::PendantLeGlisser(const QLabel& source, const std::function<void()>& glisser,
                               const QList<QAction*>& actions)
{
    if (!Permis(Surface::Glisser))
        return false;
    glisserEnCours = true;
    TTouchesDuGlisser touches(source, actions);
    do {
        touches.Lancer();
        // Posé dans la boucle du glisser, donc après le filtre de Qt.
        QTimer::singleShot(0, &touches, [&touches] { qApp->installEventFilter(&touches); });
        glisser();
        qApp->removeEventFilter(&touches);
    } while (touches.relancer && !fermee);
    glisserEnCours = false;
    if (touches.quitter)
        emit quitter();
    else if (messageDemande)
        QMetaObject::invokeMethod(this, &TGardes::MontrerLeMessage, Qt::QueuedConnection);
    return true;
}

void TGardes::DemanderMessage(const QString& texte, const QString& description)
{
    if (!Permis(Surface::Message))
        return;
    messageDemande = Message{texte, description};
    Figer(true);
    if (!glisserEnCours)
        QMetaObject::invokeMethod(this, &TGardes::MontrerLeMessage, Qt::QueuedConnection);
}

void TGardes::SousLaBoite(std::function<void()> travail)
{
    if (!messageDemande) {
        travail();
        return;
    }
    sousLaBoite.push_back(std::move(travail));
}

void TGardes::FaireSousLaBoite()
{
    for (const std::function<void()>& travail : std::exchange(sousLaBoite, {}))
        travail();
}

void TGardes::MontrerLeMessage()
{
    if (messageDemande)
        AfficheMessage(*messageDemande);
    FaireSousLaBoite(); // ce qui n'a pu se faire sous elle, le plateau encore figé
    messageDemande.reset();
    Figer(false);
}

void TGardes::AfficheMessage(const Message& message)
{
    if (fermee)
        return;
    // Celle faite d'avance, qui part à sa fermeture comme une boîte neuve ;
    // la suivante se fait au repos.
    PreparerLaBoite();
    const std::unique_ptr<QMessageBox> boite(std::exchange(prete, nullptr));
    boite->setText(message.texte);
    DecrirePourLOreille(boite.get(), message.description); // dite à l'ouverture, après le texte
    boiteOuverte = boite.get();
    Mener(*boite);
    boiteOuverte = nullptr;
    QTimer::singleShot(0, this, &TGardes::PreparerLaBoite);
}

void TGardes::PreparerLaBoite()
{
    if (prete != nullptr || fermee)
        return;
    prete = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString(),
                            QMessageBox::Ok, plateau);
    QuitterAussiDepuis(*prete, Qt::ApplicationShortcut);
    prete->ensurePolished();
}

int TGardes::Executer(QDialog& boite)
{
    if (!Permis(Surface::Fenetre))
        return QDialog::Rejected;
    QuitterAussiDepuis(boite, Qt::ApplicationShortcut);
    ++boitesMenees;
    Figer(true);
    const int resultat = Mener(boite);
    --boitesMenees;
    Figer(false);
    return resultat;
}

int TGardes::Mener(QDialog& boite)
{
    menees.append(&boite);
    const int resultat = boite.exec();
    menees.removeAll(&boite);
    return resultat;
}

bool TGardes::Montrer(Surface surface, QWidget& fenetre, const std::function<void()>& montrer)
{
    if (!Permis(surface))
        return false;
    menees.removeAll(nullptr);
    if (!menees.contains(&fenetre))
        menees.append(&fenetre);
    QuitterAussiDepuis(fenetre, Qt::WindowShortcut);
    montrer();
    return true;
}

void TGardes::QuitterAussiDepuis(QWidget& fenetre, Qt::ShortcutContext contexte)
{
    // Une fois par fenêtre : deux raccourcis pareils ne se déclencheraient ni l'un ni l'autre.
    const QString nom = QStringLiteral("QuitterLeJeu");
    if (fenetre.findChild<QShortcut*>(nom, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* raccourci = new QShortcut(CtrlQ(), &fenetre);
    raccourci->setObjectName(nom);
    raccourci->setContext(contexte);
    connect(raccourci, &QShortcut::activated, this, [this, ouverte = &fenetre] {
        FermerLaFenetre(*ouverte);
        emit quitter();
    });
}

bool TGardes::eventFilter(QObject* objet, QEvent* evenement)
{
    // Posé sur toute l'application, le temps que le plateau est figé. La boîte
    // peinte, sa première image part au serveur à la fin de cette peinture : ce
    // qui attend sous elle se fait ensuite.
    if (evenement->type() == QEvent::Paint && objet == boiteOuverte && !sousLaBoite.empty())
        QMetaObject::invokeMethod(this, &TGardes::FaireSousLaBoite, Qt::QueuedConnection);
    if (!EstUneSaisie(evenement->type()) || !SurLePlateau(objet, plateau))
        return false;
    switch (evenement->type()) {
    case QEvent::Shortcut: // Ctrl+Q passe toujours
        return static_cast<QShortcutEvent*>(evenement)->key() != CtrlQ();
    case QEvent::MouseButtonRelease: // un bouton enfoncé avant ne se déclenche pas
        if (auto* bouton = qobject_cast<QAbstractButton*>(objet))
            bouton->setDown(false);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        static_cast<QDropEvent*>(evenement)->ignore();
        break;
    default:
        break;
    }
    return true;
}
